#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

namespace Platform {

// Reads a text file line by line. A line ends at CR LF, LF or a lone CR;
// every other control character (form feed, ESC, NUL...) stays in the line.
// In Decode mode the file is decoded by the input rule (BOM or valid UTF-8
// throughout: UTF-8, else 1252); a cheap streaming pre-scan decides which.
// Memory does not depend on the size of the file.
class LineReader {
public:
    enum class Mode { Decode, Raw };

    LineReader();
    explicit LineReader(const std::filesystem::path& path, Mode mode = Mode::Decode);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file cannot be opened (ErrorText() says why).
    bool Open(const std::filesystem::path& path, Mode mode = Mode::Decode);
    bool IsOpen() const;
    void Close();

    // Next line without its end. False when there is no further line: reading
    // past the end, as opposed to an empty line, which answers true and "".
    // A file that ends with a line end has no empty line after it.
    bool ReadLine(std::string& line);
    // True once no further line can be read.
    bool AtEnd();
    // 1-based number of the line last read; 0 before the first.
    std::size_t LineNumber() const { return nLine; }
    // Byte offset in the file where the next ReadLine starts.
    std::uint64_t Tell() const { return nBase + nPos; }
    // Goes back (or on) to an offset that Tell gave; the next ReadLine reads
    // the line starting there. False when the file cannot seek. LineNumber
    // goes on from nLinesBefore, the count of lines before that offset (as
    // LineNumber gave it when Tell did), so that messages name the file's
    // own lines.
    bool Seek(std::uint64_t nOffset, std::size_t nLinesBefore = 0);

    // What the pre-scan decided (Raw mode: Utf8, nothing decoded).
    TextEncoding Encoding() const { return eEncoding; }
    bool HadBom() const { return bBom; }
    // A read error (as opposed to the end of the file).
    bool Failed() const { return bFailed; }
    const std::string& ErrorText() const { return sError; }

private:
    bool Fill();
    bool PreScan();
    bool Finish(std::string& line);

    int fd = -1;
    std::vector<char> buffer;
    std::uint64_t nBase = 0;  // file offset of buffer[0]
    std::size_t nPos = 0;
    std::size_t nEnd = 0;
    std::size_t nNextCr = 0;  // cached place of the next CR / LF at or after nPos
    std::size_t nNextLf = 0;
    bool bCacheValid = false;
    bool bEof = false;
    bool bFailed = false;
    bool bBom = false;
    Mode eMode = Mode::Decode;
    TextEncoding eEncoding = TextEncoding::Utf8;
    std::size_t nLine = 0;
    std::string sRaw;
    std::string sName;
    std::string sError;
};

// Writes lines ending in CR LF through a buffer, encoding UTF-8 text for the
// file (UTF-8 unchanged, 1252 or Latin-1 with "?" for what they cannot hold).
// The first write error is kept: later writes answer false and Close() reports it.
class LineWriter {
public:
    enum class OpenMode { Truncate, Append };

    LineWriter();
    ~LineWriter();  // closes; an error at that point is lost, so call Close()
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool Open(const std::filesystem::path& path, OpenMode mode = OpenMode::Truncate,
              TextEncoding encoding = TextEncoding::Utf8);
    bool IsOpen() const { return fd >= 0; }

    bool WriteLine(std::string_view text);  // text and CR LF
    bool Write(std::string_view text);      // text only
    bool Flush();
    // Flushes and closes; false when any write, the flush or the close failed.
    bool Close();

    bool Ok() const { return sError.empty(); }
    const std::string& ErrorText() const { return sError; }
    TextEncoding Encoding() const { return eEncoding; }

private:
    friend class CommittedFile;
    bool Adopt(int fdIn, const std::string& sName, TextEncoding encoding);
    bool WriteBytes(std::string_view bytes);
    void Fail(const std::string& what, int err);

    int fd = -1;
    TextEncoding eEncoding = TextEncoding::Utf8;
    std::string sName;
    std::string sBuffer;
    std::string sScratch;
    std::string sError;
};

// An output file written under a temporary name in the target's folder and
// renamed over the target by Commit(). Without a successful Commit() the
// temporary file is removed and an existing target stays as it was.
class CommittedFile {
public:
    explicit CommittedFile(const std::filesystem::path& target, TextEncoding encoding = TextEncoding::Utf8);
    ~CommittedFile();
    CommittedFile(const CommittedFile&) = delete;
    CommittedFile& operator=(const CommittedFile&) = delete;

    // False when the temporary file could not be created.
    bool IsOpen() const { return writer.IsOpen() || bCommitted; }

    bool WriteLine(std::string_view text);
    bool Write(std::string_view text);

    // Flushes, closes and renames over the target. False (and the temporary
    // file removed, the target untouched) when anything failed on the way.
    bool Commit();
    // Gives up: removes the temporary file.
    void Discard();

    bool Ok() const { return sError.empty() && writer.Ok(); }
    std::string ErrorText() const;
    const std::filesystem::path& Target() const { return target; }
    const std::filesystem::path& TempPath() const { return tempPath; }

private:
    std::filesystem::path target;
    std::filesystem::path tempPath;
    LineWriter writer;
    bool bCommitted = false;
    std::string sError;
};

}  // namespace Platform
