/*
 * Finds the numbered blocks of a TRF file, tells where one ends and reports faults with their
 * line. FindBlock leaves the reader just behind the header it answers, so the next line read is
 * the block's first. EndBlockOrRaise uses the same header shape to tell the next block from a
 * damaged element line.
 */
#include "importers/jasko/Entry.h"

#include <algorithm>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/RowFaults.h"
#include "importers/common/TextRows.h"

namespace Jasko::Entry {

bool FieldNumber(std::string_view sField, double& d) { return TextRows::WholeFieldNumberCommaOrDot(sField, d); }

void LogLine(const std::string& sPath, std::size_t nLine, const std::string& sText) {
    API::LogMsg(ST::GetFileName(sPath) + " line " + std::to_string(nLine) + ": " + sText);
}

void RaiseNotValid(const std::string& sPath, std::size_t nLine, const std::string& sWhy) {
    // Logged before the raise, which does not return; the log is where file and line are kept.
    LogLine(sPath, nLine, sWhy);
    Err::Raise(Err::kNoValidFile, sWhy);
}

namespace {

// A block header holds its number in columns 1-3 and the three digits of the
// format number in columns 7-9, blanks between: a line that only begins
// like one (a number row of another listing) is no block header.
bool IsHeaderShape(std::string_view sLine) {
    const std::string_view sFormat = TextRows::Columns(sLine, 7, 3);
    // The size test refuses a line that stops before column 9, as all_of alone would accept an
    // empty field.
    return TextRows::IsBlankLine(TextRows::Columns(sLine, 4, 3)) && sFormat.size() == 3 &&
           std::all_of(sFormat.begin(), sFormat.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void EndBlockOrRaise(std::string_view sLine, const std::string& sPath, std::size_t nLine) {
    const std::string_view sNumber = TextRows::TrimBlanks(TextRows::Columns(sLine, 1, 3));
    // Column 3 must be filled because the number is right-aligned: "  4   320" is a header, " 4
    // 320" is not.
    const bool bHeader = sLine.size() >= 3 && sLine[2] != ' ' && !sNumber.empty() &&
                         std::all_of(sNumber.begin(), sNumber.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                         IsHeaderShape(sLine);
    if (!bHeader) TextRows::RaiseBadElementField(sPath, nLine, "element type", TextRows::Columns(sLine, 1, 1));
}

bool FindBlock(Platform::LineReader& reader, const std::string& sPath, std::string_view sBlock, std::string& sHeader) {
    bool bAny = false;
    while (reader.ReadLine(sHeader)) {
        bAny = true;
        // The blanks of sBlock take part in the comparison, so "  3" does not match " 13".
        if (std::string_view(sHeader).substr(0, 3) != sBlock || !IsHeaderShape(sHeader)) continue;
        double dFormat = 0.0;
        // Only the wanted block's format is checked; headers of other blocks are passed over
        // whatever theirs is.
        if (!FieldNumber(TextRows::Columns(sHeader, 7, 3), dFormat) || dFormat != kTrfFormat)
            Err::Raise(Err::kOwnMessage, "Assurez vous que le fichier TRF est bien au format 320");
        return true;
    }
    // Comes before the two answers below, or a failed read would be reported as an empty file or a
    // lacking block.
    TextRows::RaiseIfReadFailed(reader);
    if (!bAny) return false;  // an empty file: no message
    API::LogMsg(ST::GetFileName(sPath) + ": the file has no block \"" + std::string(sBlock) + "\"");
    Err::Raise(Err::kNoValidFile, "No block " + std::string(sBlock));
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Jasko::Entry
