/*
 * Reads text line by line with its encoding detected, writes text through a buffer, and replaces
 * files by way of a temporary one. LineReader's Open may run PreScan to settle the encoding; after
 * that ReadLine cuts lines out of one buffer that Fill renews. LineWriter encodes, gathers bytes
 * and passes them on in Flush, and its first error stops further writing. CommittedFile lends its
 * writer a temporary file next to the target, which Commit renames over the target and Discard
 * removes; without a successful Commit the target is untouched.
 */
#include "platform/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>

namespace Platform {

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;
constexpr std::size_t kWriteChunk = 64 * 1024;

std::string ErrnoText(int err) { return std::strerror(err); }

ssize_t ReadSome(int fd, char* p, std::size_t n) {
    for (;;) {
        ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

}  // namespace

// ---------------------------------------------------------------- LineReader

LineReader::LineReader() = default;

LineReader::LineReader(const std::filesystem::path& path, Mode mode) { Open(path, mode); }

LineReader::~LineReader() { Close(); }

bool LineReader::IsOpen() const { return fd >= 0; }

void LineReader::Close() {
    // sError is left alone, so Open can set its message and then close.
    if (fd >= 0) ::close(fd);
    fd = -1;
    nBase = 0;
    nPos = nEnd = 0;
    bCacheValid = false;
}

bool LineReader::Open(const std::filesystem::path& path, Mode mode) {
    Close();
    bEof = bFailed = bBom = false;
    nLine = 0;
    sError.clear();
    eMode = mode;
    eEncoding = TextEncoding::Utf8;
    sName = path.string();
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        sError = "Cannot open " + sName + ": " + ErrnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        sError = "Cannot open " + sName + ": it is a folder";
        Close();
        return false;
    }
    // A small file gets a buffer of its own size: zeroing a full chunk for
    // every short file opened costs more than reading it.
    std::size_t nChunk = kReadChunk;
    // One byte more than the size keeps the buffer non-empty for an empty file: a read of zero
    // bytes answers 0 whatever there is to read.
    if (S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) < kReadChunk)
        nChunk = static_cast<std::size_t>(st.st_size) + 1;
    buffer.resize(nChunk);
    if (mode == Mode::Decode && !PreScan()) {
        Close();
        return false;
    }
    return true;
}

// Decides the encoding: a BOM says UTF-8 (and is skipped); otherwise the whole
// file is checked for UTF-8, stopping at the first invalid sequence.
bool LineReader::PreScan() {
    if (!Fill()) return !bFailed;
    if (nEnd - nPos >= 3 && std::memcmp(buffer.data() + nPos, kUtf8Bom.data(), 3) == 0) {
        bBom = true;
        nPos += 3;
        return true;
    }
    // Remembers where the first chunk ended. The scan below reads on from there into its own
    // buffer, and the file is set back afterwards, so ReadLine finds the first chunk still in
    // place and the next Fill goes on right behind it.
    off_t here = ::lseek(fd, 0, SEEK_CUR);
    if (here < 0) {
        // Not seekable (a pipe): judge by what the first chunk shows.
        Utf8Validator v;
        v.Feed(std::string_view(buffer.data() + nPos, nEnd - nPos));
        // Valid, not Finish: the chunk may end in the middle of a good sequence.
        if (!v.Valid()) eEncoding = TextEncoding::Cp1252;
        return true;
    }
    Utf8Validator v;
    v.Feed(std::string_view(buffer.data() + nPos, nEnd - nPos));
    std::vector<char> scan;
    if (v.Valid() && !bEof) {
        scan.resize(buffer.size());
        for (;;) {
            ssize_t got = ReadSome(fd, scan.data(), scan.size());
            if (got < 0) {
                bFailed = true;
                sError = "Read error on " + sName + ": " + ErrnoText(errno);
                return false;
            }
            if (got == 0 || !v.Feed(std::string_view(scan.data(), static_cast<std::size_t>(got)))) break;
        }
        if (::lseek(fd, here, SEEK_SET) < 0) {
            bFailed = true;
            sError = "Cannot seek in " + sName + ": " + ErrnoText(errno);
            return false;
        }
    }
    // A sequence still open at the end of the file counts as broken here and means 1252.
    if (!v.Finish()) eEncoding = TextEncoding::Cp1252;
    return true;
}

// Refills the buffer once the bytes in it are used up.
bool LineReader::Fill() {
    if (fd < 0 || bEof) return false;
    // nBase is the file offset of the buffer's first byte: after a first chunk of 262144 bytes it
    // goes from 0 to 262144. nEnd is zeroed next, so a later call does not add it twice.
    nBase += nEnd;
    nPos = nEnd = 0;
    bCacheValid = false;
    ssize_t got = ReadSome(fd, buffer.data(), buffer.size());
    if (got < 0) {
        bFailed = true;
        bEof = true;
        sError = "Read error on " + sName + ": " + ErrnoText(errno);
        return false;
    }
    if (got == 0) {
        bEof = true;
        return false;
    }
    nEnd = static_cast<std::size_t>(got);
    return true;
}

bool LineReader::Finish(std::string& line) {
    ++nLine;
    if (eMode == Mode::Decode && eEncoding == TextEncoding::Cp1252) {
        // CR and LF are single bytes with the same meaning in 1252, so lines can be cut first and
        // decoded whole.
        line.clear();
        AppendCp1252AsUtf8(line, sRaw);
    }
    return true;
}

bool LineReader::ReadLine(std::string& line) {
    const bool bDecode = eMode == Mode::Decode && eEncoding == TextEncoding::Cp1252;
    std::string& raw = bDecode ? sRaw : line;
    raw.clear();
    line.clear();
    if (fd < 0) return false;
    bool bAny = false;
    for (;;) {
        if (nPos == nEnd && !Fill()) break;
        const char* base = buffer.data();
        // Next CR and next LF are looked up once and reused until passed, so
        // each byte is scanned about twice whatever the line end.
        if (!bCacheValid || nNextCr < nPos) {
            // nEnd stands for none found. In a file with LF alone the CR search runs once per
            // buffer instead of once per line.
            const void* p = std::memchr(base + nPos, '\r', nEnd - nPos);
            nNextCr = p ? static_cast<std::size_t>(static_cast<const char*>(p) - base) : nEnd;
        }
        if (!bCacheValid || nNextLf < nPos) {
            const void* p = std::memchr(base + nPos, '\n', nEnd - nPos);
            nNextLf = p ? static_cast<std::size_t>(static_cast<const char*>(p) - base) : nEnd;
        }
        bCacheValid = true;
        // For "a\r\nb" stop is 1, the line is "a" and the LF at 2 is passed below, so the next
        // line starts at 3.
        std::size_t stop = nNextCr < nNextLf ? nNextCr : nNextLf;
        // No line end in the rest of the buffer: keep these bytes and read on, so a line may be
        // longer than the buffer.
        if (stop == nEnd) {
            raw.append(base + nPos, nEnd - nPos);
            nPos = nEnd;
            bAny = true;
            continue;
        }
        raw.append(base + nPos, stop - nPos);
        nPos = stop + 1;
        if (base[stop] == '\r') {
            // A CR as the buffer's last byte needs the next chunk before its LF can be seen;
            // otherwise that LF would give an extra empty line. The text is already in raw, so the
            // buffer may be overwritten.
            if (nPos == nEnd) Fill();
            if (nPos < nEnd && buffer[nPos] == '\n') ++nPos;
        }
        return Finish(line);
    }
    // Text after the last line end is a line of its own; a file that ends with a line end gives no
    // empty line after it.
    if (bAny) return Finish(line);
    return false;
}

// nOffset counts from the file's first byte, a BOM included, and should be the start of a line;
// nLinesBefore restarts the line count. The encoding settled by Open stays. If the seek fails, the
// buffer and position are left as they were.
bool LineReader::Seek(std::uint64_t nOffset, std::size_t nLinesBefore) {
    if (fd < 0) return false;
    if (::lseek(fd, static_cast<off_t>(nOffset), SEEK_SET) < 0) {
        sError = "Cannot seek in " + sName + ": " + ErrnoText(errno);
        return false;
    }
    nBase = nOffset;
    nPos = nEnd = 0;
    bCacheValid = false;
    bEof = false;
    nLine = nLinesBefore;
    return true;
}

bool LineReader::AtEnd() {
    if (fd < 0) return true;
    if (nPos < nEnd) return false;
    return !Fill();
}

// ---------------------------------------------------------------- LineWriter

LineWriter::LineWriter() = default;

LineWriter::~LineWriter() { Close(); }

void LineWriter::Fail(const std::string& what, int err) {
    // The first error is kept, as later ones tend to follow from it.
    if (sError.empty()) sError = what + " " + sName + ": " + ErrnoText(err);
}

bool LineWriter::Open(const std::filesystem::path& path, OpenMode mode, TextEncoding encoding) {
    Close();
    sError.clear();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == OpenMode::Append ? O_APPEND : O_TRUNC);
    int f = ::open(path.c_str(), flags, 0666);
    if (f < 0) {
        sName = path.string();
        Fail("Cannot open", errno);
        return false;
    }
    return Adopt(f, path.string(), encoding);
}

bool LineWriter::Adopt(int fdIn, const std::string& name, TextEncoding encoding) {
    fd = fdIn;
    sName = name;
    eEncoding = encoding;
    sBuffer.clear();
    // Less than one chunk waits between writes, so an append of up to one chunk fits without
    // growing.
    sBuffer.reserve(kWriteChunk * 2);
    return true;
}

bool LineWriter::WriteBytes(std::string_view bytes) {
    if (fd < 0) {
        if (sError.empty()) sError = "Write to a file that is not open";
        return false;
    }
    if (!sError.empty()) return false;
    sBuffer.append(bytes);
    if (sBuffer.size() >= kWriteChunk) return Flush();
    return true;
}

bool LineWriter::Write(std::string_view text) {
    if (eEncoding == TextEncoding::Utf8) return WriteBytes(text);
    // Each call is encoded by itself, so a character split over two calls would come out as "?"
    // marks.
    sScratch = EncodeText(text, eEncoding);
    return WriteBytes(sScratch);
}

bool LineWriter::WriteLine(std::string_view text) {
    if (!Write(text)) return false;
    return WriteBytes("\r\n");
}

bool LineWriter::Flush() {
    if (fd < 0) return sError.empty();
    std::size_t done = 0;
    while (sError.empty() && done < sBuffer.size()) {
        // write may take fewer bytes than asked, so the rest is offered again.
        ssize_t n = ::write(fd, sBuffer.data() + done, sBuffer.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Write error on", errno);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    sBuffer.clear();
    return sError.empty();
}

bool LineWriter::Close() {
    if (fd < 0) return sError.empty();
    Flush();
    // Some file systems report a failed write as late as close.
    if (::close(fd) != 0) Fail("Write error on", errno);
    fd = -1;
    return sError.empty();
}

// ------------------------------------------------------------- CommittedFile

namespace {

// Committing renames over the target: a folder, a device or a FIFO in its
// place would be replaced by a regular file. Answers the reason, empty when
// the target is missing or a regular file; sets errno for callers that map it.
std::string NotReplaceable(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    errno = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
    return "Cannot write " + target.string() + ": " +
           (S_ISDIR(st.st_mode) ? "it is a folder" : "it exists and is not a regular file");
}

}  // namespace

CommittedFile::CommittedFile(const std::filesystem::path& targetPath, TextEncoding encoding) : target(targetPath) {
    sError = NotReplaceable(target);
    if (!sError.empty()) return;
    // The temporary file goes in the target's folder because rename works within one file system.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    static std::atomic<unsigned> counter{0};
    std::mt19937_64 rng(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        (static_cast<std::uint64_t>(::getpid()) << 20) ^ counter.fetch_add(1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", static_cast<unsigned long long>(rng() & 0xFFFFFFFFull));
        std::string leaf(1, '.');
        leaf.append(target.filename().string()).append(suffix);
        std::filesystem::path candidate = folder / leaf;
        // O_EXCL refuses a name already in use; then another is tried, up to 100 times.
        int f = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f >= 0) {
            tempPath = candidate;
            // Replacing a file keeps its permissions.
            struct stat st {};
            if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(f, st.st_mode & 07777);
            writer.Adopt(f, candidate.string(), encoding);
            return;
        }
        if (errno != EEXIST) {
            sError = "Cannot create a file in " + folder.string() + ": " + ErrnoText(errno);
            return;
        }
    }
    sError = "Cannot create a temporary file in " + folder.string();
}

CommittedFile::~CommittedFile() {
    if (!bCommitted) Discard();
}

bool CommittedFile::WriteLine(std::string_view text) { return sError.empty() && writer.WriteLine(text); }

bool CommittedFile::Write(std::string_view text) { return sError.empty() && writer.Write(text); }

void CommittedFile::Discard() {
    if (bCommitted) return;
    writer.Close();
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    tempPath.clear();
}

bool CommittedFile::Commit() {
    if (bCommitted) return true;
    if (!sError.empty() || !writer.IsOpen()) {
        if (sError.empty()) sError = "Nothing to commit for " + target.string();
        Discard();
        return false;
    }
    bool ok = writer.Flush();
    // The data must reach the disk before the name changes, or a crash could leave a target with
    // missing content. EINVAL means the file cannot be synced and is let pass.
    if (ok && ::fsync(writer.fd) != 0 && errno != EINVAL) {
        writer.Fail("Write error on", errno);
        ok = false;
    }
    // Close stands first so that it runs even when ok is already false.
    ok = writer.Close() && ok;
    if (ok) {
        // The target may have been put in place while the file was written.
        std::string why = NotReplaceable(target);
        if (!why.empty()) {
            sError = why;
            ok = false;
        }
    }
    // rename swaps the name in one step: other processes see the old file or the new one, not half
    // of either.
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        sError = "Cannot replace " + target.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) {
        Discard();
        return false;
    }
    bCommitted = true;
    tempPath.clear();
    return true;
}

std::string CommittedFile::ErrorText() const { return sError.empty() ? writer.ErrorText() : sError; }

}  // namespace Platform
