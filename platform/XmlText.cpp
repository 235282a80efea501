/*
 * Escapes text for XML byte by byte; XmlEscaped only wraps AppendXmlEscaped, and text that is
 * already escaped is escaped again ("&amp;" gives "&amp;amp;").
 */
#include "platform/XmlText.h"

namespace Platform {

void AppendXmlEscaped(std::string& out, std::string_view sText) {
    for (char c : sText) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
}

std::string XmlEscaped(std::string_view sText) {
    std::string out;
    // Enough when nothing needs escaping; replacements make the text longer, so the string may
    // still grow.
    out.reserve(sText.size());
    AppendXmlEscaped(out, sText);
    return out;
}

}  // namespace Platform
