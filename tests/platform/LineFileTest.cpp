/*
 * Checks reading text line by line, writing it with a chosen encoding, and replacing a file only
 * once its new content is complete. The reader tests write exact bytes, read them back as lines
 * and compare text, positions, line numbers and the encoding found. The writer tests go the other
 * way and compare the bytes on disk. The tests of committed files also list the folder, so that a
 * temporary file left behind shows. Failures are provoked with /dev/full, missing folders, FIFOs
 * and a file size limit.
 */
#include "platform/LineFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Reads a file to its end and returns its lines, checking on the way what must hold for any input:
// a read past the end fails again, empties the string, and leaves the line number at the count of
// lines read.
std::vector<std::string> ReadAll(const std::filesystem::path& p, LineReader::Mode mode = LineReader::Mode::Decode) {
    LineReader r;
    EXPECT_TRUE(r.Open(p, mode)) << r.ErrorText();
    std::vector<std::string> lines;
    std::string line;
    while (r.ReadLine(line)) lines.push_back(line);
    EXPECT_FALSE(r.ReadLine(line)) << "reading past the end stays past the end";
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.LineNumber(), lines.size());
    return lines;
}

std::vector<std::string> Files(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(LineReader, LineEndsAndLastLine) {
    using V = std::vector<std::string>;
    // A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, not three,
    // and an empty file gives none.
    struct Case {
        std::string bytes;
        V lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},          // last line without an end
        {"a\rb\r", {"a", "b"}},        // lone CR
        {"a\r\r\nb", {"a", "", "b"}},  // CR, then CR LF: one empty line between
        {"a\n\r\nb\n\n", {"a", "", "b", ""}},
        {"\r\n", {""}},
        {"\n\n\n", {"", "", ""}},
        {"x\fy\x1B[0m\tz\r\n", {"x\fy\x1B[0m\tz"}},  // form feed, ESC and TAB stay
        {std::string("nul\0inside\n", 11), {std::string("nul\0inside", 10)}},
        {"\x1A", {"\x1A"}},  // an end-of-file mark is just a character
    };
    ScratchFolder dir;
    for (const auto& c : cases) {
        WriteBytes(dir / "in.txt", c.bytes);
        EXPECT_EQ(ReadAll(dir / "in.txt"), c.lines) << testing::PrintToString(c.bytes);
        // Raw mode must split in the same places; the text is equal too, as these inputs are ASCII
        // without a BOM.
        EXPECT_EQ(ReadAll(dir / "in.txt", LineReader::Mode::Raw), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST(LineReader, LineEndsThatStraddleTheReadBuffer) {
    // The reader's buffer is 256 KiB; put CR LF and lone CRs across its edge
    // at a few places around it.
    ScratchFolder dir;
    // Offsets count from 0, so the first 262144 bytes end at 262143. With 262142 the CR LF is the
    // last pair before the edge, with 262143 the edge falls between CR and LF, with 262144 the CR
    // comes first after it. 524287 splits the pair at the second edge.
    for (std::size_t len : {262142u, 262143u, 262144u, 524287u}) {
        std::string first(len, 'x');
        WriteBytes(dir / "big.txt", first + "\r\nsecond\rthird");
        std::vector<std::string> lines = ReadAll(dir / "big.txt");
        ASSERT_EQ(lines.size(), 3u) << len;
        EXPECT_EQ(lines[0], first);
        EXPECT_EQ(lines[1], "second");
        EXPECT_EQ(lines[2], "third");
    }
}

// Tell gives each line's own start; seeking there reads that line again,
// whatever the line ends, a BOM or a line straddling the read buffer.
TEST(LineReader, TellAndSeekReturnToALinesStart) {
    ScratchFolder dir;
    // After 262142 bytes and CR LF, "two" starts at 262144, exactly where the second buffer
    // begins.
    const std::string big(262142, 'b');
    const std::string cases[] = {"one\r\ntwo\r\nthree", "one\ntwo\nthree\n", "one\rtwo\rthree",
                                 "\xEF\xBB\xBFone\r\ntwo\r\nthree\r\n", big + "\r\ntwo\r\nthree"};
    for (const std::string& bytes : cases) {
        WriteBytes(dir / "in.txt", bytes);
        LineReader r(dir / "in.txt");
        ASSERT_TRUE(r.IsOpen());
        std::vector<std::uint64_t> starts;
        std::vector<std::string> lines;
        std::string line;
        for (;;) {
            // The position must be taken before the read, since afterwards it is the start of the
            // next line.
            const std::uint64_t at = r.Tell();
            if (!r.ReadLine(line)) break;
            starts.push_back(at);
            lines.push_back(line);
        }
        ASSERT_EQ(lines.size(), 3u);
        // Positions count bytes of the file, not of the decoded text, so BOM and line ends are
        // included.
        EXPECT_EQ(r.Tell(), bytes.size()) << "at the end: the file's size";
        // Last, first, middle: this order seeks backwards as well as forwards, and also from a
        // reader that has already met the end.
        for (std::size_t i : {2u, 0u, 1u}) {
            // The second argument is the number of lines before the position, which the reader
            // cannot know from a byte offset; the next read then makes it i + 1.
            ASSERT_TRUE(r.Seek(starts[i], i));
            ASSERT_TRUE(r.ReadLine(line));
            EXPECT_EQ(line, lines[i]);
            EXPECT_EQ(r.LineNumber(), i + 1) << "the file's own line number";
        }
        // The last line sought was index 1, so index 2 follows, and then the end.
        EXPECT_TRUE(r.ReadLine(line));
        EXPECT_EQ(line, lines[2]) << "reading goes on after the line sought";
        EXPECT_FALSE(r.ReadLine(line));
    }
}

TEST(LineReader, DecodesByTheWholeFile) {
    ScratchFolder dir;
    const std::string ascii(300000, 'a');  // longer than one buffer, so the pre-scan must look past it
    // With 262143 bytes in front, the euro sign's first byte E2 is the last in the buffer and 82
    // AC open the next one. A check that judged each buffer by itself would take the text for
    // 1252.
    const std::string edge(262143, 'e');
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        TextEncoding encoding;
        bool bom;
    } cases[] = {
        {"caf\xC3\xA9\r\nna\xC3\xAFve", {"caf\u00E9", "na\u00EFve"}, TextEncoding::Utf8, false},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9\r\n",
         {"caf\u00E9"},
         TextEncoding::Utf8,
         true},
        {"caf\xE9\r\n\x80", {"caf\u00E9", "\u20AC"}, TextEncoding::Cp1252, false},
        // Valid UTF-8 up to a 1252 byte far down: every line is read as 1252.
        {"\xC3\xA9\n" + ascii + "\n\xE9", {"\u00C3\u00A9", ascii, "\u00E9"}, TextEncoding::Cp1252, false},
        // A UTF-8 sequence cut by the edge of the 256 KiB read buffer is still valid.
        {edge + "\xE2\x82\xAC" + ascii, {edge + "\u20AC" + ascii}, TextEncoding::Utf8, false},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / "in.txt", c.bytes);
        LineReader r(dir / "in.txt");
        ASSERT_TRUE(r.IsOpen());
        std::vector<std::string> lines;
        std::string line;
        while (r.ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
        // The encoding is that of the whole file: one byte that is not UTF-8 changes how the
        // earlier lines are read too.
        EXPECT_EQ(r.Encoding(), c.encoding);
        EXPECT_EQ(r.HadBom(), c.bom);
    }
}

TEST(LineReader, RawModeKeepsTheBytes) {
    ScratchFolder dir;
    // The literal is in two pieces because "a" is a hex digit and would be taken into the escape
    // before it.
    WriteBytes(dir / "in.txt",
               "\xEF\xBB\xBF"
               "a\xE9\r\n");
    // Raw mode removes the line end but neither drops the BOM nor converts E9.
    EXPECT_EQ(ReadAll(dir / "in.txt", LineReader::Mode::Raw), std::vector<std::string>{"\xEF\xBB\xBF"
                                                                                       "a\xE9"});
}

TEST(LineReader, MissingFileOrFolderDoesNotOpen) {
    ScratchFolder dir;
    for (const auto& p : {dir / "missing.txt", dir.path}) {
        LineReader r;
        EXPECT_FALSE(r.Open(p));
        EXPECT_FALSE(r.IsOpen());
        EXPECT_FALSE(r.ErrorText().empty());
        // Filled beforehand to show that a failed read empties the string instead of leaving the
        // old text in it.
        std::string line = "stale";
        EXPECT_FALSE(r.ReadLine(line));
        EXPECT_EQ(line, "");
    }
}

TEST(LineWriter, EndsLinesWithCrLfEncodesAndAppends) {
    ScratchFolder dir;
    const auto out = dir / "out.txt";
    {
        LineWriter w;
        ASSERT_TRUE(w.Open(out));
        // Without further arguments Open starts a new file in UTF-8, so the two bytes of the
        // accented letter go out unchanged.
        EXPECT_TRUE(w.WriteLine("caf\u00E9"));
        EXPECT_TRUE(w.Write("no end"));
        EXPECT_TRUE(w.Close());
    }
    EXPECT_EQ(ReadBytes(out), "caf\xC3\xA9\r\nno end");
    {
        LineWriter w;
        ASSERT_TRUE(w.Open(out, LineWriter::OpenMode::Append, TextEncoding::Cp1252));
        // The file ends in "no end" without a line end, so this empty line only adds the CR LF
        // that closes it.
        EXPECT_TRUE(w.WriteLine(""));
        // In 1252 the euro sign is the byte 80 and the accented letter E9; the third character has
        // no place there and becomes "?".
        EXPECT_TRUE(w.WriteLine("\u20AC \u00E9 \u6F22"));
        EXPECT_TRUE(w.Close());
    }
    EXPECT_EQ(ReadBytes(out), "caf\xC3\xA9\r\nno end\r\n\x80 \xE9 ?\r\n");
    {
        LineWriter w;  // truncates
        ASSERT_TRUE(w.Open(out, LineWriter::OpenMode::Truncate, TextEncoding::Latin1));
        // Latin-1 has no euro sign, so here it becomes "?", while the accented letter is again E9.
        EXPECT_TRUE(w.WriteLine("\u20AC\u00E9"));
        EXPECT_TRUE(w.Close());
    }
    EXPECT_EQ(ReadBytes(out), "?\xE9\r\n");
}

TEST(LineWriter, ReportsAWriteError) {
    LineWriter w;
    // The device can be opened, but writes to it fail as on a full disk.
    ASSERT_TRUE(w.Open("/dev/full"));
    // Small writes sit in the buffer; the error shows at the latest on Close.
    w.WriteLine("lost");
    EXPECT_FALSE(w.Close());
    EXPECT_FALSE(w.Ok());
    EXPECT_NE(w.ErrorText().find("/dev/full"), std::string::npos) << w.ErrorText();
    // Large writes fail as they go, and keep failing.
    LineWriter big;
    ASSERT_TRUE(big.Open("/dev/full"));
    bool failed = false;
    // Up to 10000 lines of 102 bytes, about a million bytes, give the buffer ample occasion to be
    // written out; the limit ends the loop if no error is ever reported.
    for (int i = 0; i < 10000 && !failed; ++i) failed = !big.WriteLine(std::string(100, 'x'));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(big.WriteLine("more"));
    EXPECT_FALSE(big.Close());
}

TEST(LineWriter, CannotOpenInAMissingFolder) {
    ScratchFolder dir;
    LineWriter w;
    EXPECT_FALSE(w.Open(dir / "no" / "out.txt"));
    EXPECT_FALSE(w.ErrorText().empty());
    EXPECT_FALSE(w.WriteLine("x"));
}

TEST(CommittedFile, ReplacesTheTargetOnlyOnCommit) {
    ScratchFolder dir;
    const auto target = dir / "out.xml";
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    {
        CommittedFile f(target);
        ASSERT_TRUE(f.IsOpen()) << f.ErrorText();
        // The temporary file lies beside the target because a rename cannot cross from one file
        // system to another.
        EXPECT_EQ(f.TempPath().parent_path(), dir.path);
        EXPECT_TRUE(f.WriteLine("new"));
        EXPECT_EQ(ReadBytes(target), "old") << "nothing reaches the target before the commit";
        // Not committed: dropped.
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Files(dir.path), std::vector<std::string>{"out.xml"}) << "no temporary file left";

    {
        CommittedFile f(target, TextEncoding::Cp1252);
        EXPECT_TRUE(f.WriteLine("new \u00E9"));
        EXPECT_TRUE(f.Commit()) << f.ErrorText();
        // The second call reports success again, as the content is already in place.
        EXPECT_TRUE(f.Commit()) << "a second commit changes nothing";
    }
    EXPECT_EQ(ReadBytes(target), "new \xE9\r\n");
    EXPECT_EQ(Files(dir.path), std::vector<std::string>{"out.xml"});
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";

    {
        CommittedFile f(dir / "fresh.xml");
        EXPECT_TRUE(f.WriteLine("x"));
        // After Discard the object can no longer commit, and its temporary file goes without
        // waiting for the destructor to be checked.
        f.Discard();
        EXPECT_FALSE(f.Commit());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh.xml"));
    EXPECT_EQ(Files(dir.path), std::vector<std::string>{"out.xml"});
}

TEST(CommittedFile, FailuresLeaveTheOldTargetAndNoTemporary) {
    ScratchFolder dir;
    {
        CommittedFile f(dir / "no" / "out.xml");  // folder missing
        EXPECT_FALSE(f.IsOpen());
        EXPECT_FALSE(f.WriteLine("x"));
        EXPECT_FALSE(f.Commit());
        EXPECT_FALSE(f.ErrorText().empty());
    }
    {
        // The target is a folder: refused before anything is written.
        std::filesystem::create_directory(dir / "taken");
        // A file inside the folder shows that the refused attempt left the folder's content alone.
        WriteBytes(dir / "taken" / "keep", "k");
        CommittedFile f(dir / "taken");
        EXPECT_FALSE(f.IsOpen());
        EXPECT_FALSE(f.WriteLine("x"));
        EXPECT_FALSE(f.Commit());
        EXPECT_FALSE(f.ErrorText().empty());
        EXPECT_EQ(ReadBytes(dir / "taken" / "keep"), "k");
    }
    EXPECT_EQ(Files(dir.path), std::vector<std::string>{"taken"});
}

// A rename would put a regular file in the place of a device or FIFO (as
// root even of /dev/full): such a target is refused, at the start and again
// at the commit, and stays what it was.
TEST(CommittedFile, ATargetThatIsNotARegularFileIsNeverReplaced) {
    ScratchFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const std::filesystem::path& target : {dir / "fifo", std::filesystem::path("/dev/full")}) {
        CommittedFile f(target);
        EXPECT_FALSE(f.IsOpen()) << target;
        EXPECT_FALSE(f.Commit()) << target;
        EXPECT_NE(f.ErrorText().find("not a regular file"), std::string::npos) << f.ErrorText();
    }
    {
        CommittedFile f(dir / "late");
        ASSERT_TRUE(f.WriteLine("x"));
        // The target did not exist at the start, so the constructor had nothing to refuse; only a
        // second look at commit time can notice the FIFO.
        ASSERT_EQ(::mkfifo((dir / "late").c_str(), 0600), 0);  // appears while the file is written
        EXPECT_FALSE(f.Commit());
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    for (const char* name : {"fifo", "late"}) {
        // stat looks at the FIFO without opening it, so the check cannot block.
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    }
    EXPECT_EQ(Files(dir.path), (std::vector<std::string>{"fifo", "late"}));
}

TEST(CommittedFile, DiskFullMidwayKeepsTheOldTarget) {
    ScratchFolder dir;
    const auto target = dir / "out.xml";
    WriteBytes(target, "old");
    // A file size limit in a child process stands in for a full disk.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write fail with an error that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {
            16384, 16384
        };
        ::setrlimit(RLIMIT_FSIZE, &lim);
        CommittedFile f(target);
        // 2000 lines of 102 bytes make 204000 bytes, far beyond the limit of 16384.
        for (int i = 0; i < 2000; ++i) f.WriteLine(std::string(100, 'n'));
        bool committed = f.Commit();
        // The child passes its verdict on as exit code 0 or 1, since checks failing in it would
        // not count in the parent. _exit runs no destructors, so the temporary file must be gone
        // without the help of the one of f.
        bool reported = !f.ErrorText().empty();
        ::_exit(!committed && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the commit must fail and say why";
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Files(dir.path), std::vector<std::string>{"out.xml"});
}
