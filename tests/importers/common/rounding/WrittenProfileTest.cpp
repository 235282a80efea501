// The profile a consumer rebuilds from the LandXML output (PVIs, ParaCurves
// and CircCurves alone) is the profile the converter read: random designs
// printed at 2, 3 and 4 decimals through every reader of vertical curves,
// also with curves from 5 cm long, compared with the heights the stored
// elements give along the whole profile.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "importers/arbel/Entry.h"
#include "importers/cavik/Entry.h"
#include "importers/dorin/Entry.h"
#include "importers/elvar/Entry.h"
#include "importers/gorvo/Entry.h"
#include "importers/hulda/Entry.h"
#include "importers/ivrel/Entry.h"
#include "importers/jasko/Entry.h"
#include "importers/kelby/Entry.h"
#include "importers/lumar/Entry.h"
#include "importers/mavro/Entry.h"
#include "importers/nuvel/Entry.h"
#include "importers/ordex/Entry.h"
#include "importers/pexin/Entry.h"
#include "importers/quorin/Entry.h"
#include "importers/rovik/Entry.h"
#include "importers/sendo/Entry.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/PrintedDesign.h"
#include "tests/support/PrintedListings.h"
#include "tests/support/ProfileRebuild.h"

namespace {

using namespace PrintedDesign;
using WrittenProfile = KtTest;

using TImport = std::function<bool(TVtElements&, const std::string&, int16_t)>;
using TText = std::function<std::string(const TProfile&, int)>;

struct TReader {
    const char* sName;
    ECurve eCurve;
    const char* sFile;
    TImport import;
    TText text;
    bool bTouching = true;  // curves that touch within the rounding are read as touching
    bool bShort = true;     // curves shorter than their rounding are read as curves
    int nTouchingFrom = 2;  // the fewest decimals at which short touching curves are read as printed
    int nFrom = 2;          // the fewest decimals at which the file is read as printed
};

std::string RowsText(const TProfile& p, int n, bool bCircles) { return ElementText(ElementRows(p), n, bCircles); }

// The LandXML reader keeps what it parses in the store of alignments, which
// the wizard sets up before a read.
bool ElvarProfile(TVtElements& vt, const std::string& sPath, int16_t nFilter) {
    CAligmentsDatas::InitAligments();
    return Elvar::Entry::ImportVtAligment(vt, sPath, nFilter);
}

const std::vector<TReader>& Readers() {
    static const std::vector<TReader> r = {
        {"ordex parabolas", ECurve::Parabola, "a.txt", &Ordex::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, false); }},
        {"ordex circles", ECurve::Circle, "a.txt", &Ordex::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, true); }},
        {"quorin parabolas", ECurve::Parabola, "a.txt", &Quorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, false); }},
        {"quorin circles", ECurve::Circle, "a.txt", &Quorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return RowsText(p, n, true); }},
        {"kelby parabolas", ECurve::Parabola, "a.asc", &Kelby::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return KelbyText(ElementRows(p), p.v.back().c, p.v.back().h, false, n); }},
        {"kelby circles", ECurve::Circle, "a.asc", &Kelby::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return KelbyText(ElementRows(p), p.v.back().c, p.v.back().h, true, n); }},
        {"pexin parabolas", ECurve::Parabola, "a.lon", &Pexin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return LonText(ElementRows(p), false, n); }},
        {"pexin circles", ECurve::Circle, "a.lon", &Pexin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return LonText(ElementRows(p), true, n); }},
        {"lumar", ECurve::Parabola, "a.ras", &Lumar::Entry::ImportVtAligment, &RasText},
        {"rovik", ECurve::Parabola, "a.sdr", &Rovik::Entry::ImportVtAligment, &SdrText},
        {"nuvel", ECurve::Circle, "a.ver", &Nuvel::Entry::ImportVtAligment, &VerText},
        {"mavro", ECurve::Circle, "a.nyl", &Mavro::Entry::ImportVtAligment, &NylText},
        {"cavik", ECurve::Circle, "a.021", &Cavik::Entry::ImportVtAligment, &RebText},
        // The curve's ends come from the grades between the vertices: of
        // touching curves under a metre apart, heights to 2 decimals make
        // those grades a few percent off, a curve seems to start metres
        // early and the next one lies wholly behind it.
        {"hulda", ECurve::Circle, "a_vt.txt", &Hulda::Entry::ImportVtAligment, &VtReportText, true, true, 3},
        {"sendo", ECurve::Parabola, "a.sal", &Sendo::Entry::ImportVtAligment, &SalText, false},
        // Vertices alone, as Hulda's: short touching curves from 3 decimals.
        {"arbel record file", ECurve::Parabola, "a.alz", &Arbel::Entry::ImportVtAligment, &AlzText, true, true, 3},
        {"arbel listing", ECurve::Parabola, "a.txt", &Arbel::Entry::ImportVtAligment, &ArbelListingText},
        {"dorin parabolas", ECurve::Parabola, "a.lst", &Dorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return DorinText(p, n, false); }},
        {"dorin circles", ECurve::Circle, "a.lst", &Dorin::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return DorinText(p, n, true); }},
        {"elvar parabolas", ECurve::Parabola, "a.xml", &ElvarProfile,
         [](const TProfile& p, int n) { return ProfAlignXml(p, n, false); }},
        // Short touching circles between vertices printed to 2 decimals
        // overlap by more than the curves are long.
        {"elvar circles", ECurve::Circle, "a.xml", &ElvarProfile,
         [](const TProfile& p, int n) { return ProfAlignXml(p, n, true); }, true, true, 3},
        {"gorvo parabolas", ECurve::Parabola, "a.gdx", &Gorvo::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return GdxText(p, n, false); }},
        {"gorvo circles", ECurve::Circle, "a.gdx", &Gorvo::Entry::ImportVtAligment,
         [](const TProfile& p, int n) { return GdxText(p, n, true); }},
        {"jasko", ECurve::Parabola, "a.trf", &Jasko::Entry::ImportVtAligment, &TrfText},
        {"ivrel", ECurve::Parabola, "a.txt", &Ivrel::Entry::ImportVtAligment, &IvrelText, false, false},
    };
    return r;
}

struct TDesign {
    const char* sName;
    TProfile (*make)(ECurve, bool);
    bool bShort;
};

// Curves of the usual parameters, and short ones: small changes of grade
// under radii and parameters of 500 to 1000 make curves of 5 cm to 2 m.
const TDesign kDesigns[] = {
    {"usual curves", [](ECurve e, bool bTouching) { return Profile(61, 40, e, 2000, 30000, 0.002, 0.04, bTouching); },
     false},
    {"short curves", [](ECurve e, bool bTouching) { return Profile(62, 40, e, 500, 1000, 0.0001, 0.002, bTouching); },
     true},
};

// What the rounding of the file makes of the stored profile: where an
// element does not start at the height the one before ends at, a curve's
// next element is written from the curve's own end (a grade line takes the
// break over its length, touching curves carry it on), plus a unit of the
// last printed digit for the stations moved within their rounding.
double Allowed(int n, const TVtElements& vt) {
    double dRun = 0.0, dMost = 0.0;
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& e = vt[i];
        const double dBreak = std::fabs(Alg::GetHeightOnVtElement(e, std::fabs(e.dLength)) - vt[i + 1].dHeight);
        if ((e.dRadius == 0.0 || e.dLength == 0.0) && e.dLength > Alg::kSameStation) {
            dMost = std::max({dMost, dRun, dBreak});
            dRun = 0.0;
        } else {
            dRun += dBreak;
        }
    }
    return std::max(dMost, dRun) + std::pow(10.0, -n) + 1e-6;
}

TEST_F(WrittenProfile, AConsumerRebuildsTheProfileThatWasRead) {
    for (const TReader& r : Readers())
        for (const TDesign& d : kDesigns) {
            if (d.bShort && !r.bShort) continue;
            for (const int n : {2, 3, 4}) {
                if (n < r.nFrom) continue;
                const TProfile design = d.make(r.eCurve, r.bTouching && (!d.bShort || n >= r.nTouchingFrom));
                SCOPED_TRACE(std::string(r.sName) + ", " + d.sName + " at " + std::to_string(n) + " decimals");
                boxes->shown.clear();
                TVtElements vt;
                if (!r.import(vt, Write(r.sFile, r.text(design, n)), 1)) {
                    ADD_FAILURE() << "refused: " << Boxes();
                    continue;
                }
                const ProfileRebuild::TProfile written = ProfileRebuild::TProfile::Written(vt, dir / "out.xml");
                ASSERT_FALSE(written.Empty()) << Boxes();
                EXPECT_EQ(written.GoesBackAt(), -1);
                EXPECT_EQ(written.curves.size(), design.v.size() - 2);  // every inner vertex has its curve
                double dWhere = 0;
                const double dOff = ProfileRebuild::LargestDifference(written, vt, 1.0, &dWhere);
                EXPECT_LE(dOff, Allowed(n, vt)) << "at chainage " << dWhere;
            }
        }
}

// As seen: a Kelby profile with a 0.17 m curve of R 1000 (a minimum radius
// at a grade break) between grades printed to 4 decimals, 10 m of grade line
// after it.
TEST_F(WrittenProfile, AShortCurveInAKelbyFileIsRebuiltAsRead) {
    TVtElements vt;
    ASSERT_TRUE(Kelby::Entry::ImportVtAligment(vt,
                                               Write("seen.asc",
                                                     "LIN 2900.00 1294.00 0.0683 0\n"
                                                     "CIR 2982.12 1299.60 0.0683 0 1000.00\n"
                                                     "LIN 2982.29 1299.62 0.0681 0\n"
                                                     "LIN 2992.29 1300.30 0.0681 0\n"),
                                               1))
        << Boxes();
    const ProfileRebuild::TProfile written = ProfileRebuild::TProfile::Written(vt, dir / "out.xml");
    // The ends to what six decimals of heights 8 cm from the vertex make of
    // its grades.
    ASSERT_EQ(written.curves.size(), 1u);
    EXPECT_NEAR(written.curves[0].c0, 2982.12, 0.005);
    EXPECT_NEAR(written.curves[0].c1, 2982.29, 0.005);
    EXPECT_LE(ProfileRebuild::LargestDifference(written, vt, 0.01), Allowed(2, vt));
    EXPECT_NEAR(written.HeightAt(2992.29), 1300.30, 0.01);
}

}  // namespace
