// Ordex's cross-section listing.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CovertData.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/RowFaults.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/ordex/Entry.h"

namespace Ordex::Entry {

namespace {

// The section being read: its station and its points (1-based).
struct TSection {
    double dChainage = 0.0;
    std::vector<TCrSourcePoint> points = std::vector<TCrSourcePoint>(1);
};

void Flush(TCrossSections& cr, TSection& sec) {
    const std::vector<TCrSourcePoint> none(1);
    std::vector<TCrFixedLayer> layers(5);
    layers[1] = {"T", 0};
    layers[2] = {"C", 0};
    layers[3] = {"S", 0};
    layers[4] = {"R", UBound(sec.points)};
    CovertData::AddCrSection4Layers(cr, sec.dChainage, layers, none, none, none, sec.points);
    sec.points.assign(1, TCrSourcePoint{});
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string WithPoint(std::string s) {
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// A value reads whole, "," or "." its decimal point ("1,100.000" is no
// number); a station also as kilometres "+" metres ("1+250,5").
bool ReadsWhole(std::string_view sText, bool bStation) {
    if (bStation) return TextRows::IsWholeChainage(WithPoint(std::string(sText)));
    double d = 0.0;
    return TextRows::WholeFieldNumberCommaOrDot(sText, d);
}

}  // namespace

void ReadCrSections(TCrossSections& cr, const std::string& sPath) {
    cr.Sections.clear();
    cr.LayerDefs.assign(4, TCrLayerDef{});
    for (int i = 0; i < 4; ++i) cr.LayerDefs[static_cast<size_t>(i)].sName = CovertData::kFixedLayerNames[i];

    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    TSection sec;
    std::string sLine;
    std::vector<ST::TToken> tokens;
    SkippedLines::TSkipped skipped;
    bool bHeaded = false;      // the current section has a station line (not the points before the first)
    int nHeaded = 0;           // sections with a station line read
    bool bAnySection = false;  // read, with its station:
    double dLastChainage = 0.0;
    bool bPlusStations = false;  // a station printed as "0+020" read
    // A rule standing alone ("-------", "*******") is passed over unless a
    // point follows it: then it stands where a station does, one that
    // overflowed its print width or had no value.
    std::size_t nMark = 0;
    std::string sMark;
    const TextRows::TRowForm form{{}, {}, 1};
    while (reader.ReadLine(sLine)) {
        // A form feed starts a page: it parts words as a blank does.
        std::replace(sLine.begin(), sLine.end(), '\f', ' ');
        if (TextRows::IsBlankLine(sLine)) continue;
        int nCount = 2;
        ST::SplitTokens(sLine, " ", nCount, tokens, true);
        const int nUsed = nCount < 2 ? nCount : 2;
        const std::vector<std::string> words = TextRows::SplitWords(sLine);
        if (words.size() == 1 && TextRows::IsValueMark(words[0])) {
            if (nMark != 0) skipped.Add(nMark);
            nMark = reader.LineNumber();
            sMark = words[0];
            continue;
        }
        if (nMark != 0) {
            if (nUsed >= 2 && TextRows::LineKindOf(sLine, form) == TextRows::ELine::Row)
                TextRows::RaiseBadShapedField(sPath, nMark, "station", sMark, nHeaded >= 2);
            skipped.Add(nMark);
            nMark = 0;
        }
        // A caption, a page header or footer is known by its own shape; any
        // other line is a station or a point, and a value of it that is not
        // a number refuses the file (while the lines may be another file's:
        // as not valid).
        if (nUsed < 1 || TextRows::LineKindOf(sLine, form) != TextRows::ELine::Row) {
            skipped.Add(reader.LineNumber());
            continue;
        }
        // Where the stations are printed as kilometres "+" metres, a bare
        // whole number standing alone is a page count, no station.
        if (nUsed == 1 && bPlusStations && IsDigits(tokens[1].sText)) {
            skipped.Add(reader.LineNumber());
            continue;
        }
        // There any other number standing alone is no station: a point
        // whose height was left out.
        if (nUsed == 1 && bPlusStations && tokens[1].sText.find('+') == std::string::npos)
            TextRows::RaiseRowShape(sPath, reader.LineNumber(), "point", 1, "2", nHeaded >= 2);
        for (int k = 1; k <= nUsed; ++k)
            if (!ReadsWhole(tokens[static_cast<size_t>(k)].sText, nUsed == 1))
                TextRows::RaiseBadShapedField(sPath, reader.LineNumber(),
                                              nUsed == 1 ? "station" : (k == 1 ? "offset" : "height"),
                                              tokens[static_cast<size_t>(k)].sText, nHeaded >= 2);
        if (nUsed == 1) {
            const double dPending = sec.dChainage;
            const bool bPending = bHeaded && UBound(sec.points) < 1;
            if (UBound(sec.points) >= 1) {
                if (bHeaded) ++nHeaded;
                dLastChainage = sec.dChainage;
                bAnySection = true;
                Flush(cr, sec);
            }
            if (tokens[1].sText.find('+') != std::string::npos) bPlusStations = true;
            std::string sStation = WithPoint(tokens[1].sText);
            sec.dChainage = ST::ParseChainage(sStation);
            // A station line at or before a station with no point yet is a
            // point short of its height (an offset alone), never a station.
            if (bPending && sec.dChainage <= dPending)
                TextRows::RaiseRowFault(sPath,
                                        "Line " + std::to_string(reader.LineNumber()) + ": the station " +
                                            tokens[1].sText + " does not lie beyond the station before.",
                                        nHeaded >= 2);
            bHeaded = true;
            // Sections run along the alignment, one a station (the points before
            // the first station too, at 0). Until two sections under a station
            // have been read the lines may be another file's.
            if (bAnySection && sec.dChainage <= dLastChainage)
                TextRows::RaiseRowFault(sPath,
                                        "Line " + std::to_string(reader.LineNumber()) + ": the station " +
                                            tokens[1].sText + " does not lie beyond the section before.",
                                        nHeaded >= 2);
        } else {
            TCrSourcePoint pt;
            pt.dOffset = TextRows::PlainNumberCommaOrDot(tokens[1].sText);
            pt.dHeight = TextRows::PlainNumberCommaOrDot(tokens[2].sText);
            // A section's points run across it: one whose offset goes back
            // stands out of its place (a point of another section moved in).
            if (UBound(sec.points) >= 1 && pt.dOffset < sec.points.back().dOffset)
                TextRows::RaiseRowFault(sPath,
                                        "Line " + std::to_string(reader.LineNumber()) + ": the offset " +
                                            tokens[1].sText + " lies before the offset " +
                                            ST::DblToStr(sec.points.back().dOffset, 3) + " of the point before.",
                                        nHeaded >= 2);
            sec.points.push_back(pt);
        }
    }
    if (nMark != 0) skipped.Add(nMark);
    TextRows::RaiseIfReadFailed(reader);
    if (UBound(sec.points) >= 1) Flush(cr, sec);

    skipped.Log(sPath, "neither a station nor a point");
}

}  // namespace Ordex::Entry
