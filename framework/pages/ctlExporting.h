#pragma once
#include <QWidget>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/PageServices.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ctlNumericText;

// The exporting page: the chainage range to export and a tree of layers and
// their stringlines in which the user ticks what to export.
class ctlExporting : public QWidget, public IctlExporting {
    Q_OBJECT
public:
    explicit ctlExporting(QWidget* parent = nullptr);
    ~ctlExporting() override;

    double ChainageStart() const;
    void SetChainageStart(double d);
    double ChainageEnd() const;
    void SetChainageEnd(double d);
    bool LayersVisible() const { return m_bLayersVisible; }
    void LayersVisible(bool bVisible) override;
    bool ChainageRangeVisible() const { return m_bRangeVisible; }
    void SetChainageRangeVisible(bool b);
    // The chainages the alignments cover: a From or To the user leaves outside
    // is brought inside, and the page says so.
    void SetChainageLimits(double dMin, double dMax);
    void ClearChainageLimits();
    QLabel* RangeNote() const { return lblRangeNote; }
    std::string AddLayer(const std::string& sLayerName, int16_t lItemData) override;
    std::string AddStringline(const std::string& sLayerKey, const std::string& sName, int16_t lItemData) override;
    std::string GetSelectedLayers() const;
    std::string GetSelectedLayersIdx() const override;
    std::string GetSelectedStringlinesIdx() const override;
    void ClearLayers();
    void UpdateText();

    // The two buttons and the user's tick on a node.
    void SelectAll(bool bChecked);
    void UserCheck(const std::string& sKey, bool bChecked);
    bool IsChecked(const std::string& sKey) const;

    QTreeWidget* Tree() const { return treeLayers; }
    QLineEdit* ChainageBox(int i) const;
    QGroupBox* ChainagesFrame() const { return frChainages; }
    QGroupBox* LayersFrame() const { return frLayers; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TNode {
        std::string sKey;
        QTreeWidgetItem* item = nullptr;
        bool bLayer = false;
    };
    void Arrange();
    void OnItemChanged(QTreeWidgetItem* item);
    // True when the value was moved.
    bool KeepInLimits(int i);

    QGroupBox* frExporting = nullptr;
    QGroupBox* frChainages = nullptr;
    std::array<QLabel*, 2> lblChainage{};
    std::array<ctlNumericText*, 2> txtChainage{};
    QLabel* lblRangeNote = nullptr;
    bool m_bLimits = false;
    double m_dMin = 0;
    double m_dMax = 0;
    QGroupBox* frLayers = nullptr;
    QTreeWidget* treeLayers = nullptr;
    std::array<QPushButton*, 2> cmdSelect{};
    bool m_bLayersVisible = false;
    bool m_bRangeVisible = true;
    // Nodes in the order they were added, and by key.
    std::vector<TNode> m_nodes;
    std::unordered_map<std::string, size_t> m_index;
};
