/*
 * Looks through what a reader has stored and answers with the text of the first fault, or an empty
 * string. The checks that take a path first ask whether the store holds anything to write, and
 * then look for a number that is infinite or NaN. Profiles go on to ProfileGoingBack, whose
 * comparisons need finite numbers: a NaN makes them false and would pass unseen, so it has to run
 * after the finite check.
 */
#include "framework/alignment/ImportCheck.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "framework/alignment/Alg.h"
#include "framework/core/ST.h"

namespace ImportCheck {

namespace {

using TField = std::pair<const char*, double>;

std::string Empty(const std::string& sPath, const char* sKind) { return sPath + ": The file holds no " + sKind + "."; }

// The first field that is not finite, or nullptr.
const char* FirstNotFinite(std::initializer_list<TField> fields) {
    // The order of the list decides which field is named when several are faulty.
    for (const TField& f : fields)
        if (!std::isfinite(f.second)) return f.first;
    return nullptr;
}

std::string NotFinite(const std::string& sPath, const std::string& sWhat, const char* sField) {
    return sPath + ": The " + std::string(sField) + " of " + sWhat + " is not a finite number.";
}

const char* HzField(const THzElement& e) {
    return FirstNotFinite({{"start chainage", e.dStartChainage},
                           {"start X", e.dStartX},
                           {"start Y", e.dStartY},
                           {"start azimuth", e.dStartAzimuth},
                           {"radius", e.dRadius},
                           {"parameter", e.dA},
                           {"length", e.dLength}});
}

const char* VtField(const TVtElement& e) {
    return FirstNotFinite({{"chainage", e.dChainage},
                           {"height", e.dHeight},
                           {"grade", e.dGrade},
                           {"exit grade", e.dGrade2},
                           {"radius", e.dRadius},
                           {"length", e.dLength}});
}

// The first faulty element of a 1-based list as "<sKind> <n>" and its field.
template <class List, class FieldOf>
std::string ListReport(const List& list, FieldOf fieldOf, const std::string& sKind, const std::string& sPath) {
    // Slot 0 is the unused one of a 1-based list, so it is not judged. A list of size 0 or 1 runs
    // no pass and gives "".
    for (std::size_t i = 1; i < list.size(); ++i)
        if (const char* sField = fieldOf(list[i])) return NotFinite(sPath, sKind + " " + std::to_string(i), sField);
    return {};
}

// Elements that all have no length are nothing to write: the records of a
// text of another kind can read as such elements, all at 0.
bool SpansNothing(const THzElements& hz) {
    // NaN differs from 0.0, so an element with a NaN length ends the search here and is left for
    // ListReport to name.
    for (std::size_t i = 1; i < hz.size(); ++i)
        if (hz[i].dLength != 0.0) return false;
    return true;
}

bool SpansNothing(const TVtElements& vt) {
    // Chainages are compared with element 1, so the loop starts at 2 and a list of one element
    // spans nothing, whatever its length. Of two or more elements, a NaN chainage counts as
    // different and goes on to the finite check.
    for (std::size_t i = 2; i < vt.size(); ++i)
        if (vt[i].dChainage != vt[1].dChainage) return false;
    return true;
}

bool HoldsNoPoint(const TCrossSections& cr) {
    // Sections and layers alone do not count: a section whose layers are empty is still nothing to
    // write.
    for (const TCrossSection& s : cr.Sections)
        for (const TCrSectionLayer& layer : s.Layers)
            if (!layer.Points.empty()) return false;
    return true;
}

}  // namespace

std::string Plan(const THzElements& hz, const std::string& sPath) {
    if (SpansNothing(hz)) return Empty(sPath, "plan elements");
    return ListReport(hz, HzField, "plan element", sPath);
}

std::string Profile(const TVtElements& vt, const std::string& sPath) {
    if (SpansNothing(vt)) return Empty(sPath, "profile elements");
    std::string sReport = ListReport(vt, VtField, "profile element", sPath);
    if (!sReport.empty()) return sReport;
    // ProfileGoingBack knows no path, so the caller puts it in front; StringLines adds the
    // stringline's name as well.
    sReport = ProfileGoingBack(vt);
    return sReport.empty() ? sReport : sPath + ": " + sReport;
}

std::string ProfileGoingBack(const TVtElements& vt) {
    const auto at = [](double d) { return ST::DblToStr(d, 3); };
    for (std::size_t i = 1; i < vt.size(); ++i) {
        const TVtElement& e = vt[i];
        const std::string sElement = "Profile element " + std::to_string(i);
        // Radius 0 tells a grade line from a circular curve, which may carry a negative length.
        // This test comes before the skip below, so it judges element 1 too.
        if (e.dRadius == 0.0 && e.dLength < 0.0)
            return sElement + " at " + at(e.dChainage) + " is a grade line of negative length (" + at(e.dLength) +
                   "): the reader stored elements going back.";
        if (i == 1) continue;
        const TVtElement& before = vt[i - 1];
        // The sign of a length only marks the kind of curve, so its size is used: a curve at 100
        // with length -20 ends at 120. A next element at 119.5 then overlaps by 0.5, which is
        // weighed against kSameStation.
        const double dEnd = before.dChainage + std::fabs(before.dLength);
        if (e.dChainage < dEnd - Alg::kSameStation)
            return sElement + " starts at " + at(e.dChainage) + ", before element " + std::to_string(i - 1) +
                   " ends at " + at(dEnd) + ": the reader stored elements going back.";
    }
    return {};
}

std::string CrossSections(const TCrossSections& cr, const std::string& sPath) {
    if (HoldsNoPoint(cr)) return Empty(sPath, "cross sections");
    // Sections, layers and points are stored from index 0 but reported from 1, so index 0 is
    // "cross section 1".
    for (std::size_t i = 0; i < cr.Sections.size(); ++i) {
        const TCrossSection& s = cr.Sections[i];
        const std::string sWhat = "cross section " + std::to_string(i + 1);
        if (!std::isfinite(s.dChainage)) return NotFinite(sPath, sWhat, "chainage");
        for (std::size_t l = 0; l < s.Layers.size(); ++l)
            for (std::size_t k = 0; k < s.Layers[l].Points.size(); ++k) {
                const TCrPoint& pt = s.Layers[l].Points[k];
                if (const char* sField = FirstNotFinite({{"offset", pt.dOffset}, {"height", pt.dHeight}}))
                    return NotFinite(
                        sPath, sWhat + " (layer " + std::to_string(l + 1) + ") point " + std::to_string(k + 1), sField);
            }
    }
    return {};
}

std::string StringLines(const TStringLines& strLns, const std::string& sPath) {
    // Either a count below 1 or a list with nothing past slot 0 is taken as empty. The loop below
    // then goes by the size of the list, not by nCount.
    if (strLns.nCount < 1 || UBound(strLns.Lines) < 1) return Empty(sPath, "stringlines");
    for (std::size_t i = 1; i < strLns.Lines.size(); ++i) {
        const TStringLine& line = strLns.Lines[i];
        const std::string sWhat = "stringline " + std::to_string(i) + " (" + line.sName + ")";
        if (const char* sField = FirstNotFinite({{"start chainage", line.dStartChainage},
                                                 {"end chainage", line.dEndChainage},
                                                 {"offset", line.dOffset}}))
            return NotFinite(sPath, sWhat, sField);
        // A stringline without a plan or a profile is no fault: ListReport answers "" for an empty
        // list, and SpansNothing is not asked here. The profile is looked at only when the plan
        // gave no report.
        std::string sReport = ListReport(line.Hz, HzField, sWhat + " plan element", sPath);
        if (sReport.empty()) sReport = ListReport(line.Vt, VtField, sWhat + " profile element", sPath);
        if (!sReport.empty()) return sReport;
        // The writer refuses a profile going back; found here, the user
        // learns it on the importing page, not after the export.
        sReport = ProfileGoingBack(line.Vt);
        // Gives, for example, "<sPath>: stringline 2 (Kerb): Profile element 3 starts at ...".
        if (!sReport.empty()) return sPath + ": " + sWhat + ": " + sReport;
    }
    return {};
}

}  // namespace ImportCheck
