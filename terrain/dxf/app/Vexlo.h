#pragma once
#include <functional>
#include <string>
#include <vector>

// Vexlo's start: the registration file (-reg), the points mode (-cdm with -r
// and -o) or the terrain-model wizard. Answers the process exit code.
namespace Vexlo {

inline constexpr const char* kTitle = "Vexlo";
inline constexpr const char* kLanguageFile = "KTDxfImporters.lng";
inline constexpr const char* kRegistrationName = "DXF-Importer";

inline constexpr int kExitOk = 0;
inline constexpr int kExitMissingOption = 22;
inline constexpr int kExitCancelled = 1223;
inline constexpr int kExitInvalidData = 13;  // points mode: the drawing was refused

// `startGui` is called once before the first window or message box (the
// program makes its QApplication there); the registration file needs none.
int Run(const std::vector<std::string>& args, const std::function<void()>& startGui = {});

// Writes the registration file; false when it could not be written.
bool WriteRegistration(const std::string& path);

}  // namespace Vexlo
