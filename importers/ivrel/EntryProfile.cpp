// The vertical listing: one row per vertex (chainage, -, height, -, grade in
// percent, parabola parameter). Which row a curve's parameter stands on, and
// whether a grade is the one before or after its row, is decided element by
// element by the reading that best reproduces the next row's height.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/ivrel/Entry.h"
#include "importers/ivrel/EntryRows.h"
#include "importers/common/EntryTrap.h"

namespace Ivrel::Entry {

namespace {

constexpr std::size_t kMaxFields = 7;
constexpr std::size_t kNumberFields = 5;
// Length given to the last row's element.
constexpr double kLastLength = 0.01;

double PredictedHeight(double H, double g, double R, double L) {
    return R == 0.0 ? H + g * L : H + g * L + Checked::Div(L * L, 2.0 * R);
}

// The fields a row reads as numbers (the sixth only when there is one).
constexpr struct {
    std::size_t nIndex;
    const char* sName;
} kRowNumbers[] = {{0, "chainage"}, {2, "height"}, {4, "grade"}, {5, "parameter"}};

bool IsRowNumber(std::string_view s, std::size_t nIndex) {
    return nIndex == 0 ? Detail::IsChainageField(s) : Detail::IsFieldNumber(s);
}

// Rows open with their chainage. A line of seven filled cells or more is
// another table's; any other the kit takes for a row is a vertex row: one
// whose needed cell is empty or does not read refuses the file.
const TextRows::TRowForm kForm{{}, {}, kNumberFields};
TextRows::ELine KindOfLine(const Detail::TFields& f) {
    if (Detail::FilledWidth(f) >= kMaxFields) return TextRows::ELine::Unused;
    return TextRows::CellLineKindOf(f, kForm);
}

// How far each value of a row may lie from what it stands for, as printed.
struct TRowRounding {
    double c = 0, h = 0, g = 0, R = 0;
    bool bParameterTaken = false;  // by the element that ends at this row
};

// Settles element j (from row j to row j + 1) once row j + 1 is known.
// A reading whose predicted height lies within what the rounding of the
// values it uses can make is as good as any other, so the order a, b, c
// decides among those: rounding alone never moves a parameter to another
// element or drops it. A parameter taken by the element that ends at its
// row is not read again by the element that starts there.
void Settle(TVtElements& rows, std::vector<TRowRounding>& rounding, std::size_t j) {
    TVtElement& e = rows[j];
    const TVtElement& next = rows[j + 1];
    const TRowRounding &re = rounding[j], &rn = rounding[j + 1];
    const double L = next.dChainage - e.dChainage;
    const double H = e.dHeight;
    const double dOwnRadius = re.bParameterTaken ? 0.0 : e.dRadius;
    // a: the parameter on the row where the curve starts; b: on the row where
    // it ends; c: a straight grade given on the row where it ends.
    const double readings[3][2] = {{e.dGrade, dOwnRadius}, {e.dGrade, next.dRadius}, {next.dGrade, 0.0}};
    const double roundings[3][2] = {{re.g, re.R}, {re.g, rn.R}, {rn.g, 0.0}};
    std::size_t best = 0;
    double dBest = 0.0;
    bool bWithin = false;
    for (std::size_t r = 0; r < 3; ++r) {
        const double g = readings[r][0], R = readings[r][1];
        const double err = std::fabs(PredictedHeight(H, g, R, L) - next.dHeight);
        // Both heights, the grade over L, L through the slope at its end, and
        // the parameter through L^2 / 2R.
        const double dSlope = std::fabs(g) + (R != 0.0 ? std::fabs(L / R) : 0.0);
        const double dParameter = R != 0.0 ? L * L / (2.0 * R * R) * roundings[r][1] : 0.0;
        const double dRounding = re.h + rn.h + roundings[r][0] * std::fabs(L) + (re.c + rn.c) * dSlope + dParameter;
        const bool bFits = err <= TextRows::Allowance(dRounding);
        if (r == 0 || (bFits && !bWithin) || (bFits == bWithin && !bWithin && err < dBest)) {
            best = r;
            dBest = err;
            bWithin = bFits;
        }
    }
    e.dRadius = readings[best][1];
    e.dLength = L;
    if (best == 1 && next.dRadius != 0.0) rounding[j + 1].bParameterTaken = true;
    if (e.dRadius != 0.0) {
        // A curve leaves with the grade the element before ends with. A
        // grade line's grade comes from two rounded heights, which over a
        // short line is far less sure than the grade printed on the curve's
        // row: where the two agree to that rounding, the printed one is kept.
        if (j > 1) {
            const TVtElement& prev = rows[j - 1];
            if (prev.dRadius != 0.0) {
                e.dGrade = prev.dGrade + Checked::Div(prev.dLength, prev.dRadius);
            } else {
                const double dLineRounding = prev.dLength > 0.0
                                                 ? (rounding[j - 1].h + rounding[j].h +
                                                    (rounding[j - 1].c + rounding[j].c) * std::fabs(prev.dGrade)) /
                                                       prev.dLength
                                                 : HUGE_VAL;
                const double dPrinted = readings[best][0];
                const double dPrintedRounding = best == 2 ? rn.g : re.g;
                e.dGrade = std::fabs(dPrinted - prev.dGrade) <= TextRows::Allowance(dLineRounding + dPrintedRounding)
                               ? dPrinted
                               : prev.dGrade;
            }
        }
    } else {
        e.dGrade = Checked::Div(next.dHeight - e.dHeight, L);
    }
}

}  // namespace

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        TVtElements rows(1);  // 1-based, as the result
        std::vector<TRowRounding> rounding(1);
        Detail::ForEachRow(sPath, KindOfLine, [&rows, &rounding, &sPath](const Detail::TFields& f, std::size_t nLine) {
            // Fewer filled cells than a row holds: a row short of its values
            // (before the first row, a table of another kind).
            if (Detail::FilledWidth(f) < kNumberFields)
                TextRows::RaiseRowShape(sPath, nLine, "vertex", Detail::FilledWidth(f), "5 or 6", rows.size() > 1);
            // Cells keep their place: the ground height and the
            // difference may be empty; a sixth cell, empty or not, is
            // the parameter's.
            for (const auto& k : kRowNumbers)
                if (k.nIndex < f.size() && !IsRowNumber(f[k.nIndex], k.nIndex))
                    TextRows::RaiseBadElementField(sPath, nLine, k.sName, f[k.nIndex]);
            TVtElement row;
            row.dChainage = Detail::FieldChainage(f[0]);
            row.dHeight = FieldNumber(f[2]);
            row.dGrade = FieldNumber(f[4]) / 100.0;
            row.dRadius = f.size() > 5 ? FieldNumber(f[5]) : 0.0;
            row.dLength = kLastLength;
            // A falling chainage would make an element of negative length.
            if (rows.size() > 1 && row.dChainage < rows.back().dChainage)
                Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the chainage " +
                                                 ST::DblToStr(row.dChainage, 3) + " lies before the chainage " +
                                                 ST::DblToStr(rows.back().dChainage, 3) +
                                                 " of the row before: the profile cannot be read.");
            if (rows.size() > 1 && row.dChainage == rows.back().dChainage) {
                const TVtElement& before = rows.back();
                ProfileSteps::RefuseStep("Line " + std::to_string(nLine), before.dChainage, before.dHeight,
                                         row.dChainage, row.dHeight);
                // The row written twice adds nothing; one whose grade or
                // parameter differs at the chainage would lose one of them.
                // The row before is still as read: Settle changes only rows
                // that have a row after them.
                if (row.dGrade != before.dGrade || row.dRadius != before.dRadius)
                    Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the row at the chainage " +
                                                     ST::DblToStr(row.dChainage, 3) +
                                                     " differs from the row before at that chainage: the profile "
                                                     "cannot be read.");
                API::LogMsg("ImportVtAligment: line " + std::to_string(nLine) +
                            " repeats the row before and is passed over");
                return;
            }
            row.nNumber = static_cast<int32_t>(rows.size());
            rows.push_back(row);
            rounding.push_back({TextRows::PrintedRounding(f[0]), TextRows::PrintedRounding(f[2]),
                                TextRows::PrintedRounding(f[4]) / 100.0,
                                f.size() > 5 ? TextRows::PrintedRounding(f[5]) : 0.0});
            if (rows.size() > 2) Settle(rows, rounding, rows.size() - 2);
        });
        if (rows.size() == 1) {
            API::LogMsg("ImportVtAligment: no row of numbers in " + sPath);
            return false;
        }
        vt = std::move(rows);
        return true;
    });
}

}  // namespace Ivrel::Entry
