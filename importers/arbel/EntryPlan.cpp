// Arbel's plan readers: the "*PLT" record file and the RTF plan listing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/arbel/Entry.h"
#include "importers/arbel/EntryText.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/RowFaults.h"
#include "importers/common/RowOrder.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/EntryTrap.h"

namespace Arbel::Entry {

namespace {

// One row of a record file: the point where an element starts, and (once the
// next row is read) the radius, parameter and length of that element.
struct TPltRow {
    double dStation = 0.0;
    double dX = 0.0;
    double dY = 0.0;
    double dAzimuth = 0.0;
    double dRadius = 0.0;
    double dA = 0.0;
    double dLength = 0.0;
    std::size_t nLine = 0;
};

bool SameRow(const TPltRow& a, const TPltRow& b) {
    return a.dStation == b.dStation && a.dX == b.dX && a.dY == b.dY && a.dAzimuth == b.dAzimuth &&
           a.dRadius == b.dRadius && a.dA == b.dA;
}

// The cells of an RTF listing row, for the report of a bad one.
constexpr const char* kRtfFields[7] = {"station", "length", "X", "Y", "azimuth", "radius", "parameter"};

// A needed field of a row reads whole: an empty one, or one that is not a
// number ("*****", "nan", "1.100.000"), refuses the file rather than reading
// as 0 or in part.
double RowNumber(const std::string& sField, const char* sName, const std::string& sPath, std::size_t nLine) {
    double d = 0.0;
    if (!TextRows::WholeFieldNumber(sField, d)) TextRows::RaiseBadElementField(sPath, nLine, sName, sField);
    return d;
}

TPltRow CutPltRow(const std::vector<std::string>& f, const std::string& sLine, const std::string& sPath,
                  std::size_t nLine) {
    if (f.size() < 6)
        Err::Raise(Err::kSubscriptOutOfRange,
                   "A row needs six fields (station, X, Y, azimuth, radius, "
                   "parameter): line " +
                       std::to_string(nLine) + " '" + sLine + "'");
    TPltRow row;
    row.dStation = RowNumber(f[0], "station", sPath, nLine);
    row.dX = RowNumber(f[1], "X", sPath, nLine);
    row.dY = RowNumber(f[2], "Y", sPath, nLine);
    row.dAzimuth = RowNumber(f[3], "azimuth", sPath, nLine) * GM::kGonToRad;
    row.dRadius = RowNumber(f[4], "radius", sPath, nLine);
    row.dA = RowNumber(f[5], "parameter", sPath, nLine);
    return row;
}

// The element that starts at row takes its radius, parameter and length
// from the row where it ends.
void CompleteRow(TPltRow& row, const TPltRow& next, bool bDropShort) {
    row.dRadius = next.dRadius;
    row.dA = next.dA;
    row.dLength = next.dStation - row.dStation;
    if (bDropShort && (row.dLength < 0.0 || next.dRadius == INFINITE_RADIUS)) row.dLength = 0.0;
}

// End point and azimuth of a line or arc element.
TPoint EndOf(const THzElement& el) {
    return IsInfiniteRadius(el.dRadius) ? Alg::GetCoordOnLine(el.dLength, el) : Alg::GetCoordOnArc(el.dLength, el);
}

}  // namespace

bool ReadPlt(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    return CommonEntry::Trapped("ReadPlt", [&]() -> bool {
        Platform::LineReader reader;
        Detail::OpenOrRaise(reader, sPath);
        std::string sLine;
        if (!reader.ReadLine(sLine)) return false;  // an empty file: no message
        while (sLine.empty() && !reader.AtEnd()) Detail::ReadOrRaise(reader, sLine);
        const std::string sHeader = Detail::HeaderOf(sLine);
        if (sHeader != "*PLT" && sHeader != "*PLT1") return false;
        if (sHeader == "*PLT1") Detail::ReadOrRaise(reader, sLine);  // second header line
        Detail::ReadOrRaise(reader, sLine);

        // Each line is a row or a page line (blank, a spreadsheet's empty
        // row, a page count standing alone, a caption), passed over.
        std::vector<TPltRow> rows(1);  // 1-based work list
        SkippedLines::TSkipped skipped, repeats;
        bool bPassedOverLast = false;  // the file ends in lines passed over
        do {
            const std::vector<std::string> f = Detail::CutRecordFields(sLine);
            if (Detail::RecordLineKind(f) != TextRows::ELine::Row) {
                if (!Detail::IsBlank(sLine)) skipped.Add(reader.LineNumber());
                bPassedOverLast = true;
                continue;
            }
            TPltRow row = CutPltRow(f, sLine, sPath, reader.LineNumber());
            row.nLine = reader.LineNumber();
            bPassedOverLast = false;
            if (rows.size() > 1) {
                // A row written twice adds nothing; one at or behind the
                // station of the row before would drop the element before it.
                if (SameRow(row, rows.back())) {
                    repeats.Add(row.nLine);
                    continue;
                }
                TextRows::RefuseStationNotBeyond(sPath, row.nLine, "row", row.dStation, rows.back().dStation,
                                                 rows.back().nLine);
            }
            rows.push_back(row);
        } while (reader.ReadLine(sLine));
        TextRows::RaiseIfReadFailed(reader);
        skipped.Log(sPath, "not a row");
        repeats.Log(sPath, "the row before written again");

        // The last row is the closing row: it completes the element before
        // it and lends its azimuth as that element's end azimuth. When lines
        // were passed over after it, every element was completed as the rows
        // came, the length rule of short elements included.
        double dEndAzimuth = 0.0;
        if (rows.size() > 1) {
            const TPltRow closing = rows.back();
            rows.pop_back();
            dEndAzimuth = closing.dAzimuth;
            for (std::size_t i = 2; i < rows.size(); ++i) CompleteRow(rows[i - 1], rows[i], true);
            if (rows.size() > 1) CompleteRow(rows.back(), closing, bPassedOverLast);
        }

        const std::size_t n = rows.size() - 1;
        for (std::size_t i = 1; i <= n; ++i) {
            const TPltRow& row = rows[i];
            if (row.dLength < 0.0001) continue;
            THzElement el;
            el.nNumber = UBound(hz) + 1;
            el.dStartChainage = row.dStation;
            el.dStartX = row.dX;
            el.dStartY = row.dY;
            el.dStartAzimuth = row.dAzimuth;
            el.dRadius = row.dRadius;
            el.dA = row.dA;
            el.dLength = row.dLength;
            if (row.dA != 0.0) {
                const double dAzEnd = i < n ? rows[i + 1].dAzimuth : dEndAzimuth;
                const double dRadiusPrev = i > 1 ? rows[i - 1].dRadius : 0.0;
                el.dRadius =
                    Alg::SolveSpiralStartRadius(row.dAzimuth, dAzEnd, dRadiusPrev, row.dRadius, row.dA, row.dLength);
            }
            hz.push_back(el);
        }
        return UBound(hz) >= 1;
    });
}

bool ReadPlaRtf(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    return CommonEntry::Trapped("ReadPlaRtf", [&]() -> bool {
        const std::string sText = Detail::LoadListingText(sPath);
        const int32_t nLength = static_cast<int32_t>(sText.size());
        int32_t nPosition = 1;
        bool bEnd = false;
        std::size_t nParagraph = 0;  // lines of the document's text, as a report names them
        std::size_t nRowBefore = 0;
        SkippedLines::TSkipped repeats;
        for (;;) {
            const std::string sLine = GetNextLine(sText, nPosition, nLength, bEnd);
            if (bEnd) break;
            ++nParagraph;
            std::vector<std::string> f = Detail::CutKeepingEmpty(sLine, '\t');
            const std::size_t nFields = std::min<std::size_t>(f.size(), 15);
            if (f.size() > 1) std::erase_if(f[0], [](char c) { return c == '\r' || c == '\n'; });
            // A row is a line of the table's width whose cells the kit takes
            // for a row: other paragraphs (captions, page headers and
            // footers, the "Estación" caption row) are known by their own shape.
            if (nFields < 7 || TextRows::CellLineKindOf(f, TextRows::TRowForm{}) != TextRows::ELine::Row) continue;
            for (std::size_t k = 0; k < 7; ++k) NormalizeDecimal(f[k]);
            if (ST::AsciiUpper(ST::Trim(f[5])) == "INFINITO") f[5] = "0";
            // Every cell the row is read for reads whole: an empty one or one
            // that is not a number ("*****", "nan") refuses the listing rather
            // than reading as 0. Radius and parameter are read by the width
            // of the row.
            const std::size_t nNeeded = nFields == 8 || nFields == 10 ? 7 : (nFields == 9 ? 6 : 5);
            for (std::size_t k = 0; k < nNeeded; ++k)
                if (!(k == 0 ? TextRows::IsWholeChainage(f[k]) : TextRows::IsWholeFieldNumber(f[k])))
                    TextRows::RaiseBadElementField(sPath, nParagraph, kRtfFields[k], f[k]);
            THzElement el;
            el.nNumber = UBound(hz) + 1;
            el.dStartChainage = ST::ParseChainage(f[0]);
            el.dLength = TextRows::PlainNumberCommaOrDot(f[1]);
            el.dStartX = TextRows::PlainNumberCommaOrDot(f[2]);
            el.dStartY = TextRows::PlainNumberCommaOrDot(f[3]);
            el.dStartAzimuth = TextRows::PlainNumberCommaOrDot(f[4]) * GM::kGonToRad;
            // Which cells hold radius and parameter goes by the width of the row.
            switch (nFields) {
                case 8:
                case 10:
                    el.dRadius = TextRows::PlainNumberCommaOrDot(f[5]);
                    el.dA = TextRows::PlainNumberCommaOrDot(f[6]);
                    break;
                case 9:
                    el.dRadius = TextRows::PlainNumberCommaOrDot(f[5]);
                    break;
                default:
                    break;
            }
            if (UBound(hz) >= 1) {
                // A row written twice adds nothing; one at or behind the
                // station of the row before would make an element go back.
                const THzElement& before = hz.back();
                if (el.dStartChainage == before.dStartChainage && el.dLength == before.dLength &&
                    el.dStartX == before.dStartX && el.dStartY == before.dStartY &&
                    el.dStartAzimuth == before.dStartAzimuth && el.dRadius == before.dRadius && el.dA == before.dA) {
                    repeats.Add(nParagraph);
                    continue;
                }
                TextRows::RefuseStationNotBeyond(sPath, nParagraph, "row", el.dStartChainage, before.dStartChainage,
                                                 nRowBefore);
            }
            nRowBefore = nParagraph;
            hz.push_back(el);
        }
        repeats.Log(sPath, "the row before written again");

        const int32_t k = UBound(hz);
        // A listing that ends in a transition gets a short closing element
        // beyond its last station, carrying the transition's end radius.
        const bool bClosing = k >= 1 && hz[static_cast<std::size_t>(k)].dA != 0.0;
        if (bClosing) {
            THzElement el;
            el.nNumber = k + 1;
            el.dLength = 0.01;
            el.dStartChainage = hz[static_cast<std::size_t>(k)].dStartChainage + 0.01;
            el.dRadius = hz[static_cast<std::size_t>(k)].dRadius;
            hz.push_back(el);
        }

        // Each element takes length, radius and parameter from the row where it ends.
        const int32_t n = UBound(hz);
        for (int32_t i = 1; i < n; ++i) {
            THzElement& el = hz[static_cast<std::size_t>(i)];
            const THzElement& next = hz[static_cast<std::size_t>(i) + 1];
            el.dLength = next.dLength;
            if (next.dRadius == 0.0 && next.dA == 0.0) {
                el.dRadius = 0.0;
                el.dA = 0.0;
            } else if (next.dA == 0.0) {
                el.dRadius = next.dRadius;
                el.dA = 0.0;
            } else {
                el.dA = std::fabs(next.dA);
                el.dRadius = Alg::SolveSpiralStartRadius(el.dStartAzimuth, next.dStartAzimuth, el.dRadius, next.dRadius,
                                                         el.dA, el.dLength);
            }
        }
        if (!bClosing && n >= 2) {
            // The last row is the end point: its length cell is that of the
            // element ending there, which the element before took; it has
            // no length of its own.
            hz[static_cast<std::size_t>(n)].dLength = 0.0;
        }
        if (bClosing) {
            // The listing gives no point for the closing element: it starts
            // where the element before it ends.
            THzElement& last = hz[static_cast<std::size_t>(n)];
            const TPoint pt = EndOf(hz[static_cast<std::size_t>(n) - 1]);
            last.dStartX = pt.dX;
            last.dStartY = pt.dY;
            last.dStartAzimuth = pt.dAzimuth;
        }
        return UBound(hz) >= 1;
    });
}

std::string GetNextLine(const std::string& sText, int32_t& nPosition, int32_t nLength, bool& bEnd) {
    const int32_t nSize = std::min<int32_t>(nLength, static_cast<int32_t>(sText.size()));
    if (nPosition < 1) nPosition = 1;
    if (nPosition > nSize) {
        bEnd = true;
        return {};
    }
    bEnd = false;
    const std::size_t start = static_cast<std::size_t>(nPosition - 1);
    const std::string_view text(sText.data(), static_cast<std::size_t>(nSize));
    std::size_t q = text.find_first_of("\r\n", start);
    if (q == std::string_view::npos) {
        nPosition = nSize + 1;
        return std::string(text.substr(start));
    }
    std::string sLine(text.substr(start, q - start));
    if (text[q] == '\r' && q + 1 < text.size() && text[q + 1] == '\n') ++q;
    nPosition = static_cast<int32_t>(q) + 2;
    return sLine;
}

void NormalizeDecimal(std::string& sNumber) {
    const std::size_t dot = sNumber.rfind('.');
    const std::size_t comma = sNumber.rfind(',');
    if (dot == std::string::npos && comma == std::string::npos) return;
    if (comma == std::string::npos || (dot != std::string::npos && comma < dot)) {
        std::erase(sNumber, ',');
    } else {
        std::erase(sNumber, '.');
        std::replace(sNumber.begin(), sNumber.end(), ',', '.');
    }
}

}  // namespace Arbel::Entry
