// Hulda's horizontal report: fixed columns per curve group, start azimuths
// recovered from the element starts.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/EntryImporter.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "importers/hulda/Entry.h"
#include "importers/hulda/EntryRows.h"

namespace Hulda::Entry {

namespace {

using Detail::CellNumber;

// Report columns (1-based cells).
enum : int {
    kEntryA = 1,
    kEntryLength = 2,
    kRadius = 8,
    kCurveLength = 9,
    kDirection = 15,
    kExitA = 16,
    kExitLength = 17,
    kEntryStation = 23,
    kEntryX = 24,
    kEntryY = 25,
    kCurveStation = 26,
    kCurveX = 27,
    kCurveY = 28,
    kPointX = 29,
    kPointY = 30,
    kExitStation = 33,
    kExitX = 34,
    kExitY = 35,
    kStraightStation = 36,
    kStraightX = 37,
    kStraightY = 38,
    kStraightLength = 41,
};

// Rows hold numbers or value marks in their first filled cell (the
// direction words stand further on) and span many cells: a line of one
// bare integer is a page count.
const TextRows::TRowForm kForm{{}, {}, 2};

bool IsStraight(const THzElement& el) { return el.dRadius == 0.0 && el.dA == 0.0; }

std::string Station(const THzElement& el) { return ST::DblToStr(el.dStartChainage, 3); }

bool IsLeft(std::string_view sCell) {
    const std::string_view s = TextRows::TrimBlanks(sCell);
    return s.size() == 4 && std::equal(s.begin(), s.end(), "LEFT",
                                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

TPoint StartOf(const THzElement& el) {
    TPoint p;
    p.dX = el.dStartX;
    p.dY = el.dStartY;
    return p;
}

// Reads the rows after the two header rows into elements.
class CPlanRows {
public:
    CPlanRows(THzElements& hz, const std::string& sPath) : m_hz(hz), m_sPath(sPath) {}

    void LogSkipped() const { m_skipped.Log(m_sPath); }

    void Row(const std::string& sLine, std::size_t nLine) {
        m_nLine = nLine;
        const TCells c = SplitCells(sLine);
        // A caption, a page header or footer, a total is known by its own
        // shape; any other line is a row, read by its cells: a group of it
        // with a cell filled needs every cell of its element.
        if (Detail::KindOfCells(c, kForm) != TextRows::ELine::Row) {
            if (!TextRows::IsBlankLine(sLine)) Skip("a caption, page header or footer");
            return;
        }
        // A row written twice adds nothing; its cells as text, since the
        // line's own text goes on the next read.
        if (Detail::SameCells(c, SplitCells(m_sBefore))) {
            Skip("the row before written again");
            return;
        }
        m_sBefore = sLine;
        if (IsCellFilled(c, kStraightLength)) {
            // A length row: it completes the straight just made and nothing else.
            const double d = Need(c, kStraightLength, "straight length");
            if (UBound(m_hz) >= 1 && IsStraight(m_hz.back())) {
                m_hz.back().dLength = d;
                if (UBound(m_hz) == 1) m_bFirstHasLength = true;
                m_nStraightLine = 0;
            }
            return;
        }
        PointRow(c);
        GroupElement(c, kEntryA, kEntryLength, kEntryStation, 0, "entry transition");
        // The radius cell is the exit transition's too: the curve's own cells tell it is there.
        GroupElement(c, 0, kCurveLength, kCurveStation, kRadius, "curve");
        GroupElement(c, kExitA, kExitLength, kExitStation, kRadius, "exit transition");
        if (AnyFilled(c, {kStraightStation, kStraightX, kStraightY})) {
            THzElement el;
            el.dStartChainage = Need(c, kStraightStation, "straight station");
            el.dStartX = Need(c, kStraightX, "straight X");
            el.dStartY = Need(c, kStraightY, "straight Y");
            Append(el);
            m_nStraightLine = m_nLine;  // its length row follows
        }
    }

    // After the last row: a straight still waiting for its length row, and
    // elements whose start stations go back.
    void Finish() const {
        RefuseStraightWithoutLength();
        // The opening point's station is made from the next start.
        for (std::size_t i = m_bFirstFromPoint ? 3 : 2; i < m_hz.size(); ++i)
            if (m_hz[i].dStartChainage < m_hz[i - 1].dStartChainage)
                Err::Raise(Err::kOwnMessage, "Line " + std::to_string(m_lines[i]) + ": the element at station " +
                                                 Station(m_hz[i]) + " starts before the element at station " +
                                                 Station(m_hz[i - 1]) + " (line " + std::to_string(m_lines[i - 1]) +
                                                 ") before it: the plan cannot be read.");
    }

    bool FirstFromPoint() const { return m_bFirstFromPoint; }
    bool FirstHasLength() const { return m_bFirstHasLength; }
    const std::optional<TPoint>& EndPoint() const { return m_endPoint; }

private:
    static bool AnyFilled(const TCells& c, std::initializer_list<int> columns) {
        return std::any_of(columns.begin(), columns.end(), [&](int n) { return IsCellFilled(c, n); });
    }

    // Cells 29 and 30: the first such point starts the alignment, a later one ends it.
    void PointRow(const TCells& c) {
        if (!AnyFilled(c, {kPointX, kPointY})) return;
        TPoint p;
        p.dX = Need(c, kPointX, "point X");
        p.dY = Need(c, kPointY, "point Y");
        if (UBound(m_hz) < 1) {
            THzElement el;
            el.dStartX = p.dX;
            el.dStartY = p.dY;
            Append(el);
            m_bFirstFromPoint = true;
        } else {
            m_endPoint = p;
        }
    }

    // An element of a curve group, there when one of its own cells is
    // filled: its parameter (the curve: its radius) first, which makes no
    // element when it is 0; then its station and start, its length and its
    // radius (or the entry's infinite one), signed by the group's direction.
    // Each of them must read: an empty one is a value lost.
    void GroupElement(const TCells& c, int nA, int nLength, int nStation, int nRadius, const char* sWhat) {
        if (!AnyFilled(c, {nA, nLength, nStation, nStation + 1, nStation + 2})) return;
        const std::string sOf = std::string(sWhat) + " ";
        // An element of no length may leave its cells empty: there is none.
        double dLength = 0.0;
        if (!IsCellFilled(c, nA != 0 ? nA : nRadius) && CellNumber(c, nLength, dLength) && dLength == 0.0) return;
        const double dKey = nA != 0 ? Need(c, nA, sOf + "parameter") : Need(c, nRadius, sOf + "radius");
        if (dKey == 0.0) return;
        THzElement el;
        el.dStartChainage = Need(c, nStation, sOf + "station");
        el.dStartX = Need(c, nStation + 1, sOf + "X");
        el.dStartY = Need(c, nStation + 2, sOf + "Y");
        el.dLength = Need(c, nLength, sOf + "length");
        if (nA != 0) el.dA = dKey;
        el.dRadius = nRadius != 0 ? Need(c, nRadius, sOf + "radius") : INFINITE_RADIUS;
        const std::string_view sDirection = TextRows::TrimBlanks(Detail::Cell(c, kDirection));
        if (sDirection.empty())
            TextRows::RaiseBadElementValue(m_sPath, m_nLine, "direction", "", "is empty: the curve group has no side");
        if (IsLeft(sDirection)) el.dRadius = -el.dRadius;
        Append(el);
    }

    // A straight takes its length from the length row after it: one that
    // gets none before the next element or the end has lost it.
    void RefuseStraightWithoutLength() const {
        if (m_nStraightLine == 0) return;
        Err::Raise(Err::kOwnMessage, "Line " + std::to_string(m_nStraightLine) + ": the straight at " +
                                         Station(m_hz.back()) +
                                         " has no length row after it: the plan cannot be read.");
    }

    void Append(THzElement el) {
        RefuseStraightWithoutLength();
        el.nNumber = static_cast<int32_t>(m_hz.size());
        m_hz.push_back(el);
        m_lines.resize(m_hz.size());
        m_lines.back() = m_nLine;
    }

    void Skip(const std::string& sWhy) { m_skipped.Add(m_nLine, sWhy); }

    // A cell of an element row: a number, or the file is refused.
    double Need(const TCells& c, int nColumn, const std::string& sField) const {
        double d = 0.0;
        if (!CellNumber(c, nColumn, d))
            TextRows::RaiseBadElementField(m_sPath, m_nLine, sField, Detail::Cell(c, nColumn));
        return d;
    }

    THzElements& m_hz;
    const std::string& m_sPath;
    std::size_t m_nLine = 0;
    SkippedLines::TSkippedFor m_skipped;
    std::size_t m_nStraightLine = 0;  // a straight's row, its length row still to come
    bool m_bFirstFromPoint = false;
    bool m_bFirstHasLength = false;
    std::optional<TPoint> m_endPoint;
    std::string m_sBefore;             // the row before
    std::vector<std::size_t> m_lines;  // the line of each element
};

std::string Describe(const THzElement& el) {
    return std::string(el.dA != 0.0 ? "the transition" : "the curve") + " at " + Station(el);
}

// Start azimuth of el towards q, the start of the element after it (whose
// radius is dNextRadius) or the alignment's end point.
double AzimuthTowards(const THzElement& el, const TPoint& q, double dNextRadius) {
    const TPoint p = StartOf(el);
    if (IsStraight(el)) return GM::Azimuth(p, q);
    const auto what = [&] { return Describe(el); };
    if (el.dA != 0.0)
        return Alg::StartAzimuthOrChord(Alg::ClothoidStartAzimuth(p, q, el.dRadius, dNextRadius, el.dLength, el.dA), p,
                                        q, what);
    return Alg::StartAzimuthOrChord(Alg::ArcStartAzimuthByLength(p, q, el.dRadius, el.dLength), p, q, what);
}

// Direction at the end of el, whose end radius is dEndRadius.
double EndAzimuth(const THzElement& el, double dEndRadius) {
    if (IsStraight(el)) return el.dStartAzimuth;
    if (el.dA == 0.0) return Alg::GetCoordOnArc(el.dLength, el).dAzimuth;
    return Alg::GetCoordOnSpiral(el.dLength, el, dEndRadius, NO_VALUE).dAzimuth;
}

void CompleteElements(THzElements& hz, const CPlanRows& rows, const std::string& sPath) {
    const std::size_t n = hz.size() - 1;
    for (std::size_t i = 1; i < n; ++i) {
        THzElement& el = hz[i];
        const THzElement& next = hz[i + 1];
        const TPoint p = StartOf(el), q = StartOf(next);
        if (i == 1 && rows.FirstFromPoint()) {
            // The opening point has no station of its own: it lies the
            // straight distance before the next start.
            const double d = GM::Distance(p, q);
            el.dStartChainage = next.dStartChainage - d;
            if (!rows.FirstHasLength()) el.dLength = d;
        }
        el.dStartAzimuth = AzimuthTowards(el, q, next.dRadius);
    }
    THzElement& last = hz[n];
    if (rows.EndPoint()) {
        // The alignment ends on a straight or at the end of a transition: a
        // transition ending here runs out to an infinite radius.
        last.dStartAzimuth = AzimuthTowards(last, *rows.EndPoint(), 0.0);
        if (n == 1 && rows.FirstFromPoint() && !rows.FirstHasLength())
            last.dLength = GM::Distance(StartOf(last), *rows.EndPoint());
        return;
    }
    if (n == 1)
        Err::Raise(Err::kOwnMessage, "The horizontal report " + ST::GetFileName(sPath) +
                                         " gives one element and no end point: its direction is unknown.");
    // Without an end point the last element goes on in the direction the one
    // before it ends in.
    last.dStartAzimuth = EndAzimuth(hz[n - 1], last.dRadius);
    API::LogMsg(ST::GetFileName(sPath) + ": the report gives no end point; the last element at " + Station(last) +
                " starts in the direction the element before it ends in");
}

bool IsHeader(std::string sLine) {
    std::erase(sLine, '\t');
    return ST::Trim(sLine).starts_with("Entry tran");
}

bool ReadHzReport(THzElements& hz, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    bool bAnyText = false;
    bool bHeader = false;
    std::size_t nRowAbove = 0;  // a row before the table's captions
    while (reader.ReadLine(sLine)) {
        bAnyText = bAnyText || !TextRows::IsBlankLine(sLine);
        if (IsHeader(sLine)) {
            bHeader = true;
            break;
        }
        if (nRowAbove == 0 && Detail::KindOfCells(SplitCells(sLine), kForm) == TextRows::ELine::Row)
            nRowAbove = reader.LineNumber();
    }
    TextRows::RaiseIfReadFailed(reader);
    if (!bAnyText) return false;  // an empty file: no message
    if (!bHeader) Detail::RaiseNotValid(sPath, "The file has no horizontal report table (no \"Entry tran\" header)");
    if (nRowAbove != 0) Detail::RaiseRowAboveCaptions(sPath, nRowAbove);

    CPlanRows rows(hz, sPath);
    if (reader.ReadLine(sLine)) {
        // The second header row holds the column captions: a row in its
        // place would be lost.
        if (Detail::KindOfCells(SplitCells(sLine), kForm) == TextRows::ELine::Row)
            Detail::RaiseRowAboveCaptions(sPath, reader.LineNumber());
        while (reader.ReadLine(sLine)) rows.Row(sLine, reader.LineNumber());
    }
    rows.LogSkipped();
    rows.Finish();
    TextRows::RaiseIfReadFailed(reader);
    if (UBound(hz) < 1) Detail::RaiseNotValid(sPath, "The horizontal report holds no element row");
    CompleteElements(hz, rows, sPath);
    return true;
}

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    return CommonEntry::ImportPlan(hz, sName, sPath, [&](THzElements& list) { return ReadHzReport(list, sPath); });
}

}  // namespace Hulda::Entry
