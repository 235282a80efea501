#include "importers/common/ElementRows.h"

#include <algorithm>
#include <cmath>

#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/PageLines.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/VtElements.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/EntryTrap.h"

namespace ElementRows {

namespace {

// The element number: the value rounded to the nearest whole number, halves
// to even (1.5 and 2.5 both give 2).
int32_t NumberOf(const std::string& sToken) {
    return TextRows::IntegerOrRaise<int32_t>(std::nearbyint(TextRows::PlainNumber(sToken)),
                                             "element number '" + sToken + "'");
}

double ValueOf(const std::string& sToken) { return TextRows::PlainNumber(sToken); }

// The name of value k (0-based) of a plan or profile row, for the report of a bad one.
const char* FieldName(const char* sKind, int k) {
    static constexpr const char* kPlan[kHzValues] = {"number",  "start chainage", "X",         "Y",
                                                     "azimuth", "radius",         "parameter", "length"};
    static constexpr const char* kProfile[kVtValues] = {"number", "chainage", "height", "grade", "radius", "length"};
    return std::string_view(sKind) == "plan" ? kPlan[k] : kProfile[k];
}

// Where blanks part the values, "5,000.0000" is one value with its
// thousands grouped: cut at its comma it would read as two, and every value
// after it would move one field on.
void RefuseGroupedNumber(const std::string& sPath, std::size_t nLine, std::string_view sLine, int nNeeded,
                         const char* sKind, bool bRows) {
    const std::vector<std::string> words = TextRows::SplitWords(sLine, " \t\f");
    if (words.size() < 2) return;
    std::size_t k = 0;  // the value the word starts
    for (const std::string& w : words) {
        if (TextRows::IsCommaGrouped(w))
            TextRows::RaiseBadShapedField(
                sPath, nLine, k < static_cast<std::size_t>(nNeeded) ? FieldName(sKind, static_cast<int>(k)) : "value",
                w, bRows);
        k += Tokens(w).size();
    }
}

// Walks the rows of a listing: each line the kit takes for a row
// (PageLines.h) is handed to onRow with its values; the row must hold
// nNeeded values, each a number read whole. Page lines (a caption, a page
// count standing alone) are passed over and logged.
template <class OnRow>
void ReadRows(const std::string& sPath, int nNeeded, const char* sKind, OnRow onRow) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    SkippedLines::TSkipped captions;
    const TextRows::TRowForm form{{}, {}, static_cast<std::size_t>(nNeeded)};
    bool bRows = false;
    std::size_t nRows = 0;
    std::vector<double> before;  // the values of the row before
    std::string sLine;
    while (reader.ReadLine(sLine)) {
        const std::vector<std::string> tokens = Tokens(sLine);
        if (tokens.empty()) continue;
        // Commas part the values as blanks do: "*******,0.0000,..." starts
        // with a value mark.
        std::string sWords(sLine);
        std::replace(sWords.begin(), sWords.end(), ',', ' ');
        if (TextRows::LineKindOf(sWords, form) != TextRows::ELine::Row) {
            captions.Add(reader.LineNumber());
            continue;
        }
        // A value such as "20,000" after a single row may be another file's
        // decimal comma: the file is not valid until its rows show a listing.
        RefuseGroupedNumber(sPath, reader.LineNumber(), sLine, nNeeded, sKind, nRows >= 2);
        if (static_cast<int>(tokens.size()) < nNeeded)
            TextRows::RaiseRowShape(sPath, reader.LineNumber(), sKind, tokens.size(), std::to_string(nNeeded), bRows);
        // Every value of a row reads: one taken for 0 would move an element unseen.
        for (int k = 0; k < nNeeded; ++k)
            if (!TextRows::IsWholeFieldNumber(tokens[static_cast<std::size_t>(k)]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), FieldName(sKind, k),
                                              tokens[static_cast<std::size_t>(k)], bRows);
        // A row written twice adds nothing: it is passed over. Values past
        // the needed ones are not read and may differ.
        std::vector<double> values(static_cast<std::size_t>(nNeeded));
        for (int k = 0; k < nNeeded; ++k)
            values[static_cast<std::size_t>(k)] = ValueOf(tokens[static_cast<std::size_t>(k)]);
        if (bRows && values == before) {
            API::LogMsg(ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                        ": repeats the row before and is passed over");
            continue;
        }
        before = std::move(values);
        onRow(tokens, reader.LineNumber());
        bRows = true;
        ++nRows;
    }
    TextRows::RaiseIfReadFailed(reader);
    captions.Log(sPath, "no element number");
    // Text without a single row is not a listing of this kind; an empty file
    // is simply nothing read.
    if (!bRows && captions.Count() > 0) Err::Raise(Err::kNoValidFile, "No " + std::string(sKind) + " row in the file");
}

}  // namespace

std::string FollowFault(const TVtElement& before, const TVtElement& el, double dRounding) {
    // Rows are written rounded: the row's chainage, the chainage and the
    // length of the row before may each be off by their rounding (and never
    // less than a millimetre is allowed).
    const double dAllowed = std::max(0.001, TextRows::Allowance(dRounding));
    const double dEnd = before.dChainage + std::fabs(before.dLength);
    // A row of no length (a grade line between touching curves) is followed
    // at its chainage by an element of some length; only the last row may
    // end the listing so.
    if (before.dLength == 0.0 && (el.dLength == 0.0 || std::fabs(el.dChainage - before.dChainage) > dAllowed))
        return "the element before it at " + ST::DblToStr(before.dChainage, 3) +
               " has no length, so an element of some length starts at its chainage.";
    if (el.dChainage < dEnd - dAllowed)
        return "the chainage " + ST::DblToStr(el.dChainage, 3) + " lies within the element before, which ends at " +
               ST::DblToStr(dEnd, 3) + ".";
    return {};
}

// A form feed starts a page: it parts values as a blank does.
std::vector<std::string> Tokens(std::string_view sLine) { return TextRows::SplitWords(sLine, " ,\t\f"); }

THzElement HzElementOf(const std::vector<std::string>& t) {
    THzElement el;
    el.nNumber = NumberOf(t[0]);
    el.dStartChainage = ValueOf(t[1]);
    el.dStartX = ValueOf(t[2]);
    el.dStartY = ValueOf(t[3]);
    el.dStartAzimuth = ValueOf(t[4]) * GM::kGonToRad;
    el.dRadius = ValueOf(t[5]);
    // A row never describes a cubic parabola.
    el.dA = std::fabs(ValueOf(t[6]));
    el.dLength = ValueOf(t[7]);
    return el;
}

TVtElement VtElementOf(const std::vector<std::string>& t) {
    TVtElement el;
    el.nNumber = NumberOf(t[0]);
    el.dChainage = ValueOf(t[1]);
    el.dHeight = ValueOf(t[2]);
    el.dGrade = ValueOf(t[3]);
    el.dRadius = ValueOf(t[4]);
    el.dLength = ValueOf(t[5]);
    return el;
}

void ReadHzRows(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    ReadRows(sPath, kHzValues, "plan", [&](const std::vector<std::string>& t, std::size_t nLine) {
        THzElement el = HzElementOf(t);
        // Elements follow one another along the alignment: one starting
        // before the one before, or at its start when that one has some
        // length, would overlap it.
        if (hz.size() >= 2) {
            const THzElement& prev = hz.back();
            std::string sWhy;
            if (el.dStartChainage < prev.dStartChainage)
                sWhy = "the start chainage " + t[1] + " lies before the start chainage " +
                       ST::DblToStr(prev.dStartChainage, 3) + " of the row before.";
            else if (el.dStartChainage == prev.dStartChainage && prev.dLength != 0.0)
                sWhy = "the row at the start chainage " + t[1] + " differs from the row before at that chainage.";
            if (!sWhy.empty())
                TextRows::RaiseRowFault(sPath, "Plan line " + std::to_string(nLine) + ": " + sWhy, hz.size() >= 3);
        }
        hz.push_back(el);
    });
}

void ReadVtRows(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    double dBeforeRounding = 0;        // of the chainage and the length of the row before
    double dBeforeHeightRounding = 0;  // of its height
    int nOfLength = 0;                 // rows of some length so far
    ReadRows(sPath, kVtValues, "profile", [&](const std::vector<std::string>& t, std::size_t nLine) {
        TVtElement el = VtElementOf(t);
        const double dChainageRounding = TextRows::PrintedRounding(t[1]);
        const double dHeightRounding = TextRows::PrintedRounding(t[2]);
        const double dRounding = dBeforeRounding + dChainageRounding;
        const double dHeightsRounding = dBeforeHeightRounding + dHeightRounding;
        dBeforeRounding = dChainageRounding + TextRows::PrintedRounding(t[5]);
        dBeforeHeightRounding = dHeightRounding;
        if (vt.size() >= 2) {
            const TVtElement& before = vt.back();
            std::string sWhy = FollowFault(before, el, dRounding);
            // A row of no length is a point: the element at its chainage
            // starts at its height, else the profile steps there.
            if (sWhy.empty() && before.dLength == 0.0 &&
                std::fabs(el.dHeight - before.dHeight) >
                    std::max(0.001, TextRows::Allowance(dHeightsRounding + std::fabs(el.dGrade) * dRounding)))
                sWhy = ProfileSteps::StepFault(before.dChainage, before.dHeight, el.dChainage, el.dHeight);
            // Two rows of some length that follow one another show a profile
            // listing; rows of no length show nothing.
            if (!sWhy.empty())
                TextRows::RaiseRowFault(sPath, "Profile line " + std::to_string(nLine) + ": " + sWhy, nOfLength >= 2);
            VtElements::CutToMeet(vt, el.dChainage);
        }
        if (el.dLength != 0.0) ++nOfLength;
        vt.push_back(el);
    });
}

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        ReadHzRows(hz, sPath);
        return UBound(hz) >= 1;
    });
}

}  // namespace ElementRows
