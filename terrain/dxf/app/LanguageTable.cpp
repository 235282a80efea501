/*
 * Turns a language file, or the same text held in memory, into a lookup of texts by key. Both
 * loaders empty the table first and feed it line by line through AddLine, which alone decides what
 * is stored; Get then answers from the result.
 */
#include "terrain/dxf/app/LanguageTable.h"

#include "platform/LineFile.h"

namespace {
std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}
}  // namespace

void LanguageTable::Load(const std::filesystem::path& path) {
    entries.clear();
    Platform::LineReader reader;
    if (!reader.Open(path, Platform::LineReader::Mode::Decode)) return;
    std::string line;
    while (reader.ReadLine(line)) AddLine(line);
}

void LanguageTable::LoadText(std::string_view text) {
    entries.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        AddLine(text.substr(start, end - start));
        // A "\r\n" pair is one line end: in "a=1\r\nb=2" end moves from 3 to 4 and the next line
        // starts at 5.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

void LanguageTable::AddLine(std::string_view line) {
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view raw = Trim(line.substr(eq + 1));
    // Nothing is stored, so a later line with a text for the same key can still supply it.
    if (raw.empty()) return;
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Done after trimming, so a "\n" at either end of the value survives as a line break. Any
        // other backslash stays as it is.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            value += '\n';
            ++i;
        } else {
            value += raw[i];
        }
    }
    entries.emplace(std::string(key), std::move(value));
}

std::string LanguageTable::Get(std::string_view key, std::string_view defaultText) const {
    const auto it = entries.find(std::string(key));
    return it == entries.end() ? std::string(defaultText) : it->second;
}
