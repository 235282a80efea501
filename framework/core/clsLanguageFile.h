#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One entry of the language table.
struct TLanguageToken {
    std::string token;
    std::string text;
};

// The language table: all user-visible texts, looked up by token.
// File format, one entry per line ("TOKEN = text"):
//   - blanks around the line, the token and the text are removed;
//   - empty lines and lines starting with "#" are skipped;
//   - a line must hold exactly one "=", else it is skipped;
//   - "\n" in a text becomes CR LF;
//   - tokens are case-sensitive and the first entry of a token wins.
class clsLanguageFile {
public:
    // Loads the file from the program's folder (an absolute name is taken as
    // it is). False after a reported error: a missing, unreadable or empty
    // file goes to the error routine with the source "clsLanguageFile.ReadFile".
    bool ReadFile(const std::string& sFileLanguage);
    // Text of the token; the token itself when the table lacks it.
    std::string GetToken(std::string_view sToken) const;

    // Entries read, the empty entry at index 0 included.
    const std::vector<TLanguageToken>& Entries() const { return table; }

private:
    void Add(std::string token, std::string text);

    std::vector<TLanguageToken> table;
    std::unordered_map<std::string, std::size_t> index;  // token -> first entry
};
