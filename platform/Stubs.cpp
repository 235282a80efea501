// Temporary bodies so that callers link while the real ones are written.
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/LineFile.h"
#include "platform/Process.h"
#include "platform/XmlDocument.h"
#include "platform/XmlStream.h"

namespace Platform {
// Bytes pass through unchanged. ASCII text is already right this way, as both encodings share
// those 128 codes.
std::string Cp1252ToUtf8(std::string_view b) { return std::string(b); }
// Appends to what the caller has in out and leaves the earlier text alone.
void AppendCp1252AsUtf8(std::string& out, std::string_view b) { out.append(b); }
std::string Utf8ToCp1252(std::string_view u) { return std::string(u); }
std::string Utf8ToLatin1(std::string_view u) { return std::string(u); }
std::string EncodeText(std::string_view u, TextEncoding) { return std::string(u); }
bool IsValidUtf8(std::string_view) { return true; }
bool Utf8Validator::Feed(std::string_view) { return bValid; }
// A sequence still pending at the end would make the text invalid; Feed() here changes neither
// member, so the answer rests on their initial values.
bool Utf8Validator::Finish() const { return bValid && nPending == 0; }
std::string DecodeText(std::string_view b) { return std::string(b); }

LineReader::LineReader() = default;
// Open()'s result is dropped here, so a caller using this constructor has to ask IsOpen().
LineReader::LineReader(const std::filesystem::path& p, Mode m) { Open(p, m); }
LineReader::~LineReader() { Close(); }
bool LineReader::Open(const std::filesystem::path&, Mode) { return false; }
bool LineReader::IsOpen() const { return pFile != nullptr; }
void LineReader::Close() {}
bool LineReader::ReadLine(std::string&) { return false; }
// True here goes with false from ReadLine(), so a read loop ends at once whichever of the two it
// tests.
bool LineReader::AtEnd() { return true; }
bool LineReader::Fill() { return false; }

LineWriter::LineWriter() = default;
LineWriter::~LineWriter() = default;
// Each writer call reports failure, so a caller takes its error path and does not believe that
// data was stored.
bool LineWriter::Open(const std::filesystem::path&, OpenMode, TextEncoding) { return false; }
bool LineWriter::WriteLine(std::string_view) { return false; }
bool LineWriter::Write(std::string_view) { return false; }
bool LineWriter::Flush() { return false; }
bool LineWriter::Close() { return false; }

// Only the target path is kept; no file is created or touched.
CommittedFile::CommittedFile(const std::filesystem::path& t, TextEncoding) : target(t) {}
CommittedFile::~CommittedFile() = default;
bool CommittedFile::WriteLine(std::string_view) { return false; }
bool CommittedFile::Write(std::string_view) { return false; }
bool CommittedFile::Commit() { return false; }
void CommittedFile::Discard() {}
std::string CommittedFile::ErrorText() const { return sError; }

// The result is value-initialised, and no process is started.
ProcessResult StartAndWait(const std::filesystem::path&, const std::vector<std::string>&) { return {}; }
bool FileExists(const std::filesystem::path&) { return false; }

// The index must be below the number of items, as it is not checked. The name comes back whole,
// prefix included.
std::string_view XmlAttributes::LocalName(std::size_t i) const { return items[i].first; }
std::optional<std::string_view> XmlAttributes::ValueOf(std::string_view) const { return std::nullopt; }
// An engaged optional means failure and nullopt means success, so this default error keeps callers
// from taking the file as read. The handler gets no calls.
std::optional<XmlFatalError> ParseXmlFile(const std::filesystem::path&, XmlContentHandler&, std::size_t) { return XmlFatalError{}; }
std::optional<XmlFatalError> ParseXmlBuffer(std::string_view, XmlContentHandler&, std::size_t) { return XmlFatalError{}; }

// Null agrees with the empty strings and lists below: each node looks absent.
XmlNode::Type XmlNode::NodeType() const { return Type::Null; }
std::string XmlNode::Name() const { return {}; }
std::string XmlNode::LocalName() const { return {}; }
std::string XmlNode::Value() const { return {}; }
std::string XmlNode::Text() const { return {}; }
std::optional<std::string> XmlNode::Attribute(std::string_view) const { return std::nullopt; }
bool XmlNode::HasAttribute(std::string_view) const { return false; }
std::vector<XmlNode> XmlNode::Children() const { return {}; }
XmlNode XmlNode::ChildElement(std::string_view) const { return {}; }
std::vector<XmlNode> XmlNode::ChildElements(std::string_view) const { return {}; }
std::vector<XmlNode> XmlNode::Descendants(std::string_view) const { return {}; }
// Failing here tells callers not to go on to Root(), which gives a null node.
bool XmlDocument::LoadFile(const std::filesystem::path&) { return false; }
bool XmlDocument::LoadString(std::string_view) { return false; }
bool XmlDocument::Load(std::string_view) { return false; }
std::vector<XmlNode> XmlDocument::Children() const { return {}; }
XmlNode XmlDocument::Root() const { return {}; }
std::string XmlDocument::RootLocalName() const { return {}; }
}  // namespace Platform
