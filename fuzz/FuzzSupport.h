#pragma once
// What every fuzz target shares: a quiet user interface (boxes answer at
// once, dialogs are cancelled, nothing is recorded), a private temporary
// folder for the log and the input file, and the input written as a file for
// the readers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Fuzz {

// Once per process: installs the quiet interface and the temporary folder.
void Setup();

// Before each input: a fresh application model and alignment store, and the
// log of the last input gone (it would grow with every input otherwise).
void Fresh();

// Writes the bytes as the file "input" + extension in the private folder and
// answers its path; the next call overwrites it.
std::string WriteInput(std::string_view bytes, std::string_view extension = ".txt");

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace Fuzz
