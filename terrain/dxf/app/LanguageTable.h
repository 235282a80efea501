#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

// Key = value texts of Vexlo and Wendo. Lines that are empty, start with ";"
// or "#", or hold no "=" are skipped; key and value are trimmed of blanks
// and tabs; "\n" in a value is a line break; an empty value is skipped; the
// first occurrence of a key wins.
class LanguageTable {
public:
    // A file that cannot be opened leaves the table empty.
    void Load(const std::filesystem::path& path);
    void LoadText(std::string_view text);
    // The value of `key`, or `defaultText` when the key is absent.
    std::string Get(std::string_view key, std::string_view defaultText) const;
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }

private:
    void AddLine(std::string_view line);
    std::unordered_map<std::string, std::string> entries;
};
