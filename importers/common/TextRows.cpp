#include "importers/common/TextRows.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "framework/core/ErrNumbers.h"

namespace TextRows {

void OpenOrRaise(Platform::LineReader& reader, const std::string& sPath) {
    if (reader.Open(sPath)) return;
    std::error_code ec;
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
    return static_cast<std::size_t>(n / nMinRowBytes) + 2;
}

bool IsBlankLine(std::string_view sLine) { return sLine.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view TrimBlanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> SplitKeepingEmpty(std::string_view sLine, char cSeparator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = sLine.find(cSeparator, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(sLine.substr(start));
            return fields;
        }
        fields.emplace_back(sLine.substr(start, at - start));
        start = at + 1;
    }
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
    if (nFirst == 0 || nFirst > sLine.size()) return {};
    return sLine.substr(nFirst - 1, nWidth);
}

std::string_view ColumnsFrom(std::string_view sLine, std::size_t nFirst) {
    if (nFirst == 0 || nFirst > sLine.size()) return {};
    return sLine.substr(nFirst - 1);
}

bool ParseNumber(std::string_view sField, double& dValue, bool bComma) {
    std::string_view s = TrimBlanks(sField);
    if (s.empty()) return false;
    std::string copy;
    if (bComma && s.find('.') == std::string_view::npos && s.find(',') != std::string_view::npos) {
        copy.assign(s);
        for (char& c : copy)
            if (c == ',') c = '.';
        s = copy;
    }
    if (s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-') return false;
    }
    // from_chars takes "inf" and "nan"; a data field never means them.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return false;
    dValue = d;
    return true;
}

bool LeadingNumber(std::string_view sWord, double& dValue) {
    std::size_t i = 0;
    const std::size_t n = sWord.size();
    if (i < n && (sWord[i] == '+' || sWord[i] == '-')) ++i;
    std::size_t nDigits = 0;
    while (i < n && sWord[i] >= '0' && sWord[i] <= '9') ++i, ++nDigits;
    if (i < n && sWord[i] == '.') {
        ++i;
        while (i < n && sWord[i] >= '0' && sWord[i] <= '9') ++i, ++nDigits;
    }
    if (nDigits == 0) return false;
    if (i < n && (sWord[i] == 'e' || sWord[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (sWord[j] == '+' || sWord[j] == '-')) ++j;
        const std::size_t nExp = j;
        while (j < n && sWord[j] >= '0' && sWord[j] <= '9') ++j;
        if (j > nExp) i = j;  // an "e" without digits is not part of the number
    }
    std::string_view s = sWord.substr(0, i);
    if (s.front() == '+') s.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return false;
    dValue = d;
    return true;
}

bool IsNumber(std::string_view sField, bool bComma) {
    double d = 0;
    return ParseNumber(sField, d, bComma);
}

double NumberOrRaise(std::string_view sField, bool bComma) {
    double d = 0;
    if (!ParseNumber(sField, d, bComma))
        Err::Raise(Err::kTypeMismatch, "Type mismatch: '" + std::string(TrimBlanks(sField)) + "' is not a number");
    return d;
}

}  // namespace TextRows
