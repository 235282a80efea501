/*
 * Runs XML through expat and turns its callbacks into calls on an XmlContentHandler. Both parse
 * functions set up a Context, send startDocument(), feed the parser piece by piece and finish
 * through Done() or Fail(). The callbacks reach the Context through expat's user data; unless the
 * handler wants pieces, text gathers there until the next markup event. An exception from the
 * handler is held and rethrown only after expat has returned, as it must not unwind through C
 * code. Encodings expat does not know are read through cached tables of 256 entries.
 */
#include "platform/XmlStream.h"

#include <expat.h>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>

namespace Platform {

// The index must be below the number of items; it is not checked. "x:id" gives "id".
std::string_view XmlAttributes::LocalName(std::size_t i) const {
    std::string_view q = items[i].first;
    std::size_t colon = q.find(':');
    return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

// Compares the qualified name, prefix included, and returns the first match.
std::optional<std::string_view> XmlAttributes::ValueOf(std::string_view qname) const {
    for (const auto& [name, value] : items)
        if (name == qname) return value;
    return std::nullopt;
}

namespace {

// Lets unique_ptr free the parser on every way out, exceptions included.
struct ParserDeleter {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using ParserPtr = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// State shared with the expat callbacks.
struct Context {
    // Not owned: the ParserPtr in the parse function frees it. That pointer is declared after the
    // Context, so the parser goes first and never outlives its user data.
    XML_Parser parser = nullptr;
    XmlContentHandler* handler = nullptr;
    bool bPieces = false;  // pass text on as it comes
    XmlAttributes attributes;
    std::string sText;          // character data not yet passed on
    std::exception_ptr thrown;  // from the handler; rethrown after the parse
    bool bEntitiesRefused = false;
    std::string sEncodingRefused;  // why a declared encoding cannot be read
    long nRefusedLine = 0;
    long nRefusedColumn = 0;

    // XML_FALSE makes the stop final, not a pause that could be resumed; the running parse call
    // then returns an error status.
    void Stop() { XML_StopParser(parser, XML_FALSE); }

    // Expat may split one run of text over several calls. Gathering it means "a&amp;b" reaches the
    // handler once, as "a&b"; with no text there is no call.
    void FlushText() {
        if (sText.empty()) return;
        handler->characters(sText);
        sText.clear();
    }

    template <class F>
    void Guard(F&& f) {
        // Expat can still deliver a callback after it has been told to stop. Ignoring it keeps the
        // first exception and spares the handler calls after its own failure.
        if (thrown) return;
        try {
            f();
        } catch (...) {
            thrown = std::current_exception();
            Stop();
        }
    }
};

Context& Ctx(void* data) { return *static_cast<Context*>(data); }

void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    Context& c = Ctx(data);
    c.Guard([&] {
        c.FlushText();
        // One list is reused for all elements, so a handler must copy the attributes it needs
        // after startElement() returns.
        c.attributes.items.clear();
        // Expat passes names and values in turn, closed by a null pointer: {"id", "7", null} makes
        // one item.
        for (const XML_Char** a = atts; a && *a; a += 2) c.attributes.items.emplace_back(a[0], a[1]);
        c.handler->startElement(name, c.attributes);
    });
}

void OnEnd(void* data, const XML_Char* name) {
    Context& c = Ctx(data);
    c.Guard([&] {
        c.FlushText();
        c.handler->endElement(name);
    });
}

void OnText(void* data, const XML_Char* s, int len) {
    Context& c = Ctx(data);
    if (c.thrown) return;
    // In this mode sText stays empty, so the flushes elsewhere do nothing. The view points into
    // expat's memory and holds only during the call.
    if (c.bPieces)
        c.Guard([&] { c.handler->characters(std::string_view(s, static_cast<std::size_t>(len))); });
    else
        c.sText.append(s, static_cast<std::size_t>(len));
}

void OnComment(void* data, const XML_Char* text) {
    Context& c = Ctx(data);
    c.Guard([&] {
        c.FlushText();
        c.handler->comment(text);
    });
}

void OnPi(void* data, const XML_Char* target, const XML_Char* pidata) {
    Context& c = Ctx(data);
    c.Guard([&] {
        c.FlushText();
        c.handler->processingInstruction(target, pidata ? pidata : "");
    });
}

// Any entity declaration ends the parse: internal ones are the stuff of
// expansion bombs, external ones would reach outside the document.
void OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                  const XML_Char*, const XML_Char*) {
    Context& c = Ctx(data);
    // The first declaration fixes the reported place; a later callback must not move it.
    if (c.bEntitiesRefused) return;
    c.bEntitiesRefused = true;
    c.nRefusedLine = static_cast<long>(XML_GetCurrentLineNumber(c.parser));
    // Expat counts columns from 0, while reported ones start at 1.
    c.nRefusedColumn = static_cast<long>(XML_GetCurrentColumnNumber(c.parser)) + 1;
    c.Stop();
}

// The code points of a single-byte encoding's 256 bytes (-1: the byte
// means nothing); or why the encoding cannot be read byte by byte.
struct ByteTable {
    // Only None means that map can be used; the other values let the caller say why the encoding
    // was turned down.
    enum class Refusal { None, Unknown, MultiByte, NotAscii };
    std::array<int, 256> map{};
    Refusal eRefused = Refusal::None;
};

// Windows tools write windows-1252 under several names; its table keeps
// the C1 value of the bytes the code page leaves undefined.
bool Is1252(const std::string& sName) { return sName == "WINDOWS-1252" || sName == "CP1252" || sName == "X-CP1252"; }

ByteTable Table1252() {
    static const int high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    ByteTable t;
    // Only bytes 0x80 to 0x9F need the table: 0x85 takes high[5], while 0x41 and 0xE9 stand for
    // themselves.
    for (int i = 0; i < 256; ++i) t.map[i] = (i >= 0x80 && i < 0xA0) ? high[i - 0x80] : i;
    return t;
}

// Every other encoding the C library's iconv knows: each byte converted
// alone. A byte that starts a longer sequence makes it a multi-byte
// encoding, which has no such table.
ByteTable IconvTable(const std::string& sName) {
    ByteTable t;
    // Naming the byte order keeps iconv from writing a byte order mark, so one character is
    // exactly four bytes.
    iconv_t cd = ::iconv_open("UTF-32LE", sName.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        t.eRefused = ByteTable::Refusal::Unknown;
        return t;
    }
    for (int b = 0; b < 256 && t.eRefused == ByteTable::Refusal::None; ++b) {
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        char in = static_cast<char>(b);
        unsigned char out[16];
        char* pIn = &in;
        char* pOut = reinterpret_cast<char*>(out);
        std::size_t nIn = 1, nOut = sizeof out;
        const std::size_t r = ::iconv(cd, &pIn, &nIn, &pOut, &nOut);
        const std::size_t nMade = sizeof out - nOut;
        // EINVAL means that the input ended inside a sequence, so this byte is only the start of a
        // longer one. The loop condition then ends the scan.
        if (r == static_cast<std::size_t>(-1) && errno == EINVAL) {
            t.eRefused = ByteTable::Refusal::MultiByte;
        } else if (r == static_cast<std::size_t>(-1) || nMade != 4) {
            // The byte is invalid, or did not give exactly one code point.
            t.map[b] = -1;
        } else {
            // Puts the little-endian bytes together the same way on any machine: AC 20 00 00 gives
            // 0xAC | 0x2000 = 0x20AC.
            t.map[b] =
                static_cast<int>(out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<unsigned>(out[3]) << 24));
        }
    }
    ::iconv_close(cd);
    // Expat reads the markup itself: its characters must be their ASCII bytes.
    static constexpr std::string_view kFree = "$@\\^`{}~";
    // Letters, digits, markup signs, tab and line ends must map to themselves. The characters in
    // kFree may differ, so another character at the backslash's byte is accepted, while a
    // different one at '<' refuses the encoding.
    for (int b = 0; b < 0x80 && t.eRefused == ByteTable::Refusal::None; ++b) {
        const bool bMarkup = (b >= 0x20 && b < 0x7F && kFree.find(static_cast<char>(b)) == std::string_view::npos) ||
                             b == '\t' || b == '\n' || b == '\r';
        if (bMarkup && t.map[b] != b) t.eRefused = ByteTable::Refusal::NotAscii;
    }
    return t;
}

// Names as a document may declare them; anything else never reaches iconv.
bool PlainEncodingName(std::string_view s) {
    // The length limit also bounds the name that later becomes a key of the table cache.
    if (s.empty() || s.size() > 40) return false;
    for (char ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_' && ch != '.' && ch != ':')
            return false;
    return true;
}

// Built once per encoding and kept for every later document.
const ByteTable& TableFor(const std::string& sName) {
    static std::mutex mutex;
    static std::map<std::string, ByteTable> tables;
    // Held while a table is built, so two threads cannot build the same one. The returned
    // reference stays valid after the unlock, because map entries do not move and none is erased.
    // Refusals are cached as well.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = tables.find(sName);
    if (it == tables.end()) it = tables.emplace(sName, Is1252(sName) ? Table1252() : IconvTable(sName)).first;
    return it->second;
}

// Expat knows UTF-8, UTF-16, Latin-1 and ASCII itself; it asks here for any
// other name a document declares.
int OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
    Context& c = Ctx(data);
    const std::string sDeclared(name ? name : "");
    const std::string sQuoted = "\"" + sDeclared + "\"";
    if (!PlainEncodingName(sDeclared)) {
        c.sEncodingRefused = "unknown encoding " + sQuoted;
        return XML_STATUS_ERROR;
    }
    std::string sName = sDeclared;
    // Upper case lets "windows-1252" and "Windows-1252" share one table and match Is1252(). The
    // declared spelling is kept for the message.
    for (char& ch : sName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const ByteTable& t = TableFor(sName);
    switch (t.eRefused) {
        case ByteTable::Refusal::None:
            break;
        case ByteTable::Refusal::Unknown:
            c.sEncodingRefused = "unknown encoding " + sQuoted;
            break;
        case ByteTable::Refusal::MultiByte:
            c.sEncodingRefused = "unknown encoding: " + sQuoted + " is a multi-byte encoding, which is not read";
            break;
        case ByteTable::Refusal::NotAscii:
            c.sEncodingRefused = "unknown encoding: " + sQuoted + " does not write ASCII as ASCII, which is not read";
            break;
    }
    // The error status makes expat report an unknown encoding; ErrorOf() then puts the reason
    // stored here in its place.
    if (!c.sEncodingRefused.empty()) return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i) info->map[i] = t.map[i];
    info->data = nullptr;
    // A converter is needed only for entries below -1, which mark multi-byte sequences; these
    // tables have none.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

ParserPtr MakeParser(Context& c) {
    // With no encoding named, expat goes by the document's byte order mark or declaration.
    ParserPtr p(XML_ParserCreate(nullptr));
    if (!p) return p;
    c.parser = p.get();
    // Asked once per parse, so the handler's answer holds for the whole document.
    c.bPieces = c.handler && c.handler->TextInPieces();
    XML_SetUserData(c.parser, &c);
    XML_SetElementHandler(c.parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(c.parser, OnText);
    XML_SetCommentHandler(c.parser, OnComment);
    XML_SetProcessingInstructionHandler(c.parser, OnPi);
    XML_SetEntityDeclHandler(c.parser, OnEntityDecl);
    XML_SetUnknownEncodingHandler(c.parser, OnUnknownEncoding, &c);
    // Never read a DTD or external entity: no handler for them and no
    // parameter-entity parsing.
    XML_SetParamEntityParsing(c.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    return p;
}

XmlFatalError ErrorOf(Context& c) {
    XmlFatalError e;
    // Looked at first, because expat's own code would only say that the parse was aborted, and its
    // position may no longer be that of the declaration.
    if (c.bEntitiesRefused) {
        e.nNumber = kXmlErrEntities;
        e.sMessage = "The document type declaration declares entities; such documents are not read.";
        e.nLine = c.nRefusedLine;
        e.nColumn = c.nRefusedColumn;
        return e;
    }
    XML_Error code = XML_GetErrorCode(c.parser);
    e.nNumber = static_cast<long>(code);
    const XML_LChar* text = XML_ErrorString(code);
    e.sMessage = text ? text : "XML error";
    // Expat says no more than "unknown encoding" (also for a table it cannot use).
    if (code == XML_ERROR_UNKNOWN_ENCODING && !c.sEncodingRefused.empty()) e.sMessage = c.sEncodingRefused;
    e.nLine = static_cast<long>(XML_GetCurrentLineNumber(c.parser));
    e.nColumn = static_cast<long>(XML_GetCurrentColumnNumber(c.parser)) + 1;
    return e;
}

// An exception from the handler wins over the parse error, and fatalError() is not called then.
// Text not yet passed on is dropped. This is also used when opening a file or making the parser
// fails, so a handler can get fatalError() without a startDocument() before it.
std::optional<XmlFatalError> Fail(Context& c, XmlFatalError e) {
    if (c.thrown) std::rethrow_exception(c.thrown);
    c.sText.clear();
    c.handler->fatalError(e);
    return e;
}

// After each piece: nullopt to go on, or the outcome.
bool Failed(Context& c, XML_Status status) { return status != XML_STATUS_OK || c.thrown || c.bEntitiesRefused; }

// Text still held goes out before endDocument(). The exception check comes after both, since
// either call may throw.
std::optional<XmlFatalError> Done(Context& c) {
    c.Guard([&] {
        c.FlushText();
        c.handler->endDocument();
    });
    if (c.thrown) std::rethrow_exception(c.thrown);
    return std::nullopt;
}

}  // namespace

std::optional<XmlFatalError> ParseXmlBuffer(std::string_view bytes, XmlContentHandler& handler, std::size_t chunkSize) {
    Context c;
    c.handler = &handler;
    ParserPtr parser = MakeParser(c);
    if (!parser) return Fail(c, {kXmlErrRead, "Out of memory", 0, 0});
    // Zero means all in one piece. Empty input gets 1, though the piece itself is then 0 bytes
    // long.
    if (chunkSize == 0) chunkSize = bytes.size() ? bytes.size() : 1;
    c.Guard([&] { handler.startDocument(); });
    if (c.thrown) std::rethrow_exception(c.thrown);
    std::size_t pos = 0;
    // The body runs at least once, so empty input still reaches expat as a final piece and is
    // reported as an error instead of passing as a document.
    do {
        std::size_t n = std::min(chunkSize, bytes.size() - pos);
        // Expat must be told which piece is the last, or it cannot see that a document is cut off.
        // Ten bytes in chunks of 4 go as 4, 4 and 2, with last set on the third.
        bool last = pos + n == bytes.size();
        XML_Status st = XML_Parse(c.parser, bytes.data() + pos, static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
        if (Failed(c, st)) return Fail(c, ErrorOf(c));
        pos += n;
    } while (pos < bytes.size());
    return Done(c);
}

std::optional<XmlFatalError> ParseXmlFile(const std::filesystem::path& path, XmlContentHandler& handler,
                                          std::size_t chunkSize) {
    Context c;
    c.handler = &handler;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(c, {kXmlErrCannotOpen, "Cannot open " + path.string() + ": " + std::strerror(errno), 0, 0});
    // Closes the file on each return below and when a handler's exception is rethrown. It is made
    // only after open() succeeded.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    ParserPtr parser = MakeParser(c);
    if (!parser) return Fail(c, {kXmlErrRead, "Out of memory", 0, 0});
    if (chunkSize == 0) chunkSize = 256 * 1024;
    c.Guard([&] { handler.startDocument(); });
    if (c.thrown) std::rethrow_exception(c.thrown);
    for (;;) {
        // Reading straight into expat's own buffer saves a copy. Each buffer is handed back
        // through XML_ParseBuffer() before the next is asked for; null means expat could not
        // provide one.
        void* buf = XML_GetBuffer(c.parser, static_cast<int>(chunkSize));
        if (!buf) return Fail(c, ErrorOf(c));
        ssize_t got;
        // A read interrupted by a signal is repeated, not reported.
        do got = ::read(fd, buf, chunkSize);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return Fail(c, {kXmlErrRead, "Read error on " + path.string() + ": " + std::strerror(errno), 0, 0});
        // A short read is not the end; only 0 is, and it is passed on as an empty final piece. A
        // 10-byte file takes two rounds, 10 and then 0, and the second lets expat report unclosed
        // elements.
        XML_Status st = XML_ParseBuffer(c.parser, static_cast<int>(got), got == 0 ? XML_TRUE : XML_FALSE);
        if (Failed(c, st)) return Fail(c, ErrorOf(c));
        if (got == 0) break;
    }
    return Done(c);
}

}  // namespace Platform
