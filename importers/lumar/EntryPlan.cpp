// EJE file: the horizontal axis as one row per element start.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/ElementChord.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TransitionLength.h"
#include "importers/common/TextRows.h"
#include "importers/lumar/Entry.h"

namespace Lumar::Entry {

namespace {

struct TEjeRow {
    double dChainage = 0, dX = 0, dY = 0, dAzimuth = 0, dA = 0, dRadius = 0;
    double e[6] = {};  // half a unit of each word's last printed digit, in the words' order
};

TextRows::TPrintedStation Station(const TEjeRow& r) { return {{r.dChainage, r.e[0]}, {r.dX, r.e[1]}, {r.dY, r.e[2]}}; }

// A straight runs from its point in its azimuth: the next point lies on
// that line, ahead (rounded points allowed for).
std::string StraightFault(const TEjeRow& a, const TEjeRow& b) {
    const double dx = b.dX - a.dX, dy = b.dY - a.dY;
    const double dAhead = dx * std::sin(a.dAzimuth) + dy * std::cos(a.dAzimuth);
    const double dAside = dx * std::cos(a.dAzimuth) - dy * std::sin(a.dAzimuth);
    // The points may be off by their rounding, the azimuth turns the line by its own.
    const double dRounding = TextRows::ChordRounding(Station(a), Station(b)) + dAhead * a.e[3] * GM::kGonToRad;
    const double dFloor = CommonEntry::kChordTolerance + 1e-5 * dAhead;
    if (dAhead > 0.0 && std::fabs(dAside) <= std::max(dFloor, TextRows::Allowance(dRounding))) return {};
    return "the point lies " + ST::DblToStr(std::fabs(dAside), 3) +
           " aside of the straight before it, which runs in its azimuth.";
}

}  // namespace

bool ReadEje(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    hz.reserve(TextRows::RowCapacity(sPath, 12));  // six words and a line end
    std::string sLine;
    bool bAnyLine = false, bAnyRow = false;
    TEjeRow prev;
    double dPrevRadius = 0.0;  // radius of the row before the one that starts the element
    double dPrevRadiusRounding = 0.0;
    SkippedLines::TSkipped notRows, repeats;
    double prevValues[6] = {};  // the row before, as read
    // Rows hold numbers only; a line whose first word is "*" is a comment.
    const TextRows::TRowForm form{.kinds = {}, .unused = {"*"}, .nWords = 6};
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bAnyLine = true;
        const TextRows::ELine eKind = TextRows::LineKindOf(sLine, form);
        if (eKind == TextRows::ELine::Unused) continue;
        // Captions, page headers and footers are known by their own shape.
        if (eKind == TextRows::ELine::Page) {
            notRows.Add(reader.LineNumber());
            continue;
        }
        const std::vector<std::string> w = Words(sLine);
        // A row short of a value lost it: the element would go with it.
        if (w.size() < 6) TextRows::RaiseRowShape(sPath, reader.LineNumber(), "axis", w.size(), "six", hz.size() >= 2);
        // Every word of a row reads whole: none is taken for 0, nor
        // "1,100.000" for 1. A seventh word and after are not read. A number
        // with text after it ("20,000" with a decimal comma) is how other
        // files print theirs: before an element it says another kind of file.
        static constexpr const char* kWords[6] = {"chainage", "X", "Y", "azimuth", "parameter", "radius"};
        double v[6];
        for (std::size_t i = 0; i < 6; ++i)
            if (!TextRows::WholeFieldNumber(w[i], v[i]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), kWords[i], w[i],
                                              TextRows::HasLeadingNumber(w[i]) ? hz.size() >= 2 : bAnyRow);
        TEjeRow row{v[0], v[1], v[2], v[3] * GM::kGonToRad, v[4], v[5]};
        for (std::size_t i = 0; i < 6; ++i) row.e[i] = TextRows::PrintedRounding(w[i]);
        // A row written twice adds nothing (words after the sixth are not read).
        if (bAnyRow && std::equal(v, v + 6, std::begin(prevValues))) {
            repeats.Add(reader.LineNumber());
            continue;
        }
        std::copy(v, v + 6, std::begin(prevValues));
        if (bAnyRow) {
            std::string sWhy;
            if (row.dChainage <= prev.dChainage)
                sWhy = "the chainage " + w[0] + " does not lie beyond the chainage " + ST::DblToStr(prev.dChainage, 3) +
                       " of the row before.";
            else
                sWhy = CommonEntry::ChordFault(Station(prev), Station(row));
            if (sWhy.empty() && prev.dA == 0.0 && prev.dRadius == 0.0) sWhy = StraightFault(prev, row);
            THzElement el;
            el.nNumber = static_cast<int32_t>(hz.size());
            el.dStartChainage = prev.dChainage;
            el.dStartX = prev.dX;
            el.dStartY = prev.dY;
            el.dStartAzimuth = prev.dAzimuth;
            el.dRadius = prev.dRadius;
            el.dA = std::fabs(prev.dA);
            el.dLength = row.dChainage - prev.dChainage;
            // A transition row names the radius at its end; its start radius
            // follows from the turn between the two rows, and after an arc
            // turning its way from its length too (a short egg's turn is
            // within the rounding of the printed parameter).
            if (prev.dA != 0.0)
                el.dRadius = Alg::SolveSpiralStartRadius(prev.dAzimuth, row.dAzimuth, dPrevRadius, prev.dRadius,
                                                         std::fabs(prev.dA), el.dLength);
            if (sWhy.empty() && prev.dA != 0.0) {
                // The transition runs from its start radius (the printed one
                // of the row before, or none) to the radius its row names.
                const double dStartRounding =
                    std::fabs(el.dRadius) == std::fabs(dPrevRadius) ? dPrevRadiusRounding : 0.0;
                sWhy = CommonEntry::TransitionFault(
                    {el.dA, prev.e[4]}, TextRows::CurvatureOf({el.dRadius, dStartRounding}),
                    TextRows::CurvatureOf({prev.dRadius, prev.e[5]}), {el.dLength, prev.e[0] + row.e[0]});
            }
            // Two first rows that make no element are rows of another kind of file.
            if (!sWhy.empty())
                TextRows::RaiseRowFault(sPath, "EJE line " + std::to_string(reader.LineNumber()) + ": " + sWhy,
                                        hz.size() >= 2);
            dPrevRadius = prev.dRadius;
            dPrevRadiusRounding = prev.e[5];
            hz.push_back(el);
        }
        prev = row;
        bAnyRow = true;
    }
    TextRows::RaiseIfReadFailed(reader);
    notRows.Log(sPath, "not a row");
    repeats.Log(sPath, "repeats the row before");
    if (bAnyLine && !bAnyRow) Err::Raise(Err::kNoValidFile, "The file holds no axis rows");
    if (hz.size() < 2) {
        hz.clear();
        return false;
    }
    return true;
}

}  // namespace Lumar::Entry
