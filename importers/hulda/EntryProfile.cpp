// Hulda's vertical report: intersection points and circular curves in
// columns found by their captions.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/EntryImporter.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/hulda/Entry.h"
#include "importers/hulda/EntryRows.h"

namespace Hulda::Entry {

namespace {

using Detail::CellNumber;

// Two curves overlap when one starts this far before the other ends.
constexpr double kOverlap = 0.001;

// A point row holds its station and its height at least.
const TextRows::TRowForm kForm{{}, {}, 2};

void ReadPointRow(TVtElements& vt, std::string_view sLine, const TCells& c, const TVtReportColumns& k,
                  const std::string& sPath, std::size_t nLine, SkippedLines::TSkipped& skipped) {
    // A footer, a total or a caption is known by its own shape; any other
    // line is an intersection point, read by its cells from the report's
    // first value column on, and a cell of it that does not read refuses
    // the file.
    if (Detail::KindOfCells(c, kForm, std::min(k.nStation, k.nHeight)) != TextRows::ELine::Row) {
        if (!TextRows::IsBlankLine(sLine)) skipped.Add(nLine);
        return;
    }
    const auto need = [&](int nColumn, std::string_view sField) {
        double d = 0.0;
        if (!CellNumber(c, nColumn, d)) TextRows::RaiseBadElementField(sPath, nLine, sField, Detail::Cell(c, nColumn));
        return d;
    };
    TVtElement pt;
    pt.dChainage = need(k.nStation, "station");
    pt.dHeight = need(k.nHeight, "elevation");
    // A radius gives the point a curve: the radius and its two stations must
    // read. A point without one (or with a radius of 0) is a plain vertex.
    // A curve's stations without its radius: the radius cell lost its
    // value, and the curve would go with it.
    // A curve of no length (its start and end stations one) may leave its
    // radius empty: the point has no curve.
    if (!IsCellFilled(c, k.nRadius) && (IsCellFilled(c, k.nCurveStart) || IsCellFilled(c, k.nCurveEnd))) {
        double dStart = 0.0, dEnd = 0.0;
        if (!CellNumber(c, k.nCurveStart, dStart) || !CellNumber(c, k.nCurveEnd, dEnd) || dStart != dEnd)
            TextRows::RaiseBadElementValue(sPath, nLine, "curve radius", "",
                                           "is empty where the curve's stations are given");
    }
    if (IsCellFilled(c, k.nRadius)) {
        const double dRadius = need(k.nRadius, "curve radius");
        if (dRadius != 0.0) {
            const double dStart = need(k.nCurveStart, "curve start station");
            const double dEnd = need(k.nCurveEnd, "curve end station");
            pt.dRadius = dRadius;
            if (dEnd < dStart)
                Detail::LogLine(sPath, nLine,
                                "its curve ends before it starts; the curve is read from " + ST::DblToStr(dEnd, 3) +
                                    " to " + ST::DblToStr(dStart, 3));
            // Negative: a circular curve.
            pt.dLength = -std::fabs(dEnd - dStart);
        }
    }
    pt.nNumber = static_cast<int32_t>(vt.size());
    vt.push_back(pt);
}

// Half a unit of the last printed digit of a point row's station, height,
// radius and curve length (its two stations).
struct TRowRounding {
    double eStation = 0, eHeight = 0, eRadius = 0, eLength = 0;
    std::size_t nLine = 0;
};
TRowRounding RowRounding(const TCells& c, const TVtReportColumns& k) {
    const auto e = [&](int n) { return TextRows::PrintedRounding(Detail::Cell(c, n)); };
    return {e(k.nStation), e(k.nHeight), e(k.nRadius), e(k.nCurveStart) + e(k.nCurveEnd), 0};
}

TextRows::TPrintedVertex Printed(const TVtElement& p, const TRowRounding& e) {
    return {{p.dChainage, e.eStation}, {p.dHeight, e.eHeight}};
}

// Where the curve of point i starts and ends (its station alone for a
// point without one), as the conversion makes it: its tangent before the
// station, its printed length on. With how far those ends may lie from what
// the printed values stand for: each pair of neighbours is judged by the
// rounding of its own two.
struct TCurveEnds {
    double dStart = 0, dEnd = 0, dRounding = 0;
};
std::vector<TCurveEnds> CurveEnds(const TVtElements& pt, const std::vector<TRowRounding>& e) {
    std::vector<TCurveEnds> ends(pt.size());
    for (std::size_t i = 1; i < pt.size(); ++i) {
        ends[i] = {pt[i].dChainage, pt[i].dChainage, e[i].eStation};
        if (pt[i].dRadius == 0.0 || i == 1 || i + 1 == pt.size()) continue;
        const TextRows::TPrintedVertex a = Printed(pt[i - 1], e[i - 1]), b = Printed(pt[i], e[i]),
                                       c = Printed(pt[i + 1], e[i + 1]);
        const double gi = (b.h.d - a.h.d) / (b.c.d - a.c.d);
        const double T = TextRows::VertexCircleTangent(a, b, c, pt[i].dRadius);
        ends[i].dStart = pt[i].dChainage - std::cos(std::atan(gi)) * T;
        ends[i].dEnd = ends[i].dStart + std::fabs(pt[i].dLength);
        ends[i].dRounding = e[i].eLength + TextRows::VertexTangentRounding(a, b, c, {pt[i].dRadius, e[i].eRadius}, T);
    }
    return ends;
}

// Curves that overlap leave a grade line of negative length between them,
// which the store would take for a circular curve: beyond what the rounding
// of the two neighbours makes of their ends, the file is refused.
void RefuseOverlaps(const std::vector<TCurveEnds>& ends) {
    for (std::size_t i = 1; i + 1 < ends.size(); ++i) {
        const double dOverlap = TextRows::OverlapAllowance(ends[i].dRounding, ends[i + 1].dRounding, kOverlap);
        if (ends[i + 1].dStart < ends[i].dEnd - dOverlap)
            Err::Raise(Err::kOwnMessage, "The vertical curves overlap near station " + ST::DblToStr(ends[i].dStart, 3) +
                                             ": the profile cannot be read.");
    }
}

bool ReadVtReport(TVtElements& vt, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    bool bAnyText = false;
    bool bFound = false;
    TVtReportColumns cols;
    std::string sPrev;
    bool bPrev = false;
    std::size_t nRowAbove = 0;  // a row before the table's captions
    // Every line is tried as the first caption row, with the line after it.
    while (!bFound && reader.ReadLine(sLine)) {
        // A blank line between the two caption rows parts nothing.
        if (TextRows::IsBlankLine(sLine)) continue;
        bAnyText = true;
        if (bPrev) bFound = FindVtReportColumns(SplitCells(sPrev), SplitCells(sLine), cols);
        if (!bFound && nRowAbove == 0 && Detail::KindOfCells(SplitCells(sLine), kForm) == TextRows::ELine::Row)
            nRowAbove = reader.LineNumber();
        sPrev.swap(sLine);
        bPrev = true;
    }
    TextRows::RaiseIfReadFailed(reader);
    if (!bAnyText) return false;  // an empty file: no message
    if (!bFound)
        Detail::RaiseNotValid(sPath, "The file has no vertical report table (its caption rows were not found)");
    if (nRowAbove != 0) Detail::RaiseRowAboveCaptions(sPath, nRowAbove);

    SkippedLines::TSkipped skipped;
    std::vector<TRowRounding> roundings(vt.size());  // beside the points read
    std::string sBefore;                             // the row before
    SkippedLines::TSkipped repeats;
    while (reader.ReadLine(sLine)) {
        const TCells cells = SplitCells(sLine);
        // A point row written twice adds nothing.
        if (vt.size() > 1 && Detail::SameCells(cells, SplitCells(sBefore))) {
            repeats.Add(reader.LineNumber());
            continue;
        }
        const std::size_t nBefore = vt.size();
        ReadPointRow(vt, sLine, cells, cols, sPath, reader.LineNumber(), skipped);
        if (vt.size() > nBefore) {
            roundings.push_back(RowRounding(cells, cols));
            roundings.back().nLine = reader.LineNumber();
            sBefore = sLine;
        }
    }
    skipped.Log(sPath, "a caption, page header or footer");
    repeats.Log(sPath, "the row before written again");
    TextRows::RaiseIfReadFailed(reader);
    if (UBound(vt) < 1) Detail::RaiseNotValid(sPath, "The vertical report holds no intersection point");
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const std::string sStep =
            ProfileSteps::VertexStepFault(Printed(vt[i], roundings[i]), Printed(vt[i + 1], roundings[i + 1]));
        if (!sStep.empty())
            Err::Raise(Err::kOwnMessage, "Line " + std::to_string(roundings[i + 1].nLine) + ": " + sStep +
                                             " The profile cannot be read.");
    }
    RefuseOverlaps(CurveEnds(vt, roundings));
    // The report's curve lengths are kept; the radius sign follows the grades.
    // Each pair of touching curves is judged by the rounding of its own rows.
    std::vector<CAligmentsDatas::TVtRounding> rounding(vt.size());
    for (std::size_t i = 1; i < vt.size(); ++i)
        rounding[i] = {roundings[i].eStation, roundings[i].eHeight, roundings[i].eRadius};
    if (!CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, false, rounding)) return false;
    // Overlaps within rounding: the elements touch.
    VtElements::MeetWhereTheyOverlap(vt);
    return true;
}

}  // namespace

bool FindVtReportColumns(const TCells& row1, const TCells& row2, TVtReportColumns& cols) {
    cols = TVtReportColumns{};
    // Both rows one leading empty cell more than the data rows.
    const int nShift = (!row1.empty() && row1[0].empty() && !row2.empty() && row2[0].empty()) ? 1 : 0;
    std::string_view sGroup;
    // A group caption covers the empty cells after it, and the cells a
    // shorter first row leaves out.
    for (std::size_t j = 0; j < row2.size(); ++j) {
        if (j < row1.size() && !row1[j].empty()) sGroup = row1[j];
        const std::string_view sCaption = row2[j];
        const int nColumn = static_cast<int>(j) + 1 - nShift;
        if (sGroup == "VPI" && sCaption == "Station [m]") cols.nStation = nColumn;
        if (sGroup == "VPI" && sCaption == "Elev.[m]") cols.nHeight = nColumn;
        if (sGroup == "Rv   [m]" && sCaption.starts_with("Rvsmin")) cols.nRadius = nColumn;
        if (sGroup == "V/Curve" && sCaption == "type") cols.nType = nColumn;
        if (sGroup == "V/Curve start station" && sCaption == "Station [m]") cols.nCurveStart = nColumn;
        if (sGroup == "V/Curve end St." && sCaption == "Station [m]") cols.nCurveEnd = nColumn;
    }
    return cols.nStation > 0 && cols.nHeight > 0 && cols.nRadius > 0 && cols.nType > 0 && cols.nCurveStart > 0 &&
           cols.nCurveEnd > 0;
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    return CommonEntry::Trapped("ImportVtAligment", [&] { return ReadVtReport(vt, sPath); });
}

}  // namespace Hulda::Entry
