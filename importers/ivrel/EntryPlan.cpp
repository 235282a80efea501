// The horizontal listing: one row per element (start chainage, X, Y, -,
// azimuth in gon, length, kind word, radius, clothoid parameter).
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/ivrel/Entry.h"
#include "importers/ivrel/EntryRows.h"

namespace Ivrel::Entry {

namespace {

constexpr std::size_t kMaxFields = 9;
constexpr std::size_t kNumberFields = 6;

struct TRow {
    THzElement el;
    double dAzimuth = 0.0;  // field 5 of the row, as read
};

TRow ReadRow(const std::vector<std::string>& f, std::size_t nLine) {
    const std::size_t n = f.size();
    if (n <= kNumberFields)
        Err::Raise(Err::kInvalidProcedureCall, "The row on line " + std::to_string(nLine) + " has no element kind");
    TRow row;
    row.el.dStartChainage = Detail::FieldChainage(f[0]);
    row.el.dStartX = FieldNumber(f[1]);
    row.el.dStartY = FieldNumber(f[2]);
    row.dAzimuth = FieldNumber(f[4]) * kGonToRad;
    row.el.dStartAzimuth = row.dAzimuth;
    row.el.dLength = FieldNumber(f[5]);
    const std::string& sWord = f[6];
    if (sWord == "Recta" || n == 7) return row;  // a straight
    row.el.dRadius = FieldNumber(f[7]);
    if (sWord == "Curva" || n == 8) return row;  // an arc
    row.el.dA = FieldNumber(f[8]);               // a clothoid
    return row;
}

bool IsStraight(const THzElement& el) { return el.dRadius == 0.0 && el.dA == 0.0; }

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex) {
    hz.assign(1, THzElement{});
    try {
        sName = ST::GetFileTitle(sPath);
        std::vector<TRow> rows;
        Detail::ForEachRow(
            sPath, "ImportHzAligment", kMaxFields,
            [](const Detail::TFields& f) { return Detail::LeadsWithNumbers(f, kNumberFields); },
            [&rows](const Detail::TFields& f, std::size_t nLine) { rows.push_back(ReadRow(f, nLine)); });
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
                    el.dRadius =
                        Alg::SolveSpiralStartRadius(rows[i].dAzimuth, rows[i + 1].dAzimuth, dPrev, dNext, el.dA);
                    // A listed transition never turns into a straight.
                    if (el.dRadius == 0.0)
                        el.dRadius = std::sin(rows[i + 1].dAzimuth - rows[i].dAzimuth) >= 0.0 ? INFINITE_RADIUS
                                                                                               : -INFINITE_RADIUS;
                }
            }
            hz.push_back(el);
        }
        return true;
    } catch (...) {
        API::ReportCurrentException("ImportHzAligment");
        return false;
    }
}

}  // namespace Ivrel::Entry
