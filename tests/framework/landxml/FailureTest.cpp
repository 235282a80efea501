// What a failed export leaves behind: one report, false, and the previous
// output as it was.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LxTestSupport.h"
#include "RoadFixture.h"

namespace {

using namespace lxtest;

// A stringline of n points along a straight line.
THzElements Points(int n) {
    // Slot 0 is a placeholder that the writers pass over; real elements start at index 1, so a
    // list holding only this slot counts as empty.
    THzElements hz(1);
    // Each element starts where the one before it ends: i = 3 gives chainage 30 at X 1030, Y 5000.
    // The azimuth is a quarter turn from north, so the line runs due east along X.
    for (int i = 0; i < n; ++i) hz.push_back(Hz(i * 10.0, 1000.0 + i * 10.0, 5000.0, 1.5707963267949, 0.0, 0.0, 10.0));
    return hz;
}

class Failures : public WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        // Has to follow the base SetUp, which creates the scratch folder and sets out.
        WriteBytes(out, "previous output\r\n");
    }
    bool PreviousUntouched() { return ReadBytes(out) == "previous output\r\n"; }
    // Nothing but the output and the log folder: no temporary file stays.
    void ExpectNoLeftovers() {
        // The names allowed are the output itself and the folder the fixture made for the error
        // log. With the extension on, a stray out.xmlostr would be caught here as well.
        for (const auto& f : FilesIn(dir)) EXPECT_TRUE(f == "out.xml" || f == "tmp") << "left behind: " << f;
    }
};

TEST_F(Failures, TargetsThatCannotBeWritten) {
    std::filesystem::create_directories(dir / "folder.xml");
    struct Case {
        std::string target;
        const char* what;
    } cases[] = {
        {(dir / "missing" / "out.xml").string(), "a folder that does not exist"},
        {(dir / "folder.xml").string(), "a folder"},
        {"/dev/full", "a device"},
        {"", "no name"},
    };
    // Both modes are run because the extension block is written to a second file beside the
    // document, which gives opening and cleaning up another way to fail.
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        for (const Case& c : cases) {
            // The recorder keeps its boxes for the whole test, so it is emptied to make the count
            // below belong to this case alone.
            boxes->shown.clear();
            CLandXML::SetXmlFile(c.target);
            EXPECT_FALSE(CLandXML::TagLandXML(false)) << c.what;
            // Once the opening has failed, the later calls must answer false too, without a box of
            // their own; the count of one after the four calls checks this.
            EXPECT_FALSE(CLandXML::WriteLn("<more/>")) << c.what;
            EXPECT_FALSE(CLandXML::TagLandXML(true)) << c.what;
            EXPECT_FALSE(CLandXML::CloseFile()) << c.what;
            ASSERT_EQ(Reports(), 1u) << c.what;
            EXPECT_NE(LastReport().find("CLandXML.OpenFile"), std::string::npos) << LastReport();
        }
    }
    // Renaming a finished file over the target would turn the device node into a regular file, so
    // its type is checked after all cases have run.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device must never be replaced";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.xml"));
    EXPECT_TRUE(PreviousUntouched());
}

// Makes a folder unwritable for as long as it lives: by its mode, and where
// the mode does not stop this user (root), by the immutable flag.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::filesystem::path& p) : path(p) {
        ::chmod(path.c_str(), 0555);
        // A refusal here means the mode alone is enough. bImmutable then stays false and the
        // destructor leaves the flag alone.
        if (::access(path.c_str(), W_OK) != 0) return;
        // Remembers whether the flag was really set; where the file system or the user's rights do
        // not allow it, Holds() finds out.
        bImmutable = SetImmutable(path, true);
    }
    ~UnwritableFolder() {
        // The flag goes first: an immutable folder refuses a change of mode, so the chmod below
        // would fail and the folder could not be deleted.
        if (bImmutable) SetImmutable(path, false);
        ::chmod(path.c_str(), 0755);
    }
    // True when creating a file in the folder fails.
    bool Holds() const {
        const auto probe = path / "probe";
        // O_EXCL makes this a true creation. Opening a file that already exists can succeed even
        // in a folder that takes no new entries.
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }
    static bool SetImmutable(const std::filesystem::path& p, bool b) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        // The current flags are read first so that only the immutable bit changes. If the read
        // fails, ok stops the write below, which would otherwise clear the folder's other flags.
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = b ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

private:
    std::filesystem::path path;
    bool bImmutable = false;
};

TEST_F(Failures, ReadOnlyFolderKeepsThePreviousOutput) {
    const auto ro = dir / "ro";
    std::filesystem::create_directories(ro);
    // Must be in place before the guard is made, since the folder takes no new files afterwards.
    WriteBytes(ro / "out.xml", "previous output\r\n");
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        boxes->shown.clear();
        // Lives for one pass of the loop, so the folder is writable again before the next mode.
        // The skip below returns from the test and runs the destructor too.
        UnwritableFolder guard(ro);
        if (!guard.Holds()) GTEST_SKIP() << "this user can write into any folder here: not testable";
        CLandXML::SetXmlFile((ro / "out.xml").string());
        EXPECT_FALSE(CLandXML::TagLandXML(false));
        EXPECT_FALSE(CLandXML::CloseFile());
        EXPECT_EQ(Reports(), 1u);
        EXPECT_NE(LastReport().find("CLandXML.OpenFile"), std::string::npos) << LastReport();
        EXPECT_EQ(ReadBytes(ro / "out.xml"), "previous output\r\n");
        // The one file is the previous output; a second would be a temporary file left by the
        // failed opening.
        EXPECT_EQ(FilesIn(ro).size(), 1u);
    }
}

// A device that fills up half-way through the document: the file-size limit
// makes the write fail the way a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. When it is ignored, the write that crosses the
        // limit returns an error, which the writer can report.
        oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    sighandler_t oldHandler = nullptr;
};

TEST_F(Failures, FullDeviceHalfWayIsReportedOnce) {
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        boxes->shown.clear();
        // Starts as true so that the check after the block can pass only if the call itself
        // answered false.
        bool bLayers = true;
        {
            // The 5000 points need about 24 bytes each, such as "5000.000000 1010.000000 ", or
            // some 120000 in all. That passes 65536 in the middle of the point lists, long after
            // the opening lines.
            FileSizeLimit limit(64 * 1024);
            CLandXML::SetXmlFile(out.string());
            ASSERT_TRUE(CLandXML::TagLandXML(false));
            CLandXML::TagAlignments(false);
            CLandXML::TagAlignment(false, "S1", 0.0, 50000.0);
            CLandXML::TagCoordGeom(false);
            double s = 0;
            double e = 0;
            EXPECT_FALSE(CLandXML::TagCoordGeomIrrLn(s, e, Points(5000), NO_VALUE, NO_VALUE));
            CLandXML::TagCoordGeom(true);
            CLandXML::TagAlignment(true);
            // Comes after the failure: it must answer false as well and add no second report.
            bLayers = CLandXML::TagStringLineLayers("S1", RoadStringLines());
            CLandXML::TagAlignments(true);
            EXPECT_FALSE(CLandXML::TagLandXML(true));
            EXPECT_FALSE(CLandXML::CloseFile());
        }
        EXPECT_FALSE(bLayers);
        ASSERT_EQ(Reports(), 1u) << bOstr;
        const std::string r = LastReport();
        EXPECT_NE(r.find("CLandXML.WriteLn"), std::string::npos) << r;
        EXPECT_NE(r.find("Error to write: '"), std::string::npos) << r;
        EXPECT_NE(r.find("' in file:" + out.string()), std::string::npos) << r;
        EXPECT_TRUE(PreviousUntouched());
        ExpectNoLeftovers();
    }
}

// A small document sits in the write buffer until the end: the failure shows
// only when it is committed, and must not pass for success there.
TEST_F(Failures, FullDeviceAtTheCommitIsReportedOnce) {
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        boxes->shown.clear();
        {
            // The limit is process-wide, so the block ends before the checks and they run with the
            // old one restored.
            FileSizeLimit limit(200);
            CLandXML::SetXmlFile(out.string());
            ASSERT_TRUE(CLandXML::TagLandXML(false));
            CLandXML::TagApplication("surveyor");
            CLandXML::TagUnits(3);
            CLandXML::TagLandXML(true);
            // This is the answer that counts for the caller. The result of the closing tag before
            // it is left unchecked.
            EXPECT_FALSE(CLandXML::CloseFile());
        }
        ASSERT_EQ(Reports(), 1u) << bOstr;
        EXPECT_TRUE(PreviousUntouched());
        ExpectNoLeftovers();
    }
}

TEST_F(Failures, ErrorInsideAnElementWriterStopsTheExport) {
    // A profile whose second element starts before the first one ends.
    TVtElements vt = {TVtElement{}, Vt(0.0, 100.0, 0.01, 0.0, 100.0), Vt(100.0, 101.0, 0.01, 0.0, 50.0),
                      Vt(60.0, 100.6, 0.01, 0.0, 100.0)};
    CLandXML::SetXmlFile(out.string());
    ASSERT_TRUE(CLandXML::TagLandXML(false));
    CLandXML::TagProfile(false);
    double s = -1;
    double e = -1;
    EXPECT_FALSE(CLandXML::TagProfAlign(s, e, "P", vt, NO_VALUE, NO_VALUE));
    // The failure stays set after TagProfAlign has returned, which is why the closing calls below
    // answer false.
    EXPECT_TRUE(CLandXML::Failed());
    CLandXML::TagProfile(true);
    EXPECT_FALSE(CLandXML::TagLandXML(true));
    EXPECT_FALSE(CLandXML::CloseFile());
    ASSERT_EQ(Reports(), 1u);
    // The stations run 0, 100, 60, so the element at 60 is the one named.
    EXPECT_NE(LastReport().find("The profile goes back at station 60.000"), std::string::npos) << LastReport();
    EXPECT_TRUE(PreviousUntouched());
    ExpectNoLeftovers();

    // The next export starts clean.
    const std::string doc = Document([] { CLandXML::TagUnits(3); });
    EXPECT_TRUE(committed);
    EXPECT_NE(doc.find("<Metric"), std::string::npos);
    // The boxes were not cleared, so this one is still the report of the failed export; the new
    // export added none.
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(Failures, ExportGivenUpHalfWayLeavesNothing) {
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        CLandXML::SetXmlFile(out.string());
        ASSERT_TRUE(CLandXML::TagLandXML(false));
        CLandXML::TagAlignments(false);
        // Cancelled: the driver closes without the end of the document.
        EXPECT_FALSE(CLandXML::CloseFile());
        EXPECT_TRUE(PreviousUntouched());
        ExpectNoLeftovers();
        EXPECT_EQ(Reports(), 0u);
    }
}

TEST_F(Failures, LevelsNeverGoBelowZero) {
    CLandXML::SetXmlFile(out.string());
    // Opened directly, without the root element, so the level is still zero and a single outdent
    // would take it below.
    ASSERT_TRUE(CLandXML::OpenFile());
    // WriteLnOutdent lets its error reach the caller, unlike TagProfAlign above, which turns it
    // into a report and false.
    try {
        CLandXML::WriteLnOutdent("</x>");
        ADD_FAILURE() << "no error";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Err::kOverflow);
    }
    // The writer's state is static and outlives the test, so the file is closed here whatever
    // happened above.
    CLandXML::CloseFile();
}

}  // namespace
