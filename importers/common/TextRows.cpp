/*
 * Opens and reads text files with failures turned into raised errors, and cuts lines into fields.
 * A reader opens with OpenOrRaise, reads its lines and then calls RaiseIfReadFailed, because the
 * end of the file and a read error both just end a ReadLine loop. The trimming and column
 * functions return views into the caller's line, which must outlive them, while the splitting
 * functions return copies.
 */
#include "importers/common/TextRows.h"

#include <filesystem>

#include "framework/core/ErrNumbers.h"

namespace TextRows {

void OpenOrRaise(Platform::LineReader& reader, const std::string& sPath) {
    if (reader.Open(sPath)) return;
    std::error_code ec;
    // The error_code form does not throw; if the path cannot be examined it yields false, and the
    // file is reported as not found.
    if (!std::filesystem::exists(sPath, ec)) Err::Raise(Err::kFileNotFound, "File not found: " + sPath);
    Err::Raise(Err::kPathFileAccess, "Path/File access error: " + reader.ErrorText());
}

bool HoldsText(const std::string& sPath) {
    Platform::LineReader reader;
    OpenOrRaise(reader, sPath);
    std::string sLine;
    while (reader.ReadLine(sLine))
        if (!IsBlankLine(sLine)) return true;
    return false;
}

void ReadOrRaise(Platform::LineReader& reader, std::string& sLine) {
    if (!reader.ReadLine(sLine)) Err::Raise(Err::kInputPastEnd, "Input past end of file");
}

void RaiseIfReadFailed(const Platform::LineReader& reader) {
    if (reader.Failed()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + reader.ErrorText());
}

std::size_t RowCapacity(const std::string& sPath, std::size_t nMinRowBytes) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(sPath, ec);
    if (ec || nMinRowBytes == 0) return 0;
    // The spare rows cover the division's remainder and a last row without a line end: 1010 bytes
    // at 20 a row give 50 + 2 = 52.
    return static_cast<std::size_t>(n / nMinRowBytes) + 2;
}

bool IsBlankLine(std::string_view sLine) { return sLine.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view TrimBlanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t");
    // Both positions are inclusive, hence the + 1: "  ab " has a = 2 and b = 3, so two characters
    // are kept.
    return s.substr(a, b - a + 1);
}

std::vector<std::string> SplitKeepingEmpty(std::string_view sLine, char cSeparator) {
    // The view points at the parameter itself, which lives until the call returns.
    return SplitAtString(sLine, std::string_view(&cSeparator, 1));
}

std::vector<std::string> SplitWords(std::string_view sLine, std::string_view sSeparators) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < sLine.size()) {
        const std::size_t a = sLine.find_first_not_of(sSeparators, pos);
        if (a == std::string_view::npos) break;
        std::size_t b = sLine.find_first_of(sSeparators, a);
        if (b == std::string_view::npos) b = sLine.size();
        words.emplace_back(sLine.substr(a, b - a));
        pos = b;
    }
    return words;
}

std::vector<std::string> SplitAtString(std::string_view sLine, std::string_view sSeparator) {
    // An empty separator would be found at every start without moving on, so the loop below would
    // never end.
    if (sSeparator.empty()) return {std::string(sLine)};
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = sLine.find(sSeparator, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(sLine.substr(start));
            return fields;
        }
        fields.emplace_back(sLine.substr(start, at - start));
        start = at + sSeparator.size();
    }
}

std::string_view Columns(std::string_view sLine, std::size_t nFirst, std::size_t nWidth) {
    // Column 0 would wrap round in nFirst - 1, and substr throws when it starts past the end; both
    // give an empty view instead.
    if (nFirst == 0 || nFirst > sLine.size()) return {};
    return sLine.substr(nFirst - 1, nWidth);
}

std::string_view ColumnsFrom(std::string_view sLine, std::size_t nFirst) {
    if (nFirst == 0 || nFirst > sLine.size()) return {};
    return sLine.substr(nFirst - 1);
}

}  // namespace TextRows
