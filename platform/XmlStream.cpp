#include "platform/XmlStream.h"

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

namespace Platform {

std::string_view XmlAttributes::LocalName(std::size_t i) const {
    std::string_view q = items[i].first;
    std::size_t colon = q.find(':');
    return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

std::optional<std::string_view> XmlAttributes::ValueOf(std::string_view qname) const {
    for (const auto& [name, value] : items)
        if (name == qname) return value;
    return std::nullopt;
}

namespace {

struct ParserDeleter {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using ParserPtr = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// State shared with the expat callbacks.
struct Context {
    XML_Parser parser = nullptr;
    XmlContentHandler* handler = nullptr;
    bool bPieces = false;              // pass text on as it comes
    XmlAttributes attributes;
    std::string sText;                 // character data not yet passed on
    std::exception_ptr thrown;         // from the handler; rethrown after the parse
    bool bEntitiesRefused = false;
    long nRefusedLine = 0;
    long nRefusedColumn = 0;

    void Stop() { XML_StopParser(parser, XML_FALSE); }

    void FlushText() {
        if (sText.empty()) return;
        handler->characters(sText);
        sText.clear();
    }

    template <class F>
    void Guard(F&& f) {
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
        c.attributes.items.clear();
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
    if (c.bPieces) c.Guard([&] { c.handler->characters(std::string_view(s, static_cast<std::size_t>(len))); });
    else c.sText.append(s, static_cast<std::size_t>(len));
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
    if (c.bEntitiesRefused) return;
    c.bEntitiesRefused = true;
    c.nRefusedLine = static_cast<long>(XML_GetCurrentLineNumber(c.parser));
    c.nRefusedColumn = static_cast<long>(XML_GetCurrentColumnNumber(c.parser)) + 1;
    c.Stop();
}

// Expat knows UTF-8, UTF-16, Latin-1 and ASCII; Windows tools also write
// windows-1252, a single-byte table away.
int OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    static const char* const names[] = {"windows-1252", "cp1252", "x-cp1252"};
    bool known = false;
    for (const char* n : names)
        if (::strcasecmp(name, n) == 0) known = true;
    if (!known) return XML_STATUS_ERROR;
    static const int high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 256; ++i) info->map[i] = (i >= 0x80 && i < 0xA0) ? high[i - 0x80] : i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

ParserPtr MakeParser(Context& c) {
    ParserPtr p(XML_ParserCreate(nullptr));
    if (!p) return p;
    c.parser = p.get();
    c.bPieces = c.handler && c.handler->TextInPieces();
    XML_SetUserData(c.parser, &c);
    XML_SetElementHandler(c.parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(c.parser, OnText);
    XML_SetCommentHandler(c.parser, OnComment);
    XML_SetProcessingInstructionHandler(c.parser, OnPi);
    XML_SetEntityDeclHandler(c.parser, OnEntityDecl);
    XML_SetUnknownEncodingHandler(c.parser, OnUnknownEncoding, nullptr);
    // Never read a DTD or external entity: no handler for them and no
    // parameter-entity parsing.
    XML_SetParamEntityParsing(c.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    return p;
}

XmlFatalError ErrorOf(Context& c) {
    XmlFatalError e;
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
    e.nLine = static_cast<long>(XML_GetCurrentLineNumber(c.parser));
    e.nColumn = static_cast<long>(XML_GetCurrentColumnNumber(c.parser)) + 1;
    return e;
}

std::optional<XmlFatalError> Fail(Context& c, XmlFatalError e) {
    if (c.thrown) std::rethrow_exception(c.thrown);
    c.sText.clear();
    c.handler->fatalError(e);
    return e;
}

// After each piece: nullopt to go on, or the outcome.
bool Failed(Context& c, XML_Status status) {
    return status != XML_STATUS_OK || c.thrown || c.bEntitiesRefused;
}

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
    if (chunkSize == 0) chunkSize = bytes.size() ? bytes.size() : 1;
    c.Guard([&] { handler.startDocument(); });
    if (c.thrown) std::rethrow_exception(c.thrown);
    std::size_t pos = 0;
    do {
        std::size_t n = std::min(chunkSize, bytes.size() - pos);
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
        void* buf = XML_GetBuffer(c.parser, static_cast<int>(chunkSize));
        if (!buf) return Fail(c, ErrorOf(c));
        ssize_t got;
        do got = ::read(fd, buf, chunkSize);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return Fail(c, {kXmlErrRead, "Read error on " + path.string() + ": " + std::strerror(errno), 0, 0});
        XML_Status st = XML_ParseBuffer(c.parser, static_cast<int>(got), got == 0 ? XML_TRUE : XML_FALSE);
        if (Failed(c, st)) return Fail(c, ErrorOf(c));
        if (got == 0) break;
    }
    return Done(c);
}

}  // namespace Platform
