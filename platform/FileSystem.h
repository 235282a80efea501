#pragma once
#include <filesystem>
#include <string_view>

namespace Platform {

// True only for a regular file this process can open for reading. Never
// blocks: a FIFO or device answers false without being opened.
bool FileExists(const std::filesystem::path& path);

// 0 when the path names a regular file this process can read, else an errno
// value: ENOENT for an empty path, EISDIR for a folder, ENODEV for a FIFO or
// device (never opened, so it cannot block), EACCES for a regular file that
// cannot be opened, the system's own error when the path leads nowhere.
int FileReadError(const std::filesystem::path& path);

// Makes a new folder in parent named sPrefix and six characters of its own,
// open to this user only (mode 0700): no other user can plant or read what
// goes in it. Empty when it cannot be made.
std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent, std::string_view sPrefix);

}  // namespace Platform
