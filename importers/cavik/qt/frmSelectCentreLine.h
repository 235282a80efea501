#pragma once
// The centre-line dialog: a fixed modal window with a drop-down of the axes
// of a REB record file, the first and last station of the axis shown and OK
// as its only way out (no close box; Esc does nothing).
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "importers/cavik/EntryCavik.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Cavik {

class frmSelectCentreLine : public QDialog {
public:
    // list: the axes to offer (read while the dialog lives).
    frmSelectCentreLine(const Entry::TAxisList& list, QWidget* owner);

    // The file name shown in the description, with its extension.
    void SetFileName(const std::string& sFileName) { m_sFileName = sFileName; }
    const std::string& FileName() const { return m_sFileName; }

    // Fills the list (first item selected) and sets the captions.
    void Load();
    // Captions that depend on the file: plan wording when the extension ends
    // in "40", else gradient wording.
    void Activate();
    void FillCentreLines();
    void ShowCentreLineInfo();

    QComboBox* cmbCentreLine = nullptr;
    QLabel* lblDescription = nullptr;
    QGroupBox* frmCentreLine = nullptr;
    QLabel* Label_Info[2] = {nullptr, nullptr};
    QLabel* Label_Pk[2] = {nullptr, nullptr};
    QLabel* Units[2] = {nullptr, nullptr};
    QPushButton* btnOk = nullptr;

protected:
    void reject() override {}  // Esc and the window system do not close it
    void closeEvent(QCloseEvent* event) override;

private:
    const Entry::TAxisList& m_list;
    std::string m_sFileName;
};

// Shows the dialog, modal and centred on the owner (the wizard window), and
// answers the axis named in the drop-down when OK is pressed.
class clsCentreLineDialogChooser : public ICentreLineChooser {
public:
    // Called once the dialog runs modally (whole-program tests answer it here).
    using ShownHook = std::function<void(frmSelectCentreLine&)>;
    explicit clsCentreLineDialogChooser(ShownHook onShown = {}) : m_onShown(std::move(onShown)) {}

    std::optional<std::string> ChooseCentreLine(const Entry::TAxisList& list, const std::string& sFileName,
                                                IfrmWizard* owner) override;

private:
    ShownHook m_onShown;
};

// Makes the dialog the chooser Cavik's readers ask.
void InstallCentreLineDialog(clsCentreLineDialogChooser::ShownHook onShown = {});

}  // namespace Cavik
