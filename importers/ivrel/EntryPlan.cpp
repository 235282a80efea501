// The horizontal listing: one row per element (start chainage, X, Y, -,
// azimuth in gon, length, kind word, radius, clothoid parameter).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/TextRows.h"
#include "importers/ivrel/Entry.h"
#include "importers/ivrel/EntryRows.h"
#include "importers/common/EntryTrap.h"

namespace Ivrel::Entry {

namespace {

constexpr std::size_t kMaxFields = 9;
constexpr std::size_t kNumberFields = 6;
// Rows open with their chainage; the kind word stands in the seventh cell.
const TextRows::TRowForm kForm{{}, {}, kNumberFields};

struct TRow {
    THzElement el;
    double dAzimuth = 0.0;  // field 5 of the row, as read
};

// The fields a row reads as numbers, with their names for a report.
constexpr struct {
    std::size_t nIndex;
    const char* sName;
} kRowNumbers[] = {{0, "chainage"}, {1, "X"}, {2, "Y"}, {4, "azimuth"}, {5, "length"}};

bool IsWord(std::string_view s, std::string_view sWord) {
    return ST::AsciiUpper(std::string(TextRows::TrimBlanks(s))) == sWord;
}

// The kind follows from the word (in whatever case a listing prints it) or
// else the cell count; the word shows a row to be an element row.
bool IsKindWord(std::string_view s) { return IsWord(s, "RECTA") || IsWord(s, "CURVA") || IsWord(s, "CLOTOIDE"); }

bool IsRowNumber(std::string_view s, std::size_t nIndex) {
    return nIndex == 0 ? Detail::IsChainageField(s) : Detail::IsFieldNumber(s);
}

// The kit's question, and a line whose seventh cell is a kind word has the
// shape of an element row whatever its first cell holds: a field of it that
// does not read refuses the file.
TextRows::ELine KindOfLine(const Detail::TFields& f) {
    if (f.size() > kNumberFields && IsKindWord(f[kNumberFields])) return TextRows::ELine::Row;
    return TextRows::CellLineKindOf(f, kForm);
}

double Need(const std::string& sField, const char* sName, const std::string& sPath, std::size_t nLine) {
    if (!Detail::IsFieldNumber(sField)) TextRows::RaiseBadElementField(sPath, nLine, sName, sField);
    return FieldNumber(sField);
}

// Fields of an element row; one that is not a number refuses the file.
// Cells are counted as the line holds them (at most nine), empty ones too,
// so a kind's cell left empty refuses the file instead of making it another
// kind.
TRow ReadRow(const std::vector<std::string>& f, const std::string& sPath, std::size_t nLine) {
    for (const auto& k : kRowNumbers)
        if (!IsRowNumber(f[k.nIndex], k.nIndex)) TextRows::RaiseBadElementField(sPath, nLine, k.sName, f[k.nIndex]);
    const std::size_t n = std::min(f.size(), kMaxFields);
    TRow row;
    row.el.dStartChainage = Detail::FieldChainage(f[0]);
    row.el.dStartX = FieldNumber(f[1]);
    row.el.dStartY = FieldNumber(f[2]);
    row.dAzimuth = FieldNumber(f[4]) * GM::kGonToRad;
    row.el.dStartAzimuth = row.dAzimuth;
    row.el.dLength = FieldNumber(f[5]);
    const std::string& sWord = f[6];
    if (IsWord(sWord, "RECTA") || n == 7) return row;  // a straight
    row.el.dRadius = Need(f[7], "radius", sPath, nLine);
    if (IsWord(sWord, "CURVA") || n == 8) return row;            // an arc
    row.el.dA = Need(f[8], "clothoid parameter", sPath, nLine);  // a clothoid
    return row;
}

// Chainages that fall would make elements of negative length.
void RefuseFallingChainage(const TRow& row, const TRow* prev, std::size_t nLine) {
    const auto raise = [&](const std::string& sWhat) {
        Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": " + sWhat + ": the plan cannot be read.");
    };
    if (row.el.dLength < 0.0) raise("the length " + ST::DblToStr(row.el.dLength, 3) + " is negative");
    if (prev && row.el.dStartChainage < prev->el.dStartChainage)
        raise("the chainage " + ST::DblToStr(row.el.dStartChainage, 3) + " lies before the chainage " +
              ST::DblToStr(prev->el.dStartChainage, 3) + " of the row before");
    // Only an element of no length leaves its chainage to the next one.
    if (prev && row.el.dStartChainage == prev->el.dStartChainage && prev->el.dLength != 0.0)
        raise("the row at the chainage " + ST::DblToStr(row.el.dStartChainage, 3) +
              " differs from the row before at that chainage");
}

// Every value the row reads is the row before's: the row written twice.
bool SameRow(const TRow& a, const TRow& b) {
    return a.el.dStartChainage == b.el.dStartChainage && a.el.dStartX == b.el.dStartX && a.el.dStartY == b.el.dStartY &&
           a.dAzimuth == b.dAzimuth && a.el.dLength == b.el.dLength && a.el.dRadius == b.el.dRadius &&
           a.el.dA == b.el.dA;
}

bool IsStraight(const THzElement& el) { return el.dRadius == 0.0 && el.dA == 0.0; }

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex) {
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    return CommonEntry::ImportPlan(hz, sName, sPath, [&](THzElements&) -> bool {
        // Rows are judged once the whole listing is read: rows of numbers
        // none of which names its kind are some other listing, not faulty rows.
        std::vector<std::pair<Detail::TFields, std::size_t>> lines;
        Detail::ForEachRow(sPath, KindOfLine,
                           [&](const Detail::TFields& f, std::size_t nLine) { lines.emplace_back(f, nLine); });
        if (!lines.empty() && std::none_of(lines.begin(), lines.end(), [](const auto& l) {
                return l.first.size() > kNumberFields && IsKindWord(l.first[kNumberFields]);
            }))
            Err::Raise(Err::kNoValidFile, "Not a valid file: no row names the kind of its element");
        std::vector<TRow> rows;
        rows.reserve(lines.size());
        for (const auto& [f, nLine] : lines) {
            if (f.size() < kNumberFields)
                TextRows::RaiseRowShape(sPath, nLine, "element", f.size(), "7 to 9", !rows.empty());
            if (f.size() == kNumberFields || TextRows::IsBlankLine(f[kNumberFields]))
                Err::Raise(Err::kInvalidProcedureCall,
                           "The row on line " + std::to_string(nLine) + " has no element kind");
            TRow row = ReadRow(f, sPath, nLine);
            if (!rows.empty() && SameRow(row, rows.back())) {
                API::LogMsg("ImportHzAligment: line " + std::to_string(nLine) +
                            " repeats the row before and is passed over");
                continue;
            }
            RefuseFallingChainage(row, rows.empty() ? nullptr : &rows.back(), nLine);
            rows.push_back(row);
        }
        if (rows.empty()) {
            API::LogMsg("ImportHzAligment: no row of numbers in " + sPath);
            return false;
        }
        const std::size_t n = rows.size();
        hz.reserve(n + 1);
        const bool bVersion2 = nFilterIndex == 2;
        for (std::size_t i = 0; i < n; ++i) {
            THzElement el = rows[i].el;
            el.nNumber = static_cast<int32_t>(i + 1);
            if (i + 1 < n) {
                const THzElement& next = rows[i + 1].el;
                // Version 2 lists a straight after a straight with the azimuth of the second.
                if (bVersion2 && IsStraight(el) && IsStraight(next)) el.dStartAzimuth = rows[i + 1].dAzimuth;
                if (el.dA != 0.0) {
                    const double dNext = next.dRadius;
                    double dPrev = i > 0 ? rows[i - 1].el.dRadius : 0.0;
                    if (std::fabs(dNext) == std::fabs(dPrev) && next.dA == 0.0) dPrev = 0.0;
                    el.dRadius = Alg::SolveSpiralStartRadius(rows[i].dAzimuth, rows[i + 1].dAzimuth, dPrev, dNext,
                                                             el.dA, el.dLength);
                    // A listed transition never turns into a straight.
                    if (el.dRadius == 0.0)
                        el.dRadius = std::sin(rows[i + 1].dAzimuth - rows[i].dAzimuth) >= 0.0 ? INFINITE_RADIUS
                                                                                              : -INFINITE_RADIUS;
                }
            }
            hz.push_back(el);
        }
        return true;
    });
}

}  // namespace Ivrel::Entry
