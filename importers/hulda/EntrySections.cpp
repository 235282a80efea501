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

// What the line after a mark is. Its first word is not read (a number, a
// label "P1"); its second is the station. A line that gives no station
// (a word alone, its station left out) refuses the file; one whose second
// word is no value (a caption, "station km"), a page count after a word
// ("Page 2 of 5") or a date line waits for the station line after it.
enum class EStationLine { Skip, Station };
EStationLine StationLineKind(const std::string& sLine, const std::vector<std::string>& words, const std::string& sPath,
                             std::size_t nLine) {
    if (TextRows::IsBlankLine(sLine)) return EStationLine::Skip;
    if (words.size() < 2)
        TextRows::RaiseBadElementValue(sPath, nLine, "station line", TextRows::TrimBlanks(sLine),
                                       "gives no station (the line after a section mark holds it in its second word)");
    const std::vector<std::string_view> rest(words.begin() + 1, words.end());
    if ((rest.size() > 1 && TextRows::IsPageCount(rest)) || TextRows::IsDateOrTime(words[0]) ||
        !TextRows::StartsAsValue(words[1]))
        return EStationLine::Skip;
    return EStationLine::Station;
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
    std::size_t nStationLine = 0;
    std::vector<std::string> stationWords;  // of the station line just read
    SkippedLines::TSkippedFor skipped;
    while (reader.ReadLine(sLine)) {
        bAnyText = bAnyText || !TextRows::IsBlankLine(sLine);
        const std::size_t nLine = reader.LineNumber();
        // The mark, blanks around it aside: a mark taken for a lone word
        // would make its station line a point of the section before.
        if (TextRows::TrimBlanks(sLine) == "*") {
            bAnyMark = true;
            CleanSection(cr, bOpen);
            bOpen = false;
            bStationAwaited = true;
            continue;
        }
        // Words are separated by blanks only.
        const std::vector<std::string> words = TextRows::SplitWords(sLine, " ");
        if (bStationAwaited) {
            // The line after a mark is its station line, whatever its first word.
            if (StationLineKind(sLine, words, sPath, nLine) == EStationLine::Skip) {
                if (!TextRows::IsBlankLine(sLine)) skipped.Add(nLine, "a caption, page header or footer");
                continue;
            }
            if (!Number(words[1], dStation)) TextRows::RaiseBadShapedField(sPath, nLine, "station", words[1], bAnyMark);
            bStationAwaited = false;
            nStationLine = nLine;
            stationWords = words;
            continue;
        }
        // The kit's one question: a caption, a page header or footer, a page
        // count is passed over; any other line is a point, and a value of it
        // that does not read refuses the file (before the first mark: a file
        // of another kind).
        if (TextRows::LineKindOf(sLine, kForm) != TextRows::ELine::Row) {
            if (!TextRows::IsBlankLine(sLine))
                skipped.Add(nLine, words.size() < 2 ? "a single word is neither a mark, a station nor a point"
                                                    : "a caption, page header or footer");
            continue;
        }
        if (words.size() < 2) TextRows::RaiseRowShape(sPath, nLine, "point", words.size(), "two", bAnyMark);
        // The station line written again: nothing of it is a point.
        if (!bOpen && nStationLine != 0 && words == stationWords) {
            skipped.Add(nLine, "the station line written again");
            continue;
        }
        TCrPoint pt;
        if (!Number(words[0], pt.dOffset)) TextRows::RaiseBadShapedField(sPath, nLine, "offset", words[0], bAnyMark);
        if (!Number(words[1], pt.dHeight)) TextRows::RaiseBadShapedField(sPath, nLine, "height", words[1], bAnyMark);
        if (!bOpen) {
            // Sections follow one another along the road: one at or behind
            // the station of the section before would be written out of place.
            if (!cr.Sections.empty() && dStation <= cr.Sections.back().dChainage)
                Err::Raise(Err::kOwnMessage,
                           "Line " + std::to_string(nStationLine) + ": the section at station " +
                               ST::DblToStr(dStation, 3) +
                               (dStation == cr.Sections.back().dChainage ? " stands at the station "
                                                                         : " lies behind the station ") +
                               ST::DblToStr(cr.Sections.back().dChainage, 3) +
                               " of the section before it: the cross sections cannot be read.");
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
