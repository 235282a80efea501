#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Plain text of an RTF document, as a rich-text box shows it: paragraphs and
// table rows end with CR LF, table cells and tabs give a TAB, so a table row
// of n cells reads as n fields each followed by a TAB. Only the document's
// own text is kept: font, colour and style tables, document information,
// pictures, objects, field instructions, headers and footers and every "\*"
// destination are skipped (a field's result is kept). Nothing the document
// refers to is ever opened.
namespace Platform {

// The text, UTF-8. "\'hh" is a Windows-1252 character; "\uN" a Unicode
// character whose "\ucN" fallback characters are skipped. Unbalanced braces
// are tolerated: a stray "}" is ignored, a missing one ends the text.
std::string RtfToText(std::string_view rtf);

// True when the bytes look like an RTF document ("{\rtf" after blanks).
bool IsRtf(std::string_view bytes);

// Reads an RTF file into plain text. False, with a reason in sError, when the
// file cannot be read or is no RTF document.
bool LoadRtfText(const std::filesystem::path& path, std::string& sText, std::string& sError);

}  // namespace Platform
