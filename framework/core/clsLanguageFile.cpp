/*
 * Fills a table from "TOKEN = text" lines and answers look-ups from it. ReadFile raises its errors
 * inside its own try block, so a caller gets a reported error and False instead of an exception.
 * Add keeps the entry vector and the token index in step, and GetToken goes through the index to
 * the text.
 */
#include "framework/core/clsLanguageFile.h"

#include <filesystem>

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "platform/LineFile.h"
#include "platform/SystemValues.h"

namespace {
void ReplaceLineBreaks(std::string& text) {
    for (std::size_t p = text.find("\\n"); p != std::string::npos; p = text.find("\\n", p + 2))
        text.replace(p, 2, "\r\n");
}
}  // namespace

void clsLanguageFile::Add(std::string token, std::string text) {
    // The size before push_back is the position of the new entry. A repeated token still gets a
    // table entry, but GetToken cannot reach it.
    index.try_emplace(token, table.size());  // the first entry of a token wins
    table.push_back({std::move(token), std::move(text)});
}

bool clsLanguageFile::ReadFile(const std::string& sFileLanguage) {
    try {
        const std::filesystem::path path = Platform::ProgramDir() / sFileLanguage;
        Platform::LineReader reader;
        if (!reader.Open(path)) {
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) Err::Raise(Err::kFileNotFound, "File not found");
            Err::Raise(Err::kPathFileAccess, "Path/File access error");
        }
        // The old entries go once the new file is open, so a failed open keeps them. A read error
        // further on leaves the entries read up to there.
        table.clear();
        index.clear();
        Add({}, {});

        std::string line;
        bool any = reader.ReadLine(line);
        if (!any && !reader.Failed()) Err::Raise(Err::kInputPastEnd, "Input past end of file");
        while (any) {
            std::string t = ST::Trim(line);
            if (!t.empty() && t[0] != '#') {
                std::size_t eq = t.find('=');
                if (eq != std::string::npos && t.find('=', eq + 1) == std::string::npos) {
                    std::string text = ST::Trim(std::string_view(t).substr(eq + 1));
                    ReplaceLineBreaks(text);
                    Add(ST::Trim(std::string_view(t).substr(0, eq)), std::move(text));
                }
            }
            any = reader.ReadLine(line);
        }
        if (reader.Failed()) Err::Raise(57, "Device I/O error");
        return true;
    } catch (...) {
        API::ReportCurrentException("clsLanguageFile.ReadFile");
        return false;
    }
}

std::string clsLanguageFile::GetToken(std::string_view sToken) const {
    auto it = index.find(std::string(sToken));
    return it == index.end() ? std::string(sToken) : table[it->second].text;
}
