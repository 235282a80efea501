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

// The exporting page: the chainage range to export and a tree of layers and
// their stringlines in which the user ticks what to export.
class ctlExporting : public QWidget, public IctlExporting {
  Q_OBJECT
public:
  explicit ctlExporting(QWidget* parent = nullptr);

  double ChainageStart() const;
  void SetChainageStart(double d);
  double ChainageEnd() const;
  void SetChainageEnd(double d);
  bool LayersVisible() const { return m_bLayersVisible; }
  void LayersVisible(bool bVisible) override;
  bool ChainageRangeVisible() const { return m_bRangeVisible; }
  void SetChainageRangeVisible(bool b);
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
  QLineEdit* ChainageBox(int i) const { return txtChainage[i]; }
  QGroupBox* ChainagesFrame() const { return frChainages; }
  QGroupBox* LayersFrame() const { return frLayers; }

private:
  struct TNode {
    std::string sKey;
    QTreeWidgetItem* item = nullptr;
    bool bLayer = false;
  };
  void Arrange();
  void OnItemChanged(QTreeWidgetItem* item);

  QGroupBox* frExporting = nullptr;
  QGroupBox* frChainages = nullptr;
  std::array<QLabel*, 2> lblChainage{};
  std::array<QLineEdit*, 2> txtChainage{};
  QGroupBox* frLayers = nullptr;
  QTreeWidget* treeLayers = nullptr;
  std::array<QPushButton*, 2> cmdSelect{};
  bool m_bLayersVisible = false;
  bool m_bRangeVisible = true;
  // Nodes in the order they were added, and by key.
  std::vector<TNode> m_nodes;
  std::unordered_map<std::string, size_t> m_index;
};
