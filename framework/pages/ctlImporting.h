#pragma once
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class QGroupBox;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The importing page: one root per file page, one node per imported file,
// each marked Ok or Error by the import. A click on an Error node shows the
// check report of that file.
class ctlImporting : public QWidget {
    Q_OBJECT
public:
    enum { kImageNone = 0, kImageOk = 1, kImageError = 2 };
    // The report of a node: its key, its text and the index of its check group
    // (-1 when none was given).
    using ReportSource = std::function<std::string(const std::string& sKey, const std::string& sText, int nGroup)>;

    explicit ctlImporting(QWidget* parent = nullptr);
    ~ctlImporting() override;

    void UpdateText();
    void DeleteAllNodes();
    QTreeWidgetItem* AddRoot(const std::string& sKey, const std::string& sText);
    QTreeWidgetItem* AddNode(const std::string& sKeyRoot, const std::string& sKey, const std::string& sText,
                             int32_t eImage, int nCheckGroup = -1);
    // Raises 35601 when no node has the key.
    std::string GetText(const std::string& sKey) const;
    void SetImage(const std::string& sKeyRoot, const std::string& sKey, int32_t eImage);
    // The check group whose report a node shows, kept with the node.
    void SetCheckGroup(const std::string& sKeyRoot, const std::string& sKey, int nGroup);
    // A file node's slot (the files page's caption of its row) and whole path:
    // its tooltip, and the slot is named with it when the node is faulty.
    void SetFileInfo(const std::string& sKey, const std::string& sSlot, const std::string& sPath);
    bool IsAllOk() const;
    // Texts of the nodes marked Error, in the tree's order, each with its slot
    // in brackets where one was given.
    std::vector<std::string> FaultyNodeTexts() const;

    void SetReportSource(ReportSource source) { m_report = std::move(source); }
    // The user's click on a node.
    void ClickNode(const std::string& sKey);

    int Image(const std::string& sKey) const;
    QTreeWidget* Tree() const { return trFiles; }
    QDialog* ReportWindow() const { return m_frmReport; }
    QString ReportText() const;

private:
    QTreeWidgetItem* Find(const std::string& sKey) const;
    void OnItemClicked(QTreeWidgetItem* item);
    void ShowReport(QTreeWidgetItem* item);

    QGroupBox* frImporting = nullptr;
    QTreeWidget* trFiles = nullptr;
    std::unordered_map<std::string, QTreeWidgetItem*> m_nodes;
    ReportSource m_report;
    QPointer<QDialog> m_frmReport;
    QPlainTextEdit* txtReport = nullptr;
};
