#include "xmlreader/XmlParser.h"

#include <filesystem>
#include <fstream>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ErrRecord.h"
#include "platform/XmlStream.h"

namespace LandXmlRead {

namespace {

// What the file begins with, blanks and a UTF-8 byte order mark passed over.
enum class EStart { Nothing, Markup, Other, Unknown };

EStart FileStart(const std::string& sPath) {
    std::ifstream in(std::filesystem::path(sPath), std::ios::binary);
    if (!in) return EStart::Unknown;  // the parser reports it
    char buf[4096];
    bool bFirst = true;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        std::size_t i = 0;
        const auto n = static_cast<std::size_t>(in.gcount());
        if (bFirst && n >= 3 && static_cast<unsigned char>(buf[0]) == 0xEF &&
            static_cast<unsigned char>(buf[1]) == 0xBB && static_cast<unsigned char>(buf[2]) == 0xBF)
            i = 3;
        // A UTF-16 file is the parser's to judge.
        if (bFirst && n >= 2 &&
            (static_cast<unsigned char>(buf[0]) == 0xFF || static_cast<unsigned char>(buf[0]) == 0xFE))
            return EStart::Unknown;
        bFirst = false;
        for (; i < n; ++i) {
            const char c = buf[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            return c == '<' ? EStart::Markup : EStart::Other;
        }
    }
    return EStart::Nothing;
}

}  // namespace

void ParseFile(const std::string& sPath, Platform::XmlContentHandler& handler) {
    // A file that holds nothing, or does not begin with markup, is no XML file
    // at all: refused as empty (logged, no box) or as not valid for the
    // conversion, rather than as a parser's fault at its first character.
    switch (FileStart(sPath)) {
        case EStart::Nothing:
            Err::Raise(Err::kNotAvailable, "The file " + sPath + " is empty");
        case EStart::Other:
            Err::Raise(Err::kNoValidFile, "Not a valid file: " + sPath + " is no XML file");
        default:
            break;
    }
    auto fatal = Platform::ParseXmlFile(std::filesystem::path(sPath), handler);
    if (!fatal) return;
    std::string sWhere;
    if (fatal->nLine > 0)
        sWhere = " (line " + std::to_string(fatal->nLine) + ", column " + std::to_string(fatal->nColumn) + ")";
    Err::Raise(static_cast<int32_t>(fatal->nNumber), sPath + ": " + fatal->sMessage + sWhere, "LandXmlRead.ParseFile");
}

int32_t ReadLinearUnits(const std::string& sPath) {
    XmlParserBaseClass handler;
    handler.SetElementToParse(0);
    ParseFile(sPath, handler);
    return handler.GetLinearUnits();
}

}  // namespace LandXmlRead
