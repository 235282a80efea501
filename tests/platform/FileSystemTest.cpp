#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace Platform;

TEST(FileExists, OnlyReadableRegularFiles) {
    TempFolder dir;
    WriteBytes(dir / "file.txt", "x");
    WriteBytes(dir / "empty", "");
    std::filesystem::create_symlink(dir / "file.txt", dir / "link");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    struct Case {
        std::filesystem::path path;
        bool exists;
    } cases[] = {
        {dir / "file.txt", true}, {dir / "empty", true},      {dir / "link", true},
        {dir / "missing", false}, {dir / "dangling", false},  {dir.path, false},
        {"", false},              {"/dev/null", false},       {dir / "file.txt" / "below", false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(FileExists, NeverBlocksOnAFifo) {
    TempFolder dir;
    const auto fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for reading without a writer would hang; run it aside
    // on a thread left behind should it hang, so the test fails instead.
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = promise->get_future();
    std::thread([promise, fifo] { promise->set_value(FileExists(fifo)); }).detach();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "FileExists hangs on a FIFO";
    EXPECT_FALSE(answer.get());
}
