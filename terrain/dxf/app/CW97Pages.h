#pragma once
#include <QString>
#include <string>

#include "terrain/dxf/app/CW97PropertySheet.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The three pages Vexlo's and Wendo's wizards share: welcome, input file and
// completion. Each program's pages derive from these and set their own texts;
// the texts are the English ones, the keys those of the language table that
// replace them.

// The welcome page, with the box that turns it off for later runs.
class CW97WellcomePage : public CW97Page {
    Q_OBJECT
public:
    struct Texts {
        const char* heading;
        const char* intro;
        const char* tasks;
        const char* pageTitleKey;
        const char* headingKey;
        const char* introKey;
        const char* tasksKey;
    };
    explicit CW97WellcomePage(const Texts& texts, QWidget* parent = nullptr);
    void initializePage() override;
    bool validatePage() override;

    QLabel* heading;           // 1000
    QLabel* intro;             // 1001
    QLabel* tasks;             // 1002
    QCheckBox* dontShowAgain;  // 1011

private:
    Texts texts;
};

// The page that names the input file, typed or browsed for.
class CW97FilePage : public CW97Page {
    Q_OBJECT
public:
    struct Texts {
        const char* caption;
        const char* hint;  // "%1" stands for the Next button's caption
        const char* subtitle;
        const char* pageTitleKey;
        const char* hintKey;
        const char* browseFilter;
        const char* browseFileName;
    };
    explicit CW97FilePage(const Texts& texts, QWidget* parent = nullptr);
    void initializePage() override;
    std::string FilePath() const;

    QLineEdit* pathEdit;  // 1004
    QPushButton* browse;  // 1005
    QLabel* hint;         // 1006
    QLabel* caption;      // 1007

protected:
    // True when the file can be opened for reading; otherwise says why.
    static bool CheckInputFile(const std::string& path);

private:
    void Browse();
    Texts texts;
};

// The last page; the program's page fills in the summary.
class CW97CompletionPage : public CW97Page {
    Q_OBJECT
public:
    struct Texts {
        const char* heading;
        const char* done;
        const char* pageTitleKey;
        const char* headingKey;
        const char* doneKey;
    };
    explicit CW97CompletionPage(const Texts& texts, QWidget* parent = nullptr);
    void initializePage() override;

    QLabel* heading;  // 1000
    QLabel* done;     // 1001
    QLabel* summary;

private:
    Texts texts;
};

// The wait cursor for as long as it lives.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// An exclamation box with OK.
void ShowWarning(const std::string& text);

// The output path given on the command line, or else the one the user
// chooses for a LandXML file (".xml" added when it has no extension); empty
// when the user cancels.
std::string AskLandXmlPath(const std::string& given);
