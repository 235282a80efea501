// Sendo's plan listing: rows of eight values, "CLOT." rows being clothoids
// whose start radius follows from the turn to the next row.
#include <cmath>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/sendo/Entry.h"
#include "importers/sendo/SalLines.h"

namespace Sendo::Entry {

namespace {

// What values 3 to 8 of an element row hold, for the report of a bad one.
constexpr const char* kPlanFields[9] = {"",  "",  "",        "start chainage",     "length",
                                        "X", "Y", "azimuth", "radius or parameter"};

struct TPlanRow {
    bool bClothoid = false;
    double dStation = 0.0;
    double dLength = 0.0;
    double dX = 0.0;
    double dY = 0.0;
    double dAzimuth = 0.0;  // radians
    double dRadius = 0.0;   // a clothoid row: the radius of the row before
    double dA = 0.0;        // as read
};

bool IsKindWord(const std::string& s) { return s == "RECTA" || s == "CURVA" || s == "CLOT."; }

}  // namespace

bool ReadPlan(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    SkippedLines::TSkipped skipped;
    bool bText = false;
    std::vector<TPlanRow> rows;
    std::size_t nFinLine = 0;  // the line of FIN, once met
    std::vector<ST::TToken> tokens;
    std::string sLine;
    // A row is its number, its type word and six values: one that starts
    // with a number or a listed type word, or holds six values after its
    // first two words, is a row. Captions, page lines and the closing FIN
    // line are passed over.
    const TextRows::TRowForm form{
        .kinds = {"RECTA", "CURVA", "CLOT."}, .unused = {"FIN"}, .nWords = 8, .nShapeFrom = 3};
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bText = true;
        const TextRows::ELine kind = TextRows::LineKindOf(sLine, form);
        if (kind != TextRows::ELine::Row) {
            // The FIN line closes the listing.
            if (kind == TextRows::ELine::Unused) nFinLine = reader.LineNumber();
            skipped.Add(reader.LineNumber());
            continue;
        }
        const int nValues = Detail::SplitValues(sLine, 10, tokens);
        // Before the first element only a listed kind word shows the row to
        // be one of this listing; without one the file is of another kind.
        const bool bShown =
            !rows.empty() || IsKindWord(tokens[1].sText) || (nValues >= 2 && IsKindWord(tokens[2].sText));
        if (nValues != 8) {
            if (!bShown)
                TextRows::RaiseRowShape(sPath, reader.LineNumber(), "element", static_cast<std::size_t>(nValues),
                                        "eight", false);
            TextRows::RaiseBadElementValue(sPath, reader.LineNumber(), "element row", sLine,
                                           "does not hold eight values");
        }
        // A value where the type word belongs: the row lost its number or its word.
        if (TextRows::StartsAsValue(tokens[2].sText))
            TextRows::RaiseRowFault(sPath,
                                    "Line " + std::to_string(reader.LineNumber()) + ": '" + tokens[2].sText +
                                        "' stands where the element's type word belongs.",
                                    bShown);
        double v[9] = {};
        for (int k = 3; k <= 8; ++k)
            if (!Detail::NumberAt(tokens, k, v[k]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), kPlanFields[k], tokens[k].sText, bShown);
        // A row below the FIN line stands out of its place: passed over it
        // would leave the plan short.
        if (nFinLine != 0)
            TextRows::RaiseRowFault(sPath,
                                    "Line " + std::to_string(reader.LineNumber()) +
                                        ": an element row after the FIN line " + std::to_string(nFinLine) + ".",
                                    bShown);
        TPlanRow row;
        row.bClothoid = tokens[2].sText == "CLOT.";
        row.dStation = v[3];
        row.dLength = v[4];
        row.dX = v[5];
        row.dY = v[6];
        row.dAzimuth = v[7] * GM::kGonToRad;
        if (row.bClothoid) {
            row.dA = v[8];
            row.dRadius = rows.empty() ? 0.0 : rows.back().dRadius;
        } else {
            row.dRadius = v[8];
        }
        if (!rows.empty()) {
            const TPlanRow& before = rows.back();
            // A row written twice adds nothing (its number aside, which is not read).
            if (row.bClothoid == before.bClothoid && row.dStation == before.dStation && row.dLength == before.dLength &&
                row.dX == before.dX && row.dY == before.dY && row.dAzimuth == before.dAzimuth &&
                row.dRadius == before.dRadius && row.dA == before.dA) {
                API::LogMsg(ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                            ": repeats the row before and is passed over");
                continue;
            }
            // Elements follow one another: one starting before the one before,
            // or at its start when that one has some length, would overlap it.
            if (row.dStation < before.dStation || (row.dStation == before.dStation && before.dLength != 0.0))
                TextRows::RaiseRowFault(sPath,
                                        "Line " + std::to_string(reader.LineNumber()) + ": the element starts at " +
                                            ST::DblToStr(row.dStation, 3) + ", not beyond the start " +
                                            ST::DblToStr(before.dStation, 3) + " of the element before it.",
                                        true);
        }
        rows.push_back(row);
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, "not an element row");

    hz.reserve(rows.size() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPlanRow& row = rows[i];
        THzElement el;
        el.nNumber = static_cast<int32_t>(i + 1);
        el.dStartChainage = row.dStation;
        el.dLength = row.dLength;
        el.dStartX = row.dX;
        el.dStartY = row.dY;
        el.dStartAzimuth = row.dAzimuth;
        el.dA = std::fabs(row.dA);
        el.dRadius = row.dRadius;
        // The start radius of a clothoid: the radius before it, or infinite,
        // whichever the turn to the next row fits; after an arc turning its
        // way its length decides where that turn cannot (a short egg). A last
        // clothoid has no next row and keeps the radius before it.
        if (row.bClothoid && i + 1 < rows.size())
            el.dRadius = Alg::SolveSpiralStartRadius(row.dAzimuth, rows[i + 1].dAzimuth, row.dRadius,
                                                     rows[i + 1].dRadius, row.dA, row.dLength);
        hz.push_back(el);
    }
    return bText;
}

}  // namespace Sendo::Entry
