#pragma once
#include <filesystem>

namespace Platform {

// True only for a regular file this process can open for reading. Never
// blocks: a FIFO or device answers false without being opened.
bool FileExists(const std::filesystem::path& path);

}  // namespace Platform
