#pragma once
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "terrain/dxf/app/CW97Pages.h"
#include "terrain/triangles/VordaDtmReader.h"

// Wendo's start: the registration file (-reg) or the three-page wizard that
// turns a Vorda triangle file into a LandXML 1.0 surface. Exit code 0 always.
namespace Wendo {

inline constexpr const char* kTitle = "Wendo";
inline constexpr const char* kLanguageFile = "Wendo.lng";
inline constexpr const char* kRegistrationName = "Vorda-Importer DTM";
inline constexpr const char* kDescription = "Vorda instrument terrain model (triangles) to a LandXML surface";

int Run(const std::vector<std::string>& args, const std::function<void()>& startGui = {});
bool WriteRegistration(const std::string& path);

class CW97PageWellcome : public CW97WellcomePage {
    Q_OBJECT
public:
    explicit CW97PageWellcome(QWidget* parent = nullptr);
};

// Leaving the page reads the file and writes the surface.
class CW97PageSelectFile : public CW97FilePage {
    Q_OBJECT
public:
    CW97PageSelectFile(std::string outputPath, QWidget* parent = nullptr);
    bool validatePage() override;

    VordaDtmReader reader;
    QString summary;  // what was written, for the completion page

private:
    std::string outputPath;  // from the command line; empty asks
};

class CW97PageCompletion : public CW97CompletionPage {
    Q_OBJECT
public:
    CW97PageCompletion(const CW97PageSelectFile* filePage, QWidget* parent = nullptr);
    void initializePage() override;

private:
    const CW97PageSelectFile* filePage;
};

class WendoSheet : public CW97PropertySheet {
    Q_OBJECT
public:
    explicit WendoSheet(const std::string& outputPath, QWidget* parent = nullptr);
    CW97PageWellcome* welcome;
    CW97PageSelectFile* filePage;
    CW97PageCompletion* completion;
    int filePageId = -1;
};

}  // namespace Wendo
