// TIT file: records of two lines in 11-character fields.
#include <cmath>

#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "importers/common/HzClosing.h"
#include "importers/common/RowFaults.h"
#include "importers/common/RowOrder.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/mavro/Entry.h"

namespace Mavro::Entry {

namespace {

// Field k (1-based, 11 characters from column 3) of a record line, read
// whole (CheckFields has refused one that does not read).
double Field(const std::string& sLine, int k) {
    double d = 0.0;
    TextRows::WholeFieldNumber(TextRows::Columns(sLine, 3 + 11 * (k - 1), 11), d);
    return d;
}

// The five fields of a record line all read whole: a field taken for 0, or
// for the number it starts with ("1,000.0000" as 1), would move an element
// unseen. Before the first record a line that only starts like one says the
// file is of another kind.
void CheckFields(const std::string& sPath, const std::string& sLine, std::size_t nLine, const char* const (&sNames)[5],
                 bool bAnyRecord) {
    for (int k = 1; k <= 5; ++k) {
        const std::string_view s = TextRows::Columns(sLine, 3 + 11 * static_cast<std::size_t>(k - 1), 11);
        if (!TextRows::IsWholeFieldNumber(s))
            TextRows::RaiseBadShapedField(sPath, nLine, sNames[k - 1], TextRows::TrimBlanks(s), bAnyRecord);
    }
}

// Every line is asked once what it is: a page line (the title, a caption, a
// page count) or a record's first line by its code in columns 1-2, or a line
// that starts as one does (a spoilt code), which is no page line.
const TextRows::TRowForm& RecordForm() {
    static const TextRows::TRowForm form = [] {
        TextRows::TRowForm f{{"10", "20"}, {}, 3};
        f.nKindColumns = 2;
        return f;
    }();
    return form;
}

// A line holds a record's fields: two or more of its five fields start as
// values do. A title ("1  TRACK 1 PLAN") holds none and is skipped, as the
// format skips every line before a record, whatever it starts with.
bool HasRecordShape(std::string_view sLine) {
    int n = 0;
    for (std::size_t k = 0; k < 5; ++k)
        if (TextRows::StartsAsValue(TextRows::TrimBlanks(TextRows::Columns(sLine, 3 + 11 * k, 11)))) ++n;
    return n >= 2;
}

constexpr const char* kFirstLine[5] = {"element number", "start chainage", "start radius", "end radius", "parameter"};
constexpr const char* kSecondLine[5] = {"start Y", "start X", "end Y", "end X", "end chainage"};

}  // namespace

bool ReadTit(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    hz.reserve(TextRows::RowCapacity(sPath, 24));  // two lines a record
    std::string sFirst, sSecond;
    bool bAnyLine = false;
    SkippedLines::TSkipped outside, repeats;
    std::string sFirstBefore, sSecondBefore;  // the record before
    std::size_t nLineBefore = 0;
    TPoint ptEnd;
    while (reader.ReadLine(sFirst)) {
        if (!TextRows::IsBlankLine(sFirst)) bAnyLine = true;
        if (TextRows::LineKindOf(sFirst, RecordForm()) == TextRows::ELine::Page ||
            (!sFirst.starts_with("10") && !sFirst.starts_with("20") && !HasRecordShape(sFirst))) {
            if (!TextRows::IsBlankLine(sFirst)) outside.Add(reader.LineNumber());
            continue;
        }
        // A record is a record whatever field failed, its code too: one
        // passed over would take its element along, its second line with it.
        if (!sFirst.starts_with("10"))
            TextRows::RaiseBadShapedField(sPath, reader.LineNumber(),
                                          sFirst.starts_with("20") ? "first-line record code (a second line without "
                                                                     "its first)"
                                                                   : "record code",
                                          TextRows::Columns(sFirst, 1, 2), hz.size() >= 2);
        // A record's second line follows its first whatever it holds; a
        // blank line between them is a page line, no record's line.
        do {
            TextRows::ReadOrRaise(reader, sSecond);
        } while (TextRows::IsBlankLine(sSecond));
        CheckFields(sPath, sFirst, reader.LineNumber() - 1, kFirstLine, hz.size() >= 2);
        CheckFields(sPath, sSecond, reader.LineNumber(), kSecondLine, hz.size() >= 2);
        if (sFirst == sFirstBefore && sSecond == sSecondBefore) {
            repeats.Add(reader.LineNumber() - 1);  // a record written twice adds nothing
            continue;
        }
        THzElement el;
        el.nNumber = TextRows::IntegerOrRaise<int32_t>(
            std::nearbyint(Field(sFirst, 1)), "the record number on line " + std::to_string(reader.LineNumber() - 1));
        el.dStartChainage = Field(sFirst, 2);
        el.dRadius = Field(sFirst, 3);
        const double dEndRadius = Field(sFirst, 4);
        el.dA = Field(sFirst, 5);
        el.dStartY = Field(sSecond, 1);
        el.dStartX = Field(sSecond, 2);
        ptEnd = TPoint{};
        ptEnd.dY = Field(sSecond, 3);
        ptEnd.dX = Field(sSecond, 4);
        el.dLength = Field(sSecond, 5) - el.dStartChainage;
        // Records follow one another along the track.
        if (hz.size() >= 2)
            TextRows::RefuseStationNotBeyond(sPath, reader.LineNumber() - 1, "record", el.dStartChainage,
                                             hz.back().dStartChainage, nLineBefore);
        nLineBefore = reader.LineNumber() - 1;
        sFirstBefore = sFirst;
        sSecondBefore = sSecond;
        if (el.dA != 0.0 && el.dRadius == 0.0) el.dRadius = dEndRadius < 0.0 ? -INFINITE_RADIUS : INFINITE_RADIUS;
        TPoint ptStart;
        ptStart.dX = el.dStartX;
        ptStart.dY = el.dStartY;
        const std::string sWhat = "element " + std::to_string(el.nNumber);
        if (el.dA != 0.0)
            el.dStartAzimuth = Alg::StartAzimuthOrChord(
                Alg::ClothoidStartAzimuth(ptStart, ptEnd, el.dRadius, dEndRadius, el.dLength, el.dA), ptStart, ptEnd,
                sWhat);
        else if (el.dRadius != 0.0)
            el.dStartAzimuth = Alg::StartAzimuthOrChord(
                Alg::ArcStartAzimuthByLength(ptStart, ptEnd, el.dRadius, el.dLength), ptStart, ptEnd, sWhat);
        else
            el.dStartAzimuth = GM::Azimuth(ptStart, ptEnd);
        hz.push_back(el);
    }
    TextRows::RaiseIfReadFailed(reader);
    outside.Log(sPath, "outside the records");
    repeats.Log(sPath, "the record before written again");
    if (hz.size() < 2) {
        hz.clear();
        if (bAnyLine) Err::Raise(Err::kNoValidFile, "Not valid file");
        return false;  // an empty file: no message
    }
    // The closing element at the last record's end point, going on in the
    // direction the alignment ends with.
    const THzElement& last = hz.back();
    THzElement close;
    close.dStartAzimuth = CommonEntry::EndAzimuth(hz);
    close.nNumber = last.nNumber;
    close.dStartChainage = last.dStartChainage + last.dLength;
    close.dStartX = ptEnd.dX;
    close.dStartY = ptEnd.dY;
    hz.push_back(close);
    return true;
}

}  // namespace Mavro::Entry
