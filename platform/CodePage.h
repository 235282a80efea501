#pragma once
#include <string>
#include <string_view>

// Text inside the programs is UTF-8; the single-byte code page of the
// original platform (Windows-1252) is met only at the edges.
namespace Platform {

enum class TextEncoding { Utf8, Cp1252, Latin1 };

// Every byte has a meaning in 1252: the five holes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls of the same value, so all 256 bytes round-trip.
std::string Cp1252ToUtf8(std::string_view bytes);
void AppendCp1252AsUtf8(std::string& out, std::string_view bytes);

// A character 1252 (or Latin-1) cannot hold, or a broken UTF-8 sequence,
// becomes "?".
std::string Utf8ToCp1252(std::string_view utf8);
std::string Utf8ToLatin1(std::string_view utf8);
// Encodes UTF-8 text for the given output encoding (Utf8 leaves it as is).
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

bool IsValidUtf8(std::string_view bytes);

// Incremental check for text that arrives in pieces: a sequence may straddle
// two pieces. Finish() answers whether the whole was valid.
class Utf8Validator {
public:
    bool Feed(std::string_view bytes);  // false once an invalid sequence was seen
    bool Finish() const;                // valid and no sequence left open
    bool Valid() const { return bValid; }

private:
    bool bValid = true;
    int nPending = 0;           // continuation bytes still expected
    unsigned char cLow = 0x80;  // allowed range of the next continuation byte
    unsigned char cHigh = 0xBF;
};

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Decoding rule of input text: a BOM means UTF-8 (BOM dropped); valid UTF-8
// stays as is; anything else is read as 1252.
std::string DecodeText(std::string_view bytes);

}  // namespace Platform
