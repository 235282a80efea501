/*
 * Pins down what ImportCheck answers for imported alignment data: an empty text when the data is
 * sound, otherwise one that begins with the file name and says what is wrong. Small builders make
 * sound plans, profiles, cross sections and stringlines, and the tests then empty or spoil a copy
 * and compare the answer. Faults covered are an import that holds nothing, a number that is not
 * finite, and a profile whose elements run backwards. Stringlines carry their own plan and
 * profile, so the last two faults are also tried inside them.
 */
#include "framework/alignment/ImportCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Elements are counted from 1, so the vector is one longer than n and slot 0 stays at its
// defaults. Plan(3) gives starts 0, 100 and 200, each 100 long, so the elements touch.
THzElements Plan(int n) {
    THzElements hz(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) hz[i].dStartChainage = 100.0 * (i - 1), hz[i].dLength = 100.0;
    return hz;
}

// Slot 0 is unused here too. Only chainage and height are set: Profile(2) has vertices at 0 and
// 100, and that distance between them is what makes it count as a profile.
TVtElements Profile(int n) {
    TVtElements vt(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) vt[i].dChainage = 100.0 * (i - 1), vt[i].dHeight = 10.0;
    return vt;
}

// Sections, layers and points are counted from 0, unlike plan and profile elements, while reports
// count from 1: Sections[1] is named "cross section 2". The first section is left without layers,
// and the set must still pass as sound.
TCrossSections Sections() {
    TCrossSections cr;
    cr.Sections.resize(2);
    cr.Sections[1].dChainage = 20.0;
    cr.Sections[1].Layers.resize(1);
    cr.Sections[1].Layers[0].Points.resize(3);
    return cr;
}

// Lines are counted from 1 and nCount leaves out the unused slot 0, hence three slots for two
// lines. EB1 has neither plan nor profile, which must not be a fault in itself.
TStringLines Lines() {
    TStringLines s;
    s.nCount = 2;
    s.Lines.resize(3);
    s.Lines[1].sName = "EB1";
    s.Lines[2].sName = "EB2";
    s.Lines[2].Hz = Plan(2);
    s.Lines[2].Vt = Profile(2);
    return s;
}

TEST(ImportCheck, AnImportThatStoredNothingIsReportedNamingTheFile) {
    const std::string sFile = "/data/README.md";
    EXPECT_EQ(ImportCheck::Plan(THzElements{}, sFile), sFile + ": The file holds no plan elements.");
    // A vector of size 1 has nothing but the unused slot 0, so it must read as empty just like a
    // vector of size 0.
    EXPECT_EQ(ImportCheck::Plan(THzElements(1), sFile), sFile + ": The file holds no plan elements.");
    EXPECT_EQ(ImportCheck::Profile(TVtElements(1), sFile), sFile + ": The file holds no profile elements.");
    EXPECT_EQ(ImportCheck::CrossSections(TCrossSections{}, sFile), sFile + ": The file holds no cross sections.");
    // Records of a text of another kind read as elements all at 0.
    EXPECT_EQ(ImportCheck::Plan(THzElements(4), sFile), sFile + ": The file holds no plan elements.");
    EXPECT_EQ(ImportCheck::Profile(TVtElements(4), sFile), sFile + ": The file holds no profile elements.");
    // One vertex has a height of 10 and so is not all zero, but with its twin at chainage 0 the
    // profile still covers no distance.
    TVtElements oneVertex = Profile(1);
    oneVertex.push_back(oneVertex[1]);  // a closing vertex at the same chainage
    EXPECT_EQ(ImportCheck::Profile(oneVertex, sFile), sFile + ": The file holds no profile elements.");
    // The section and its layer remain, so counting sections is not enough: without a single point
    // the set holds nothing.
    TCrossSections noPoints = Sections();
    noPoints.Sections[1].Layers[0].Points.clear();
    EXPECT_EQ(ImportCheck::CrossSections(noPoints, sFile), sFile + ": The file holds no cross sections.");
    TStringLines none;
    EXPECT_EQ(ImportCheck::StringLines(none, sFile), sFile + ": The file holds no stringlines.");
    none.Lines.resize(1);
    EXPECT_EQ(ImportCheck::StringLines(none, sFile), sFile + ": The file holds no stringlines.");
}

// One plan element is enough because it has a length of its own, whereas the profile needs two
// vertices at different chainages.
TEST(ImportCheck, ASoundImportAnswersNothing) {
    EXPECT_EQ(ImportCheck::Plan(Plan(1), "a"), "");
    EXPECT_EQ(ImportCheck::Plan(Plan(3), "a"), "");
    EXPECT_EQ(ImportCheck::Profile(Profile(2), "a"), "");
    EXPECT_EQ(ImportCheck::CrossSections(Sections(), "a"), "");
    EXPECT_EQ(ImportCheck::StringLines(Lines(), "a"), "");
}

// Every stored number of every kind is looked at: a table of one spoilt
// number each, with what the report must name.
TEST(ImportCheck, ANumberThatIsNotFiniteIsReportedNamingTheElement) {
    // Each lambda builds its own data, so one spoilt number cannot leak into the next case. The
    // report may be a mere fragment, as it is searched for within the answer.
    struct Case {
        std::function<std::string()> check;
        const char* report;
    } cases[] = {
        {[] {
             auto h = Plan(3);
             h[1].dStartChainage = kInf;
             return ImportCheck::Plan(h, "f");
         },
         "f: The start chainage of plan element 1 is not a finite number."},
        {[] {
             auto h = Plan(3);
             // Spoils the last element, so a loop that stops one short of the end would be caught.
             h[3].dLength = kInf;
             return ImportCheck::Plan(h, "f");
         },
         "f: The length of plan element 3 is not a finite number."},
        {[] {
             auto h = Plan(3);
             h[2].dStartX = -kInf;
             return ImportCheck::Plan(h, "f");
         },
         "The start X of plan element 2"},
        {[] {
             auto h = Plan(3);
             h[2].dStartY = kNaN;
             return ImportCheck::Plan(h, "f");
         },
         "The start Y of plan element 2"},
        {[] {
             auto h = Plan(3);
             h[2].dStartAzimuth = kNaN;
             return ImportCheck::Plan(h, "f");
         },
         "start azimuth"},
        {[] {
             auto h = Plan(3);
             h[2].dRadius = kInf;
             return ImportCheck::Plan(h, "f");
         },
         "The radius of plan element 2"},
        {[] {
             auto h = Plan(3);
             h[2].dA = kInf;
             return ImportCheck::Plan(h, "f");
         },
         "The parameter of plan element 2"},
        {[] {
             auto v = Profile(2);
             v[2].dChainage = kInf;
             return ImportCheck::Profile(v, "f");
         },
         "f: The chainage of profile element 2 is not a finite number."},
        {[] {
             auto v = Profile(2);
             v[1].dHeight = kNaN;
             return ImportCheck::Profile(v, "f");
         },
         "The height of profile element 1"},
        {[] {
             auto v = Profile(2);
             v[1].dGrade = -kInf;
             return ImportCheck::Profile(v, "f");
         },
         "The grade of profile element 1"},
        {[] {
             auto v = Profile(2);
             v[1].dGrade2 = kInf;
             return ImportCheck::Profile(v, "f");
         },
         "The exit grade of profile element 1"},
        {[] {
             auto v = Profile(2);
             v[1].dRadius = kInf;
             return ImportCheck::Profile(v, "f");
         },
         "The radius of profile element 1"},
        {[] {
             auto v = Profile(2);
             v[2].dLength = kInf;
             return ImportCheck::Profile(v, "f");
         },
         "The length of profile element 2"},
        {[] {
             auto c = Sections();
             c.Sections[1].dChainage = kInf;
             return ImportCheck::CrossSections(c, "f");
         },
         "f: The chainage of cross section 2 is not a finite number."},
        {[] {
             auto c = Sections();
             // Each index is reported one higher: Sections[1], Layers[0], Points[2] become section
             // 2, layer 1, point 3.
             c.Sections[1].Layers[0].Points[2].dOffset = kInf;
             return ImportCheck::CrossSections(c, "f");
         },
         "The offset of cross section 2 (layer 1) point 3"},
        {[] {
             auto c = Sections();
             c.Sections[1].Layers[0].Points[0].dHeight = kNaN;
             return ImportCheck::CrossSections(c, "f");
         },
         "The height of cross section 2 (layer 1) point 1"},
        {[] {
             auto s = Lines();
             s.Lines[1].dEndChainage = kInf;
             return ImportCheck::StringLines(s, "f");
         },
         "f: The end chainage of stringline 1 (EB1) is not a finite number."},
        {[] {
             auto s = Lines();
             s.Lines[2].dOffset = kNaN;
             return ImportCheck::StringLines(s, "f");
         },
         "The offset of stringline 2 (EB2)"},
        {[] {
             auto s = Lines();
             // The fault lies in the nested plan, so the report must name both the stringline and
             // the element within it. Both count from 1, so indexes and reported numbers agree
             // here.
             s.Lines[2].Hz[2].dLength = kInf;
             return ImportCheck::StringLines(s, "f");
         },
         "The length of stringline 2 (EB2) plan element 2"},
        {[] {
             auto s = Lines();
             s.Lines[2].Vt[1].dHeight = kInf;
             return ImportCheck::StringLines(s, "f");
         },
         "The height of stringline 2 (EB2) profile element 1"},
    };
    for (const Case& c : cases) {
        const std::string sReport = c.check();
        EXPECT_NE(sReport.find(c.report), std::string::npos) << "'" << sReport << "' lacks '" << c.report << "'";
    }
}

// Element form: grade 0..90, circular crest 90..110 (negative length), grade
// from 110 on, closing vertex at 200.
TVtElements Touching() {
    // Slot 0 is unused. The curve has a radius, so its length of -20 is allowed and it ends at 90
    // + 20 = 110, where element 3 starts.
    TVtElements vt(5);
    vt[1].dChainage = 0.0, vt[1].dLength = 90.0;
    vt[2].dChainage = 90.0, vt[2].dRadius = -2000.0, vt[2].dLength = -20.0;
    vt[3].dChainage = 110.0, vt[3].dLength = 90.0;
    vt[4].dChainage = 200.0;
    return vt;
}

// An overlap a reader accepted as rounding must reach the store as touching
// elements: a grade line of negative length, or an element starting before
// the one before ends by more than a station's rounding, is refused.
TEST(ImportCheck, ProfileElementsGoingBackAreAFaultOfTheReader) {
    // The cases bracket the tolerance: starting 0.015 before the previous end passes, 0.02 is
    // refused. Where element 3 is moved, its length is adjusted so that it still ends at 200,
    // leaving one fault at most.
    struct Case {
        std::function<void(TVtElements&)> spoil;
        const char* report;  // "" sound
    } cases[] = {
        {[](TVtElements&) {}, ""},
        // Curves are stored with negative lengths; each ends at |length|.
        {[](TVtElements& vt) { vt[3].dChainage = 110.0 - 0.015, vt[3].dLength = 90.015; }, ""},
        {[](TVtElements& vt) { vt[3].dChainage = 110.5, vt[3].dLength = 89.5; }, ""},  // a gap is no step back
        {[](TVtElements& vt) { vt[3].dChainage = 110.0 - 0.02, vt[3].dLength = 90.02; },
         "f: Profile element 3 starts at 109.980, before element 2 ends at 110.000"},
        {[](TVtElements& vt) { vt[1].dLength = -0.02; },
         "f: Profile element 1 at 0.000 is a grade line of negative length (-0.020)"},
        {[](TVtElements& vt) { vt[4].dChainage = 199.9; }, "Profile element 4 starts at 199.900"},
        // The overlap of curves a reader stored with a grade line between.
        {[](TVtElements& vt) {
             TVtElement g;
             // With no radius set this is a grade line, so its negative length is a fault although
             // it starts exactly where the curve ends. Inserted at index 3, it is reported as
             // element 3 and the old one moves to 4.
             g.dChainage = 110.0, g.dLength = -0.02;
             vt.insert(vt.begin() + 3, g);
         },
         "Profile element 3 at 110.000 is a grade line of negative length"},
    };
    for (const Case& c : cases) {
        TVtElements vt = Touching();
        c.spoil(vt);
        const std::string sReport = ImportCheck::Profile(vt, "f");
        // A sound case needs an exact comparison, because searching for an empty text succeeds in
        // any answer and would hide a false report.
        if (*c.report == '\0')
            EXPECT_EQ(sReport, "");
        else
            EXPECT_NE(sReport.find(c.report), std::string::npos) << "'" << sReport << "' lacks '" << c.report << "'";
        // ProfileGoingBack must agree with the full check on whether there is a fault; its wording
        // is not compared here.
        EXPECT_EQ(ImportCheck::ProfileGoingBack(vt).empty(), *c.report == '\0') << c.report;
    }
}

// A stringline's profile is held to the same rule, so that the importing
// page refuses it rather than the export.
TEST(ImportCheck, AStringlineWhoseProfileGoesBackIsRefusedNamingIt) {
    TStringLines s = Lines();
    s.Lines[2].Vt = Touching();
    EXPECT_EQ(ImportCheck::StringLines(s, "f"), "");
    // Element 3 ends at 110 + 90 = 200, so a closing vertex at 199.9 steps back by 0.1, well
    // beyond the 0.015 accepted above.
    s.Lines[2].Vt[4].dChainage = 199.9;
    EXPECT_EQ(ImportCheck::StringLines(s, "f"),
              "f: stringline 2 (EB2): Profile element 4 starts at 199.900, before element 3 ends at 200.000: the "
              "reader stored elements going back.");
}

}  // namespace
