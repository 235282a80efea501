#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Text values on their way into the LandXML output. Text is UTF-8 inside and
// the document is written as UTF-8 bytes, so the encoding step only has to
// make sure that what reaches the file is valid UTF-8; the escaping step makes
// a name safe inside an attribute or an element's text.
namespace Unicode {

// UTF-8 form of one 16-bit code (1 to 3 bytes).
std::string EncodeUTF8Char(uint16_t nCode);

// The text as valid UTF-8: valid sequences stay as they are; a byte that
// begins no valid sequence is taken as its Windows-1252 character.
std::string ToUTF8(std::string_view sText);

// Appends the text encoded as ToUTF8 and escaped for XML: & < > " ' become
// entity references, TAB, LF and CR character references (so they survive
// attribute-value normalisation), and characters that XML 1.0 forbids
// (other C0 controls, U+FFFE, U+FFFF) are dropped. The result may go into an
// attribute value in double or single quotes or into an element's text.
void AppendXmlValue(std::string& out, std::string_view sText);
std::string XmlValue(std::string_view sText);

}  // namespace Unicode
