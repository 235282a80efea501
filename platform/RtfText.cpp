/*
 * Turns RTF into plain UTF-8 text in a single pass, without building a tree of the document. The
 * loader checks the file and hands its bytes to a converter, which takes one token at a time: a
 * brace, a control word or symbol, or a character. Braces save and restore the group's settings,
 * and a fixed table says what a control word produces. Small output functions drop text in skipped
 * groups and settle a pending surrogate half before appending.
 */
#include "platform/RtfText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/CodePage.h"

namespace Platform {

namespace {

// The size of cp picks the sequence length: 0x2014 takes the three-byte branch and gives E2 80 94.
// Surrogates are not checked here; Code() keeps them from arriving.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

enum class Act {
    LineEnd,
    Tab,
    Unicode,
    UnicodeSkip,
    Binary,
    Skip,  // a destination whose text is not the document's
    Char,
};

struct Word {
    Act act;
    uint32_t cp = 0;
};

// Built once, on the first call. The keys are views of string literals, so they stay valid.
// Matching is case-sensitive, and a word missing here counts as formatting.
const std::unordered_map<std::string_view, Word>& Words() {
    static const std::unordered_map<std::string_view, Word> table = [] {
        std::unordered_map<std::string_view, Word> t;
        for (std::string_view w : {"par", "row", "line", "sect", "page"}) t.emplace(w, Word{Act::LineEnd});
        for (std::string_view w : {"cell", "nestcell", "tab"}) t.emplace(w, Word{Act::Tab});
        t.emplace("u", Word{Act::Unicode});
        t.emplace("uc", Word{Act::UnicodeSkip});
        t.emplace("bin", Word{Act::Binary});
        for (std::string_view w : {"fonttbl",   "colortbl",       "stylesheet",  "info",      "pict",
                                   "object",    "objdata",        "fldinst",     "header",    "headerl",
                                   "headerr",   "headerf",        "footer",      "footerl",   "footerr",
                                   "footerf",   "footnote",       "annotation",  "listtable", "listoverridetable",
                                   "revtbl",    "rsidtbl",        "generator",   "xmlnstbl",  "pntext",
                                   "pntxta",    "pntxtb",         "listtext",    "themedata", "colorschememapping",
                                   "datastore", "latentstyles",   "nonshppict",  "shpinst",   "filetbl",
                                   "private",   "template",       "userprops",   "docvar",    "bkmkstart",
                                   "bkmkend",   "nesttableprops", "nonesttables"})
            t.emplace(w, Word{Act::Skip});
        const std::pair<std::string_view, uint32_t> chars[] = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005}};
        for (const auto& [w, cp] : chars) t.emplace(w, Word{Act::Char, cp});
        return t;
    }();
    return table;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Converter {
public:
    explicit Converter(std::string_view rtf) : s(rtf) {}

    std::string Run() {
        out.reserve(s.size() / 2);
        while (i < s.size()) Step();
        FlushSurrogate();
        return std::move(out);
    }

private:
    struct State {
        int uc = 1;
        bool skip = false;
    };

    void Step() {
        const char c = s[i];
        if (c == '{') {
            ++i;
            EndFallback();
            stack.push_back(cur);
            return;
        }
        if (c == '}') {
            ++i;
            EndFallback();
            if (!stack.empty()) {
                cur = stack.back();
                stack.pop_back();
            }
            return;
        }
        if (c == '\\') {
            ++i;
            Control();
            return;
        }
        ++i;
        if (c == '\r' || c == '\n') return;  // line breaks of the RTF source are no text
        if (Fallback()) return;
        if (c == '\t') {
            Text("\t");
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            Byte(static_cast<unsigned char>(c));
        }
    }

    void Control() {
        if (i >= s.size()) return;
        const char c = s[i];
        if (IsLetter(c)) {
            const std::size_t start = i;
            while (i < s.size() && IsLetter(s[i]) && i - start < 32) ++i;
            const std::string_view word = s.substr(start, i - start);
            bool bHasParam = false;
            bool bNegative = false;
            int64_t param = 0;
            // A minus sign belongs to the word only if a digit follows: "\par-x" ends the line and
            // leaves "-x" as text.
            if (i < s.size() && s[i] == '-' && i + 1 < s.size() && IsDigit(s[i + 1])) {
                bNegative = true;
                ++i;
            }
            while (i < s.size() && IsDigit(s[i])) {
                bHasParam = true;
                // param stops growing at twelve digits, far from overflow, while the loop still
                // consumes further digits so that they do not turn into text.
                if (param < 100000000000LL) param = param * 10 + (s[i] - '0');
                ++i;
            }
            if (i < s.size() && s[i] == ' ') ++i;  // the word's delimiter
            if (bNegative) param = -param;
            ControlWord(word, bHasParam, param);
            return;
        }
        ++i;
        if (c == '\'') {
            // "\'e9" gives 14 and 9, so byte 233. If either digit is missing, only the backslash
            // and quote are consumed and what follows is read as ordinary input.
            const int hi = i < s.size() ? HexValue(s[i]) : -1;
            const int lo = i + 1 < s.size() ? HexValue(s[i + 1]) : -1;
            if (hi < 0 || lo < 0) return;  // broken escape: dropped
            i += 2;
            if (Fallback()) return;
            Byte(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        if (c == '*') {
            cur.skip = true;  // an optional destination this reader does not show
            return;
        }
        if (Fallback()) return;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                Text(std::string_view(&c, 1));
                break;
            case '~':
                Code(0x00A0);
                break;
            case '_':
                Text("-");
                break;
            // A backslash before a source line break acts like \par. With CR LF, the CR gives the
            // line end and Step() drops the LF, so only one comes out.
            case '\r':
            case '\n':
                LineEnd();
                break;
            default:
                break;  // "\-" optional hyphen and the formula symbols show nothing
        }
    }

    void ControlWord(std::string_view word, bool bHasParam, int64_t param) {
        const auto& table = Words();
        const auto it = table.find(word);
        const Act act = it == table.end() ? Act::Char : it->second.act;
        // Handled before the fallback test, and in skipped groups too: the bytes have to be
        // jumped, since a brace among them would upset the group stack. The whole run counts as
        // one fallback character.
        if (it != table.end() && act == Act::Binary) {
            // Binary data follows; its bytes are never text.
            const std::size_t n = param > 0 ? static_cast<std::size_t>(param) : 0;
            i = std::min(s.size(), i + n);
            if (nFallback > 0) --nFallback;
            return;
        }
        if (it != table.end() && act == Act::Skip) {
            cur.skip = true;
            return;
        }
        if (Fallback()) return;
        // Must come before the switch: for an unknown word act is only a placeholder, and
        // it->second would go through the end iterator.
        if (it == table.end()) return;  // formatting: no text
        switch (act) {
            case Act::LineEnd:
                LineEnd();
                break;
            case Act::Tab:
                Text("\t");
                break;
            case Act::Char:
                Code(it->second.cp);
                break;
            case Act::UnicodeSkip:
                if (bHasParam && param >= 0) cur.uc = static_cast<int>(std::min<int64_t>(param, 1000));
                break;
            case Act::Unicode: {
                if (!bHasParam) break;
                int64_t v = param;
                if (v < 0) v += 65536;  // 16-bit signed form of the writers
                // Catches values that do not fit 16 bits: -70000 has become -4464 here and is
                // replaced.
                if (v < 0 || v > 0xFFFF) v = 0xFFFD;
                Code(static_cast<uint32_t>(v));
                // In a skipped group Text() and Byte() drop the fallback characters anyway, so no
                // count is needed.
                nFallback = cur.skip ? 0 : cur.uc;
                break;
            }
            default:
                break;
        }
    }

    // True when the token is one of the fallback characters after "\u"; it
    // is then dropped.
    bool Fallback() {
        if (nFallback <= 0) return false;
        --nFallback;
        return true;
    }
    // A brace ends the fallback run early, so a count larger than the characters present cannot
    // swallow text beyond the group.
    void EndFallback() { nFallback = 0; }

    void LineEnd() { Text("\r\n"); }

    void Text(std::string_view t) {
        if (cur.skip) return;
        FlushSurrogate();
        out += t;
    }

    // Serves plain characters and \'hh escapes alike. Step() filters control characters before
    // calling, but an escape is taken as it is: "\'09" yields a TAB.
    void Byte(unsigned char b) {
        if (cur.skip) return;
        FlushSurrogate();
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            const char ch = static_cast<char>(b);
            AppendCp1252AsUtf8(out, std::string_view(&ch, 1));
        }
    }

    void Code(uint32_t cp) {
        if (cur.skip) return;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            FlushSurrogate();
            nHighSurrogate = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (nHighSurrogate != 0) {
                AppendUtf8(out, 0x10000 + ((nHighSurrogate - 0xD800) << 10) + (cp - 0xDC00));
                nHighSurrogate = 0;
            } else {
                AppendUtf8(out, 0xFFFD);
            }
            return;
        }
        FlushSurrogate();
        AppendUtf8(out, cp);
    }

    void FlushSurrogate() {
        if (nHighSurrogate == 0) return;
        nHighSurrogate = 0;
        AppendUtf8(out, 0xFFFD);  // a high surrogate without its pair
    }

    // Only a view: the caller's bytes must outlive the converter.
    std::string_view s;
    std::size_t i = 0;
    std::string out;
    State cur;
    std::vector<State> stack;
    int nFallback = 0;
    // Zero means none is pending, as a real high half is never zero.
    uint32_t nHighSurrogate = 0;
};

}  // namespace

std::string RtfToText(std::string_view rtf) { return Converter(rtf).Run(); }

// Empty or all-blank input finds no first character and answers false.
bool IsRtf(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    const std::size_t b = bytes.find_first_not_of(" \t\r\n");
    return b != std::string_view::npos && bytes.substr(b).starts_with("{\\rtf");
}

bool LoadRtfText(const std::filesystem::path& path, std::string& sText, std::string& sError) {
    // Both outputs are reset first, so a failure leaves sText empty.
    sText.clear();
    sError.clear();
    std::error_code ec;
    // Checked separately because on Linux a folder can be opened as a stream and fails only on
    // reading. This overload reports errors through ec; a missing path answers false and is caught
    // by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        sError = "'" + path.string() + "' is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        sError = "cannot open '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        sError = "cannot read '" + path.string() + "'";
        return false;
    }
    if (!IsRtf(bytes)) {
        sError = "'" + path.string() + "' is not an RTF document";
        return false;
    }
    sText = RtfToText(bytes);
    return true;
}

}  // namespace Platform
