// Sendo's plan listing: rows of eight values, "CLOT." rows being clothoids
// whose start radius follows from the turn to the next row.
#include <cmath>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/ErrNumbers.h"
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

// A number and a type word begin an element row; with a listed kind word a
// row of another count of values has lost or gained one, and is refused.
// Page lines are known by their own shape; a line that starts with two
// numbers is no row of this listing.
bool IsElementRow(const std::string& sLine, const std::vector<ST::TToken>& tokens, int nValues) {
    if (nValues < 2 || TextRows::IsPageLine(sLine) || TextRows::HasOnlyNumberCharacters(tokens[2].sText)) return false;
    return IsKindWord(tokens[2].sText) || nValues == 8;
}

}  // namespace

bool ReadPlan(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    SkippedLines::TSkipped skipped;
    bool bText = false;
    std::vector<TPlanRow> rows;
    std::vector<ST::TToken> tokens;
    std::string sLine;
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bText = true;
        // An element row is its number, its type word and six values; other
        // lines (captions, page headers and footers such as "2 / 5", the
        // closing "FIN" line) are passed over.
        const int nValues = Detail::SplitValues(sLine, 10, tokens);
        if (!IsElementRow(sLine, tokens, nValues)) {
            skipped.Add(reader.LineNumber());
            continue;
        }
        if (nValues != 8)
            TextRows::RaiseBadElementValue(sPath, reader.LineNumber(), "element row", sLine,
                                           "does not hold eight values");
        double v[9] = {};
        // Before the first element only a listed kind word shows the row to
        // be one of this listing; without one the file is of another kind.
        const bool bShown = !rows.empty() || IsKindWord(tokens[2].sText);
        for (int k = 3; k <= 8; ++k)
            if (!Detail::NumberAt(tokens, k, v[k]))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), kPlanFields[k], tokens[k].sText, bShown);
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
