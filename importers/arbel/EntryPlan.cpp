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
};

// The cells of an RTF listing row, for the report of a bad one.
constexpr const char* kRtfFields[7] = {"station", "length", "X", "Y", "azimuth", "radius", "parameter"};

// A field of a row read by the plain-number rule: one that is not a number
// ("*****", "nan") refuses the file rather than reading as 0.
double RowNumber(const std::string& sField, const char* sName, const std::string& sPath, std::size_t nLine) {
    if (!TextRows::HasOnlyNumberCharacters(sField)) TextRows::RaiseBadElementField(sPath, nLine, sName, sField);
    return TextRows::PlainNumberCommaOrDot(sField);
}

TPltRow CutPltRow(const std::string& sLine, const std::string& sPath, std::size_t nLine) {
    const std::vector<std::string> f = Detail::CutCommaFields(sLine);
    if (f.size() < 6)
        Err::Raise(Err::kSubscriptOutOfRange,
                   "A row needs six fields (station, X, Y, azimuth, radius, "
                   "parameter): '" +
                       sLine + "'");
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
        if (sLine != "*PLT" && sLine != "*PLT1") return false;
        if (sLine == "*PLT1") Detail::ReadOrRaise(reader, sLine);  // second header line
        Detail::ReadOrRaise(reader, sLine);

        std::vector<TPltRow> rows(1);  // 1-based work list
        while (!reader.AtEnd()) {
            rows.push_back(CutPltRow(sLine, sPath, reader.LineNumber()));
            const std::size_t n = rows.size() - 1;
            if (n >= 2) CompleteRow(rows[n - 1], rows[n], true);
            do {
                Detail::ReadOrRaise(reader, sLine);
            } while (Detail::IsBlank(sLine) && !reader.AtEnd());
        }

        // The last line read is the closing row; when the file ended in blank
        // lines the last row of the loop was, and only lends its azimuth.
        double dEndAzimuth = 0.0;
        if (!Detail::IsBlank(sLine)) {
            const TPltRow closing = CutPltRow(sLine, sPath, reader.LineNumber());
            if (rows.size() > 1) CompleteRow(rows.back(), closing, false);
            dEndAzimuth = closing.dAzimuth;
        } else if (rows.size() > 1) {
            dEndAzimuth = rows.back().dAzimuth;
            rows.pop_back();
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
        for (;;) {
            const std::string sLine = GetNextLine(sText, nPosition, nLength, bEnd);
            if (bEnd) break;
            ++nParagraph;
            std::vector<std::string> f = Detail::CutKeepingEmpty(sLine, '\t');
            const std::size_t nFields = std::min<std::size_t>(f.size(), 15);
            if (f.size() > 1) std::erase_if(f[0], [](char c) { return c == '\r' || c == '\n'; });
            // A row starts with its station: other paragraphs (captions, page
            // headers and footers) are known by their own shape.
            if (nFields < 7 || !TextRows::StartsAsValue(ST::Trim(f[0])) || f[0] == "Estación") continue;
            for (std::size_t k = 0; k < 7; ++k)
                if (!TextRows::IsBlankLine(f[k]) && !TextRows::HasOnlyNumberCharacters(f[k]) &&
                    !(k == 5 && ST::AsciiUpper(ST::Trim(f[k])) == "INFINITO"))
                    TextRows::RaiseBadElementField(sPath, nParagraph, kRtfFields[k], f[k]);

            for (std::size_t k = 0; k < 7; ++k) NormalizeDecimal(f[k]);
            if (ST::AsciiUpper(ST::Trim(f[5])) == "INFINITO") f[5] = "0";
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
            hz.push_back(el);
        }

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
