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

// Every line of fewer than seven fields but a page line (a title, a
// caption, a page header or footer) is a vertex row: one that lacks a field
// (an empty cell), or whose number field does not read, refuses the file
// when read. Lines of seven fields or more are another table's.
bool IsVertexRow(const Detail::TFields& f) { return f.size() < kMaxFields && !TextRows::IsPageLine(f); }

// Settles element j (from row j to row j + 1) once row j + 1 is known.
void Settle(TVtElements& rows, std::size_t j) {
    TVtElement& e = rows[j];
    const TVtElement& next = rows[j + 1];
    const double L = next.dChainage - e.dChainage;
    const double H = e.dHeight;
    // a: the parameter on the row where the curve starts; b: on the row where
    // it ends; c: a straight grade given on the row where it ends.
    const double readings[3][2] = {{e.dGrade, e.dRadius}, {e.dGrade, next.dRadius}, {next.dGrade, 0.0}};
    std::size_t best = 0;
    double dBest = 0.0;
    for (std::size_t r = 0; r < 3; ++r) {
        const double err = std::fabs(PredictedHeight(H, readings[r][0], readings[r][1], L) - next.dHeight);
        if (r == 0 || err < dBest) {
            best = r;
            dBest = err;
        }
    }
    e.dRadius = readings[best][1];
    e.dLength = L;
    if (e.dRadius != 0.0) {
        // A curve leaves with the grade the element before ends with.
        if (j > 1) {
            const TVtElement& prev = rows[j - 1];
            e.dGrade = prev.dRadius != 0.0 ? prev.dGrade + Checked::Div(prev.dLength, prev.dRadius) : prev.dGrade;
        }
    } else {
        e.dGrade = Checked::Div(next.dHeight - e.dHeight, L);
    }
}

}  // namespace

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        TVtElements rows(1);  // 1-based, as the result
        Detail::ForEachRow(
            sPath, kMaxFields, IsVertexRow, [&rows, &sPath](const Detail::TFields& f, std::size_t nLine) {
                if (f.size() < kNumberFields)
                    TextRows::RaiseRowShape(sPath, nLine, "vertex", f.size(), "5 or 6", rows.size() > 1);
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
                    // The point given again adds no element: the element
                    // before keeps the grade that the next row gives it.
                    API::LogMsg("ImportVtAligment: line " + std::to_string(nLine) + " repeats the chainage " +
                                ST::DblToStr(row.dChainage, 3) + " and is dropped");
                    return;
                }
                row.nNumber = static_cast<int32_t>(rows.size());
                rows.push_back(row);
                if (rows.size() > 2) Settle(rows, rows.size() - 2);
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
