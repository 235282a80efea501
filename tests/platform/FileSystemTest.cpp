/*
 * Checks which paths count as readable files, which errno value explains a refusal, and how
 * private folders are made, using real files, links, pipes and folders. Each test builds its paths
 * in its own ScratchFolder, so the tests share no state. Tables pair a path with the expected
 * answer, and a failing check prints the path.
 */
#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

TEST(FileExists, OnlyReadableRegularFiles) {
    ScratchFolder dir;
    WriteBytes(dir / "file.txt", "x");
    WriteBytes(dir / "empty", "");
    // Links are followed: one to a regular file counts as that file, one whose target is missing
    // counts as no file.
    std::filesystem::create_symlink(dir / "file.txt", dir / "link");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    struct Case {
        std::filesystem::path path;
        bool exists;
    } cases[] = {
        {dir / "file.txt", true},
        {dir / "empty", true},
        {dir / "link", true},
        {dir / "missing", false},
        {dir / "dangling", false},
        {dir.path, false},
        {"", false},
        {"/dev/null", false},
        {dir / "file.txt" / "below", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(FileExists, NeverBlocksOnAFifo) {
    ScratchFolder dir;
    const auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for reading without a writer would hang; run it aside
    // on a thread left behind should it hang, so the test fails instead.
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = promise->get_future();
    // The lambda copies the shared pointer and the path, since a detached thread that hangs
    // outlives the locals of the test.
    std::thread([promise, fifo] { promise->set_value(FileExists(fifo)); }).detach();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "FileExists hangs on a FIFO";
    EXPECT_FALSE(answer.get());
}

TEST(FileReadError, NamesWhyAPathCannotBeRead) {
    ScratchFolder dir;
    WriteBytes(dir / "file.txt", "x");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    // err is an errno value, with 0 for a path that can be read; a FIFO and a device both give
    // ENODEV.
    struct Case {
        std::filesystem::path path;
        int err;
    } cases[] = {
        {dir / "file.txt", 0},
        {"", ENOENT},
        {dir / "missing", ENOENT},
        {dir / "dangling", ENOENT},
        {dir.path, EISDIR},
        {dir / "pipe", ENODEV},  // never opened: it would block
        {"/dev/null", ENODEV},
        {dir / "file.txt" / "below", ENOTDIR},
        {dir / std::string(300, 'n'), ENAMETOOLONG},
    };
    for (const auto& c : cases) EXPECT_EQ(FileReadError(c.path), c.err) << c.path;
}

TEST(MakePrivateFolder, ANewFolderOfThisUserOnlyEachTime) {
    ScratchFolder dir;
    const std::filesystem::path a = MakePrivateFolder(dir.path, "Run");
    const std::filesystem::path b = MakePrivateFolder(dir.path, "Run");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    for (const auto& p : {a, b}) {
        EXPECT_EQ(p.parent_path(), dir.path);
        EXPECT_TRUE(p.filename().string().starts_with("Run")) << p;
        // Nine characters: the three of "Run" and six more that tell the folders apart.
        EXPECT_EQ(p.filename().string().size(), 9u) << p;
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask drops the file type bits, so 0700 means full access for the owner and none for
        // group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
        EXPECT_TRUE(std::filesystem::is_empty(p));
    }
}

TEST(MakePrivateFolder, EmptyWhereNoFolderCanBeMade) {
    ScratchFolder dir;
    WriteBytes(dir / "file", "x");
    // A regular file cannot hold a folder, and a missing parent is not created on the way.
    for (const auto& parent : {dir / "file", dir / "missing" / "deeper"})
        EXPECT_TRUE(MakePrivateFolder(parent, "Run").empty()) << parent;
}
