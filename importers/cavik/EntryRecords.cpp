// REB record lines: kind, axis, coding, numbers, and the axes of a file.
#include <optional>
#include <set>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/cavik/Entry.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/TextRows.h"

namespace Cavik::Entry {

// The name is columns 4 and 5 without outer blanks, so " 1" and "1 " name the same axis while "01"
// names another. A line of six characters or fewer gives an empty name even when those columns are
// filled.
std::string GetAxisName(std::string_view sLine) {
    if (sLine.size() <= 6) return {};
    return std::string(TextRows::TrimBlanks(TextRows::Columns(sLine, 4, 2)));
}

// The D spellings are folded into the numeric code, so callers compare with "040" or "021" alone.
// Other codes come back as they stand in the line.
std::string_view RecordKind(std::string_view sLine) {
    const std::string_view kind = TextRows::Columns(sLine, 1, 3);
    if (kind == "D40" || kind == "d40") return "040";
    if (kind == "D21" || kind == "d21") return "021";
    return kind;
}

// The station field decides for the whole record: a "." in columns 6 to 15 means that none of its
// fields is scaled.
bool IsDecimalRecord(std::string_view sLine) {
    return TextRows::Columns(sLine, 6, 10).find('.') != std::string_view::npos;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// REB record codes: three digits, or "D" and two digits.
bool IsRecordCode(std::string_view sCode) {
    return sCode.size() == 3 && (IsDigit(sCode[0]) || sCode[0] == 'D' || sCode[0] == 'd') && IsDigit(sCode[1]) &&
           IsDigit(sCode[2]);
}

bool IsAxisName(std::string_view sAxis) {
    // A blank name passes, as a record need not carry an axis; a hyphen or an accented letter does
    // not.
    for (const char c : sAxis)
        if (!(c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Width 0 means up to the end of the line, as the plan reader asks for Y from column 69.
std::string_view Field(std::string_view sLine, std::size_t nFirst, std::size_t nWidth) {
    return nWidth == 0 ? TextRows::ColumnsFrom(sLine, nFirst) : TextRows::Columns(sLine, nFirst, nWidth);
}

// The field's characters without the blanks the columns may hold inside.
std::string WithoutBlanks(std::string_view field) {
    std::string s;
    for (const char c : field)
        if (c != ' ' && c != '\t') s += c;
    return s;
}

}  // namespace

ERecordLine RecordLineOf(std::string_view sLine, std::string_view sKind, std::size_t nLine, bool bShown) {
    // For kind "040" this gives "D40", so both spellings count as rows of the wanted kind.
    const std::string sAlias = "D" + std::string(sKind.substr(1));
    TextRows::TRowForm form{{sKind, sAlias, "000"}, {}, 3};
    form.nKindColumns = 3;
    switch (TextRows::LineKindOf(sLine, form)) {
        case TextRows::ELine::Page:
            return ERecordLine::Page;
        case TextRows::ELine::Unused:
            return ERecordLine::Other;
        case TextRows::ELine::Row:
            break;
    }
    const std::string_view sCode = RecordKind(sLine);
    // A malformed code is an error either way; bShown, true once a record of the kind was read,
    // only selects which fault is raised.
    if (!IsRecordCode(sCode)) {
        if (!bShown) TextRows::RaiseBadShapedField("", nLine, "record code", TextRows::Columns(sLine, 1, 3), false);
        TextRows::RaiseBadElementValue("", nLine, "record code", TextRows::Columns(sLine, 1, 3),
                                       "is not a record code");
    }
    // This must come before the comparison with sKind, which would otherwise turn the end record
    // into Other.
    if (sCode == "000") return ERecordLine::End;
    // Records of another kind are passed over before their axis columns are checked, so only the
    // wanted kind can fail on its axis name.
    if (sCode != sKind) return ERecordLine::Other;
    if (!IsAxisName(TextRows::Columns(sLine, 4, 2)))
        TextRows::RaiseBadElementValue("", nLine, "axis", TextRows::Columns(sLine, 4, 2), "is not an axis name");
    return ERecordLine::Record;
}

// A blank or unreadable field gives 0 without an error, so a caller that must tell it from a real
// zero calls RequireRecordNumber first.
double RecordNumber(std::string_view sLine, std::size_t nFirst, std::size_t nWidth, double dFactor) {
    double dValue = 0.0;
    const std::string sDigits = WithoutBlanks(Field(sLine, nFirst, nWidth));
    if (!sDigits.empty() && !TextRows::WholeFieldNumber(sDigits, dValue)) dValue = 0.0;
    // With factor 1000 the digits "12345" give 12.345, but 12345 when the record's station is
    // written with a point.
    return IsDecimalRecord(sLine) ? dValue : dValue / dFactor;
}

// Scaled by the same rule as RecordNumber, so that a value and its rounding stay in the same unit.
double RecordRounding(std::string_view sLine, std::size_t nFirst, std::size_t nWidth, double dFactor) {
    const double d = TextRows::PrintedRounding(WithoutBlanks(Field(sLine, nFirst, nWidth)));
    return IsDecimalRecord(sLine) ? d : d / dFactor;
}

void RequireRecordNumber(std::string_view sLine, std::size_t nFirst, std::size_t nWidth, std::size_t nLine,
                         std::string_view sName, EBlank eBlank) {
    const std::string_view field = Field(sLine, nFirst, nWidth);
    const std::string sDigits = WithoutBlanks(field);
    // A blank field fails only under EBlank::Refused; under Zero it passes and RecordNumber then
    // reads it as 0. Anything else must be a number over its whole width, inner blanks aside.
    if (sDigits.empty() ? eBlank == EBlank::Refused : !TextRows::IsWholeFieldNumber(sDigits))
        TextRows::RaiseBadElementField("", nLine, sName, field);
}

namespace {

// A station text of the axis list: "," read as ".", divided by 1000 when
// the text has no ".".
double ListStation(const std::string& sText) {
    const double d = TextRows::PlainNumberCommaOrDot(sText);
    // "12345" becomes 12.345, while "12.345" is kept.
    return sText.find('.') != std::string::npos ? d : d * 0.001;
}

}  // namespace

// Makes one pass from the file's current position and opens an entry at each change of axis name.
// Answers the number of axes, 0 when there is no record of the kind, or -1 after an error, which
// is logged and copied to pErr instead of being thrown. Only success puts the file back where it
// was; after a failure the list may be partly filled.
int32_t SearchAllAligmentInFile(Platform::LineReader& nFile, std::string_view sKind, TAxisList& list, ErrRecord* pErr) {
    list = TAxisList{};
    try {
        const std::uint64_t nStart = nFile.Tell();
        const std::size_t nStartLine = nFile.LineNumber();
        std::optional<std::string> sPrevName;  // none yet: the first record always starts an entry
        std::string sPrevStation;
        std::set<std::string> names;  // the axes listed so far
        bool bShown = false;          // a record of sKind read
        std::string sLine;
        while (nFile.ReadLine(sLine)) {
            if (RecordLineOf(sLine, sKind, nFile.LineNumber(), bShown) != ERecordLine::Record) continue;
            bShown = true;
            std::string sName = GetAxisName(sLine);
            std::string sStation(TextRows::Columns(sLine, 6, 10));
            if (!sPrevName || sName != *sPrevName) {
                // The records of an axis must form one block: the readers stop at the first record
                // of another axis and would lose a later part.
                if (!names.insert(sName).second)
                    Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nFile.LineNumber()) +
                                                     ": the records of the axis '" + sName +
                                                     "' start again after the records of the axis '" + *sPrevName +
                                                     "': the file cannot be read.");
                list.Entries.push_back({sName, ListStation(sStation), 0.0});
                ++list.nCount;
                // Axes count from 1 in Entries. When the second axis is added, nCount is 2 and
                // index 1 is the first axis, whose end is the last station read before the change.
                if (list.nCount > 1)
                    list.Entries[static_cast<std::size_t>(list.nCount) - 1].dEnd = ListStation(sPrevStation);
                sPrevName = std::move(sName);
            }
            // Updated only after the block above, which still needs the station of the record
            // before.
            sPrevStation = std::move(sStation);
        }
        TextRows::RaiseIfReadFailed(nFile);
        // No change of name follows the last axis, so its end is filled in here.
        if (list.nCount > 0) list.Entries.back().dEnd = ListStation(sPrevStation);
        // The line number goes back with the position, so that later messages count lines
        // correctly.
        if (!nFile.Seek(nStart, nStartLine)) Err::Raise(57, "Device I/O error: " + nFile.ErrorText());
        return list.nCount;
    } catch (...) {
        ErrRecord err = API::CurrentError();
        err.sSource = "SearchAllAligmentInFile";
        API::LogError(err);
        if (pErr) *pErr = err;
        return -1;
    }
}

// Searches onward from the current position, not from the start of the file. False means that the
// end was reached without a match.
bool PositionAtAxis(Platform::LineReader& nFile, std::string_view sKind, const std::string& sAxis) {
    std::string sLine;
    for (;;) {
        // The line's own start, so CR LF and LF files land alike.
        const std::uint64_t nAt = nFile.Tell();
        const std::size_t nBefore = nFile.LineNumber();
        if (!nFile.ReadLine(sLine)) {
            // ReadLine answers false at the end and on a failed read alike; this raises in the
            // second case.
            TextRows::RaiseIfReadFailed(nFile);
            return false;
        }
        if (RecordLineOf(sLine, sKind, nFile.LineNumber(), true) == ERecordLine::Record &&
            GetAxisName(sLine) == sAxis) {
            // Steps back to before the matching line, so the caller's next ReadLine delivers that
            // record with its proper line number.
            if (!nFile.Seek(nAt, nBefore)) Err::Raise(57, "Device I/O error: " + nFile.ErrorText());
            return true;
        }
    }
}

}  // namespace Cavik::Entry
