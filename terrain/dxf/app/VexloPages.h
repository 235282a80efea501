#pragma once
#include <QDialog>
#include <string>

#include "terrain/dxf/DxfReader.h"
#include "terrain/dxf/app/CCatListBox.h"
#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/CW97Pages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Vexlo {

class CW97PageSelectEntities;

class CW97PageWellcome : public CW97WellcomePage {
    Q_OBJECT
public:
    explicit CW97PageWellcome(QWidget* parent = nullptr);
};

class CW97PageSelectFile : public CW97FilePage {
    Q_OBJECT
public:
    CW97PageSelectFile(CW97PageSelectEntities* elements, QWidget* parent = nullptr);
    bool validatePage() override;

private:
    CW97PageSelectEntities* elements;
};

class CW97PageSelectEntities : public CW97Page {
    Q_OBJECT
public:
    CW97PageSelectEntities(const CCommandLineInfoEx& commandLine, QWidget* parent = nullptr);
    void SetFilePage(const CW97PageSelectFile* page) { filePage = page; }
    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    // Reads the drawing and lists its layers; false (said to the user) when it cannot be read.
    bool ReadDrawing(const std::string& path);
    bool needsReading = true;
    DxfReader reader;
    CCatListBox* layerList;  // 1008
    QLabel* listCaption;     // 1009
    QLabel* unitCaption;     // 1016
    QComboBox* unitCombo;    // 1017
    // Of the last successful export, for the completion page.
    std::size_t facesWritten = 0;
    std::size_t facesSkipped = 0;

private:
    void ExchangeProfile();
    const CCommandLineInfoEx& commandLine;
    const CW97PageSelectFile* filePage = nullptr;
    bool textsSet = false;
    // Kept in the profile for the host programs; no output uses them.
    std::string pointPrefix, linePrefix, blockPrefix, excludeHeight;
    int switchEasting = 0, switchNorthing = 0, writeVertex = 0, cvtWhiteToBlack = 0;
};

class CW97PageCompletion : public CW97CompletionPage {
    Q_OBJECT
public:
    CW97PageCompletion(const CW97PageSelectEntities* elements, QWidget* parent = nullptr);
    void initializePage() override;

private:
    const CW97PageSelectEntities* elements;
};

// The wizard of Vexlo's ordinary mode.
class VexloSheet : public CW97PropertySheet {
    Q_OBJECT
public:
    explicit VexloSheet(const CCommandLineInfoEx& commandLine, QWidget* parent = nullptr);

    CW97PageWellcome* welcome;
    CW97PageSelectFile* filePage;
    CW97PageSelectEntities* elementPage;
    CW97PageCompletion* completion;
    int filePageId = -1;
};

// Points mode: layers of points, lines, polylines and block references
// under their categories; OK writes the points text file.
class CConstructionDataManagement : public QDialog {
    Q_OBJECT
public:
    CConstructionDataManagement(std::string dxfPath, std::string outputPath, QWidget* parent = nullptr);
    // Reads the drawing and fills the list (the dialog's initialisation).
    // False when the drawing was refused (the box has said why): the dialog
    // is not shown and nothing is written.
    bool Initialise();
    void accept() override;
    // Windows code of a failed export, 0 after a good one.
    int ExportError() const { return exportError; }

    CCatListBox* layerList;    // 1008
    QLabel* listCaption;       // 1009
    QCheckBox* pointsOfLines;  // 1034
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    std::string dxfPath;
    std::string outputPath;
    DxfReader reader;
    int exportError = 0;
};

}  // namespace Vexlo
