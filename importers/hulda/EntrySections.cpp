// Hulda's GRD cross sections: "*" opens a section, the next line gives its
// station, the lines after it its points (offset and height).
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CCrSec.h"
#include "importers/common/EntryImporter.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/RowFaults.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "importers/hulda/Entry.h"
#include "importers/hulda/EntryRows.h"

namespace Hulda::Entry {

namespace {

// Station and point lines hold two values.
const TextRows::TRowForm kForm{{}, {}, 2};

bool Number(const std::string& sWord, double& d) { return TextRows::WholeFieldNumberCommaOrDot(sWord, d); }

// Drops repeated points of the section's one layer.
void CleanSection(TCrossSections& cr, bool bOpen) {
    if (bOpen && !cr.Sections.empty()) CCrSec::DeleteDuplicatedpoints(cr.Sections.back().Layers[0].Points);
}

bool ReadGrd(TCrossSections& cr, const std::string& sPath) {
    cr.LayerDefs.assign(1, TCrLayerDef{});
    cr.LayerDefs[0].sName = "Layer";
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);

    std::string sLine;
    bool bAnyText = false;
    bool bStationAwaited = false;
    bool bOpen = false;  // the last section still takes points
    bool bAnyMark = false;
    double dStation = 0.0;
    SkippedLines::TSkippedFor skipped;
    while (reader.ReadLine(sLine)) {
        bAnyText = bAnyText || !TextRows::IsBlankLine(sLine);
        if (sLine == "*") {
            bAnyMark = true;
            CleanSection(cr, bOpen);
            bOpen = false;
            bStationAwaited = true;
            continue;
        }
        // The kit's one question: a caption, a page header or footer, a page
        // count is passed over; any other line is a station or a point, and
        // a value of it that does not read refuses the file (before the
        // first mark: a file of another kind).
        // Words are separated by blanks only.
        const std::vector<std::string> words = TextRows::SplitWords(sLine, " ");
        if (TextRows::LineKindOf(sLine, kForm) != TextRows::ELine::Row) {
            if (!TextRows::IsBlankLine(sLine))
                skipped.Add(reader.LineNumber(), words.size() < 2
                                                     ? "a single word is neither a mark, a station nor a point"
                                                     : "a caption, page header or footer");
            continue;
        }
        if (words.size() < 2)
            TextRows::RaiseRowShape(sPath, reader.LineNumber(), bStationAwaited ? "station" : "point", words.size(),
                                    "two", bAnyMark);
        if (bStationAwaited) {
            if (!Number(words[1], dStation))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), "station", words[1], bAnyMark);
            bStationAwaited = false;
            continue;
        }
        TCrPoint pt;
        if (!Number(words[0], pt.dOffset))
            TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), "offset", words[0], bAnyMark);
        if (!Number(words[1], pt.dHeight))
            TextRows::RaiseBadShapedField(sPath, reader.LineNumber(), "height", words[1], bAnyMark);
        if (!bOpen) {
            TCrossSection section;
            section.dChainage = dStation;
            section.Layers.emplace_back();
            cr.Sections.push_back(std::move(section));
            bOpen = true;
        }
        cr.Sections.back().Layers[0].Points.push_back(std::move(pt));
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath);
    CleanSection(cr, bOpen);
    if (!bAnyText) return false;  // an empty file: no message
    // Sections open at "*" lines: lines of numbers without one are some
    // other file (a lone section before any mark is no road's sections).
    if (!bAnyMark) Detail::RaiseNotValid(sPath, "The GRD file holds no section mark");
    if (cr.Sections.empty()) Detail::RaiseNotValid(sPath, "The GRD file holds no cross-section point");
    CCrSec::NameFirstSections(cr);
    return true;
}

}  // namespace

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t /*nFilterIndex*/) {
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    return CommonEntry::Trapped("ImportCrAligment", [&] { return ReadGrd(cr, sPath); });
}

}  // namespace Hulda::Entry
