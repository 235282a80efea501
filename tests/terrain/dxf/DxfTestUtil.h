/*
 * Builds DXF text, moves whole files between disk and strings, and checks XML against a schema by
 * running xmllint. The folders come from the KT_ macros, which the build has to define.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "platform/Process.h"
#include "tests/support/TempFolder.h"

namespace DxfTest {

// DXF text from (code, value) pairs, LF line ends.
inline std::string Dxf(std::initializer_list<std::pair<int, std::string>> pairs) {
    std::string text;
    for (const auto& [code, value] : pairs) text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    // Bytes arrive unchanged, CR LF included, so tests can compare line ends. A file that cannot
    // be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::filesystem::path DataDir() { return std::filesystem::path(KT_TEST_DATA_DIR) / "terrain"; }
inline std::filesystem::path ReferenceDir() { return std::filesystem::path(KT_REFERENCE_DIR); }

// Empty when the document validates against the schema; otherwise why not.
// "skip" when xmllint or the schema is not there.
inline std::string SchemaCheck(const std::filesystem::path& xml, const std::string& xsdName) {
    const std::filesystem::path xsd = ReferenceDir() / "landxml" / xsdName;
    // Callers have to test for "skip" before they take a non-empty result as a failure.
    if (!std::filesystem::exists(xsd) || !std::filesystem::exists("/usr/bin/xmllint")) return "skip";
    // --nonet keeps xmllint from fetching anything over the network, and --noout keeps it from
    // printing the document.
    const Platform::ProcessResult r = Platform::StartAndWait(
        "/usr/bin/xmllint", {"--stream", "--noout", "--nonet", "--schema", xsd.string(), xml.string()});
    if (r.eOutcome != Platform::ProcessResult::Outcome::Started) return "xmllint did not start: " + r.sError;
    return r.nExitCode == 0 ? "" : "xmllint exit code " + std::to_string(r.nExitCode);
}

}  // namespace DxfTest
