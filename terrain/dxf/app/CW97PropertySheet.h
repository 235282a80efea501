#pragma once
#include <QString>
#include <QWizard>
#include <QWizardPage>
#include <string>

class QLabel;
class CW97PropertySheet;

// A page of the wizard. Exterior pages (welcome, completion) show the
// watermark and no header; interior pages a header with title and subtitle.
class CW97Page : public QWizardPage {
    Q_OBJECT
public:
    explicit CW97Page(bool exterior, QWidget* parent = nullptr);

    bool IsExterior() const { return exterior; }
    // The window caption while the page is shown; empty keeps the sheet's.
    const QString& PageTitle() const { return pageTitle; }
    // Each is set only when the language table has a text for the key.
    void SetPageTitleKey(const char* key);
    void SetHeaderKeys(const char* titleKey, const char* subtitleKey);
    // The label's text from the language table, kept when the table has none.
    static void SetTextKey(QLabel* label, const char* key);
    static void SetTextKey(QAbstractButton* button, const char* key);
    // 12-point bold heading of the exterior pages.
    static void MakeHeading(QLabel* label);

    CW97PropertySheet* Sheet() const;

private:
    bool exterior;
    QString pageTitle;
};

// The wizard window: modern style with our watermark and header pictures.
class CW97PropertySheet : public QWizard {
    Q_OBJECT
public:
    explicit CW97PropertySheet(const QString& caption, QWidget* parent = nullptr);

    int AddPage(CW97Page* page);
    // The Next button's caption without "&" and ">".
    QString NextCaption() const;

    static QPixmap WatermarkPicture();
    static QPixmap HeaderPicture();

private:
    void PageChanged(int id);
    QString caption;
};
