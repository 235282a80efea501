// Kelby's profile reader: element rows, grades sharpened from the heights,
// and the radii of the vertical curves.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/kelby/Entry.h"
#include "importers/kelby/EntryText.h"
#include "importers/common/EntryTrap.h"

namespace Kelby::Entry {

namespace {

constexpr double kCircularMark = -1.0;

// What words 2 to 6 of a row hold, for the report of a bad one.
constexpr const char* kProfileWords[6] = {"", "chainage", "height", "grade", "parameter", "radius"};

struct TVtRow {
    TVtElement el;
    int32_t nDecimals = 0;   // of the printed grade
    double dRounding = 0.0;  // half a unit of the printed height's last digit, and of the station's
    double dStationRounding = 0.0;
    std::size_t nLine = 0;
};

// Radius of the circular curve that turns grade g1 into g2 over the chord c:
// negative where the grade falls (a crest); 0 when the grades are equal.
double CircleRadiusFromGrades(double g1, double g2, double c) {
    const double delta = std::fabs(std::atan(g1) - std::atan(g2));
    if (delta == 0.0) return 0.0;
    const double r = Checked::Div(c, 2.0 * std::sin(delta / 2.0));
    return g2 < g1 ? -r : r;
}

[[noreturn]] void InvalidRow(const TVtElement& el) {
    Err::Raise(Err::kOwnMessage, AppModel().GetToken("E_KELBY_VT_ROW") + "\r\n" + ST::DblToStr(el.dChainage, 3));
}

}  // namespace

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        std::vector<TVtRow> rows(1);  // 1-based
        Platform::LineReader reader;
        TextRows::OpenOrRaise(reader, sPath);
        std::string sLine;
        SkippedLines::TSkipped notRows;
        TextRows::TDecimalMark decimals;
        // A line of a kind word, or of a row's shape under another word, is a row.
        const TextRows::TRowForm form{.kinds = {"PAR", "LIN", "CIR"}, .unused = {}, .nWords = 5, .nShapeFrom = 2};
        while (reader.ReadLine(sLine)) {
            if (Detail::IsComment(sLine, "{*")) continue;
            if (TextRows::LineKindOf(sLine, form) != TextRows::ELine::Row) {
                notRows.Add(reader.LineNumber());
                continue;
            }
            std::vector<std::string> w = Detail::Words(sLine);
            const std::size_t nLine = reader.LineNumber();
            // The kind word as the format writes it: a spoilt or unknown one
            // leaves no kind to read the row by.
            const bool bKind = w[0] == "PAR" || w[0] == "LIN" || w[0] == "CIR";
            if (!bKind && w.size() >= 5)
                Err::Raise(Err::kNoValidFile, "Line " + std::to_string(nLine) + ": unknown row kind '" + w[0] + "'");
            // A row that lost a value is a row all the same: its vertex would go with it.
            if (w.size() < 5)
                TextRows::RaiseRowShape(sPath, nLine, bKind ? w[0] : "profile", w.size(), "five",
                                        bKind || rows.size() > 1);
            const bool bCir = w[0] == "CIR";
            Detail::ReadDecimals(w, bCir ? 6 : w[0] == "PAR" ? 5 : 4, decimals, sPath, nLine);
            TVtRow row;
            row.el.nNumber = static_cast<int32_t>(rows.size());
            if (!Detail::Station(w[1], row.el.dChainage))
                TextRows::RaiseBadElementField(sPath, nLine, kProfileWords[1], w[1]);
            row.el.dHeight = Detail::NumberOrRaise(sPath, nLine, kProfileWords[2], w[2]);
            row.el.dGrade = Detail::NumberOrRaise(sPath, nLine, kProfileWords[3], w[3]);
            row.nDecimals = CountDecimals(w[3]);
            row.dRounding = 0.5 * std::pow(10.0, -CountDecimals(w[2]));
            row.dStationRounding = 0.5 * std::pow(10.0, -CountDecimals(w[1]));
            row.nLine = nLine;
            // A grade line's fifth word and what follows it are not read.
            if (w[0] == "PAR") {
                row.el.dRadius = Detail::NumberOrRaise(sPath, nLine, kProfileWords[4], w[4]);
            } else if (bCir) {
                row.el.dRadius =
                    w.size() >= 6 ? -Detail::NumberOrRaise(sPath, nLine, kProfileWords[5], w[5]) : NO_VALUE;
                row.el.dLength = kCircularMark;
            }
            rows.push_back(row);
        }
        TextRows::RaiseIfReadFailed(reader);
        notRows.Log(sPath, "not a row");
        reader.Close();
        const std::size_t n = rows.size() - 1;
        if (n == 0) return false;
        auto el = [&](std::size_t i) -> TVtElement& { return rows[i].el; };

        // Lengths to the next row; grades of grade lines from the heights
        // where they are surer than the printed grade: their rounding over
        // the line's length below the printed grade's.
        for (std::size_t i = 1; i < n; ++i) {
            const double dRun = el(i + 1).dChainage - el(i).dChainage;
            if (dRun < 0.0)
                Err::Raise(Err::kOwnMessage, AppModel().GetToken("E_KELBY_VT_ORDER") + "\r\n" +
                                                 ST::DblToStr(el(i).dChainage, 3) + " > " +
                                                 ST::DblToStr(el(i + 1).dChainage, 3));
            ProfileSteps::RefuseStep("Line " + std::to_string(rows[i + 1].nLine), el(i).dChainage, el(i).dHeight,
                                     el(i + 1).dChainage, el(i + 1).dHeight);
            // A circular row of radius 0 is no curve: a grade line, which
            // never has a negative length.
            el(i).dLength = el(i).dLength == kCircularMark && el(i).dRadius != 0.0 ? -dRun : dRun;
            if (el(i).dRadius != 0.0) continue;
            const double l = el(i).dLength;
            const double dRise = el(i + 1).dHeight - el(i).dHeight;
            const double dFromHeights =
                (rows[i].dRounding + rows[i + 1].dRounding +
                 (rows[i].dStationRounding + rows[i + 1].dStationRounding) * std::fabs(el(i).dGrade)) /
                l;
            if (l != 0.0 && dFromHeights < 0.5 * std::pow(10.0, -rows[i].nDecimals) && dRise != 0.0)
                el(i).dGrade = dRise / l;
            else if (l == 0.0)
                el(i).dGrade = 0.0;
        }
        // Curves: the start grade is the end grade of the grade line before;
        // a parabola's parameter comes from its end height, a circular
        // curve without radius gets one from its chord and grades.
        for (std::size_t i = 1; i < n; ++i) {
            TVtElement& e = el(i);
            if (e.dRadius == 0.0) continue;
            // A grade line of no length (touching curves) has no grade of its
            // own to hand on: the curve keeps its printed one.
            if (i > 1 && el(i - 1).dRadius == 0.0 && el(i - 1).dLength != 0.0) e.dGrade = el(i - 1).dGrade;
            const TVtElement& next = el(i + 1);
            if (e.dLength > 0.0) {
                const double hv = e.dHeight + e.dGrade * e.dLength / 2.0;
                const double g2 = (next.dHeight - hv) / (e.dLength / 2.0);
                e.dRadius = g2 == e.dGrade ? 0.0 : Checked::Div(e.dLength, g2 - e.dGrade);
            } else if (e.dLength < 0.0 && e.dRadius == NO_VALUE) {
                const double c = std::hypot(e.dLength, next.dHeight - e.dHeight);
                e.dRadius = CircleRadiusFromGrades(e.dGrade, next.dGrade, c);
                if (e.dRadius == 0.0) e.dLength = -e.dLength;  // equal grades: a grade line
            }
            if (e.dRadius == NO_VALUE) InvalidRow(e);
        }
        // The last row closes the profile: a point, no curve.
        el(n).dLength = 0.0;
        el(n).dRadius = 0.0;
        for (std::size_t i = 1; i <= n; ++i) vt.push_back(el(i));
        return true;
    });
}

}  // namespace Kelby::Entry
