#pragma once
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Process.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// One input-file row: a check box naming the file, the path, a browse button,
// an editor button and an optional option check box. Every user action is
// reported through Click; the files page does the row-to-row logic.
class ctlSelectFilename : public QWidget {
    Q_OBJECT
public:
    // Starts a program and waits for it; tests replace it.
    using Runner =
        std::function<Platform::ProcessResult(const std::filesystem::path&, const std::vector<std::string>&)>;
    static void SetRunner(Runner runner);

    explicit ctlSelectFilename(QWidget* parent = nullptr);

    void SetFilter(const QString& s) { m_sFilter = s; }
    QString Filter() const { return m_sFilter; }
    int16_t FilterIndex() const { return m_nFilterIndex; }
    void SetFilterIndex(int16_t n) { m_nFilterIndex = n; }
    QString Filename() const;
    void SetFilename(const QString& s);
    bool Checked() const;
    void SetChecked(bool b);
    bool Enabled() const { return m_bEnabled; }
    void SetEnabled(bool b);
    void SetFileTitle(const QString& s);
    QString FileTitle() const;
    // Not empty: the row offers its edit button.
    void SetEditCmd(const QString& s);
    QString EditCmd() const { return m_sEditCmd; }
    // The editor the edit button starts: program by absolute path and its
    // options; the path of the row is appended as one more argument.
    void SetEditProgram(const std::filesystem::path& program, const std::vector<std::string>& args);
    const std::filesystem::path& EditProgram() const { return m_editProgram; }
    const std::vector<std::string>& EditArgs() const { return m_editArgs; }
    bool ShowOption() const { return m_bShowOption; }
    void SetShowOption(bool b);
    bool OptionValue() const;
    void SetOptionValue(bool b);
    void SetOptionCaption(const QString& s);
    QString OptionCaption() const;

    // The user's actions, as the controls deliver them.
    void Browse();
    void Edit();
    // A drop of files from the desktop: the first one is taken.
    void DropFiles(const QStringList& paths);

    // True while the path box is painted red (a ticked file that is missing).
    bool MarkedMissing() const { return m_bMarkedMissing; }

    QCheckBox* FileCheck() const { return chkFileName; }
    QLineEdit* FileBox() const { return txtFileName; }
    QPushButton* BrowseButton() const { return cmdFileName; }
    QPushButton* EditButton() const { return cmdEdit; }
    QCheckBox* OptionCheck() const { return chkOption; }

    // Focus entering or leaving the row (from anywhere outside it).
    void EnterFocus();
    void ExitFocus();

signals:
    void Click(int nControl);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFileChecked(bool bTicked);
    void OnTextChanged(const QString& s);
    void SetBoxBackground(bool bMissing);
    void OnFocusChanged(QWidget* oldW, QWidget* newW);

    QCheckBox* chkFileName = nullptr;
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdFileName = nullptr;
    QPushButton* cmdEdit = nullptr;
    QCheckBox* chkOption = nullptr;
    QString m_sFilter;
    int16_t m_nFilterIndex = 1;
    QString m_sEditCmd;
    std::filesystem::path m_editProgram;
    std::vector<std::string> m_editArgs;
    bool m_bEnabled = true;
    bool m_bShowOption = false;
    bool m_bMarkedMissing = false;
};
