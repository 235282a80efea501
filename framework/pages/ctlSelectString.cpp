/*
 * Offers the stringlines of one alignment in a combo box and shows the start and end chainage of
 * the chosen one. A set comes from Read, is filtered and sorted by name regardless of case, and
 * becomes a new combo box model whose items carry the line's index in the set. FillCombo also
 * builds the name-to-chainage map that RefreshLabels looks into whenever the selection changes.
 * FillCombo does nothing until an alignment number other than 0 is set.
 */
#include "framework/pages/ctlSelectString.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/ErrRecord.h"
#include "framework/pages/PagesText.h"

namespace {
// One source serves all choosers. While it is empty, Read goes to CAligmentsDatas.
ctlSelectString::Source& SourceSlot() {
    static ctlSelectString::Source source;
    return source;
}

// Holds the case-folded name so it is worked out once per line and not at every comparison of the
// sort.
struct TKeyed {
    QString sFolded;
    int32_t nIndex;
};

std::vector<TKeyed> WholeLines(const TStringLines& set) {
    std::vector<TKeyed> out;
    const int n = std::min<int>(set.nCount, static_cast<int>(set.Lines.size()) - 1);
    out.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    for (int i = 1; i <= n; ++i)
        if (set.Lines[i].nState == 0) out.push_back({Pages::Q(set.Lines[i].sName).toCaseFolded(), i});
    return out;
}

// Names equal but for case are ordered by index, so no two lines tie. SortedEntries and FirstEntry
// therefore agree on which comes first.
bool Before(const TKeyed& a, const TKeyed& b) {
    const int c = a.sFolded.compare(b.sFolded);
    return c != 0 ? c < 0 : a.nIndex < b.nIndex;
}
}  // namespace

void ctlSelectString::SetSource(Source source) { SourceSlot() = std::move(source); }

TStringLines ctlSelectString::Read(int nAligment) {
    if (SourceSlot()) return SourceSlot()(nAligment);
    return CAligmentsDatas::GetAligmentStrLn(nAligment);
}

std::vector<ctlSelectString::TEntry> ctlSelectString::SortedEntries(const TStringLines& set, bool bWithEmptyItem) {
    std::vector<TKeyed> keyed = WholeLines(set);
    std::sort(keyed.begin(), keyed.end(), Before);
    std::vector<TEntry> out;
    out.reserve(keyed.size() + 1);
    if (bWithEmptyItem) out.push_back({kEmptyEntry, -1});
    for (const TKeyed& k : keyed) out.push_back({set.Lines[k.nIndex].sName, k.nIndex});
    return out;
}

// Gives what the first row of SortedEntries would be, without sorting. It has to keep the same
// filter and order, because pages never displayed take their defaults from here. With no usable
// line the name is empty and the data -1.
ctlSelectString::TEntry ctlSelectString::FirstEntry(const TStringLines& set, bool bWithEmptyItem) {
    if (bWithEmptyItem) return {kEmptyEntry, -1};
    const std::vector<TKeyed> keyed = WholeLines(set);
    if (keyed.empty()) return {std::string(), -1};
    const TKeyed& first = *std::min_element(keyed.begin(), keyed.end(), Before);
    return {set.Lines[first.nIndex].sName, first.nIndex};
}

// Rounds to four decimals and drops trailing zeros, so 12.50 reads 12.5. A tie goes to the even
// digit: 1.00005 becomes 1, and 1.00015 becomes 1.0002.
QString ctlSelectString::ChainageText(double dValue) {
    if (!std::isfinite(dValue)) return QString::number(dValue);
    // Halves go to the even last digit, judged on the decimal value the
    // number stands for, not on its binary neighbour.
    const double scaled = dValue * 10000.0;
    double r = std::nearbyint(scaled);
    const double fl = std::floor(scaled);
    // The product may fall a hair beside the half, so closeness is judged with a tolerance that
    // grows with the value. Only then does the even rule replace the result of nearbyint.
    if (std::fabs(scaled - fl - 0.5) < 16 * DBL_EPSILON * std::max(1.0, std::fabs(scaled)))
        r = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    const double rounded = r / 10000.0;
    char buf[64];
    // Turns a negative zero into plain 0, as -0.00001 would otherwise read "-0".
    const auto res = std::to_chars(buf, buf + sizeof buf, rounded == 0.0 ? 0.0 : rounded);
    QString s = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
    // to_chars picks the shorter form, so 0.0001 comes out as 1e-04 and is written again in fixed
    // notation.
    if (s.contains('e')) s = QString::number(rounded, 'f', 4);
    return s.replace('.', QLocale().decimalPoint());
}

ctlSelectString::ctlSelectString(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlSelectString");
    frSelectStrLn = new QGroupBox("Select Stringline", this);
    frSelectStrLn->setObjectName("frSelectStrLn");
    cmbStringline = new QComboBox(frSelectStrLn);
    cmbStringline->setObjectName("cmbStringline");
    cmbStringline->setEditable(false);
    // The list measures one item instead of each, which keeps long lists quick to open.
    if (auto* view = qobject_cast<QListView*>(cmbStringline->view())) view->setUniformItemSizes(true);
    cmbStringline->setMaxVisibleItems(20);
    cmbStringline->installEventFilter(this);
    auto* lay = new QVBoxLayout(frSelectStrLn);
    lay->addWidget(cmbStringline);
    for (int i = 0; i < 2; ++i) {
        lblInfo[i] = new QLabel(frSelectStrLn);
        lblInfo[i]->setObjectName(QString("lblInfo(%1)").arg(i));
        lay->addWidget(lblInfo[i]);
    }
    lay->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frSelectStrLn);
    // setFocus on the chooser reaches the combo box, whose FocusIn then leads to GetFocus.
    setFocusProxy(cmbStringline);
    connect(cmbStringline, &QComboBox::currentIndexChanged, this, [this] { RefreshLabels(); });
}

// Tittle returns the title with these spaces, not the text passed in.
void ctlSelectString::SetTittle(const QString& sTittle) { frSelectStrLn->setTitle("   " + sTittle + "   "); }
QString ctlSelectString::Tittle() const { return frSelectStrLn->title(); }

// Reads the set itself, for a caller that has none at hand; a page with several choosers passes
// one set to the other overload.
void ctlSelectString::FillCombo(bool bWithEmptyItem) {
    if (m_nAligment == 0) return;
    try {
        FillCombo(Read(m_nAligment), bWithEmptyItem);
    } catch (const ErrRecord& e) {
        ErrRecord err = e;
        err.sSource = "ctlSelectString.FillCombo";
        Pages::ReportError(err);
        cmbStringline->show();
    }
}

void ctlSelectString::FillCombo(const TStringLines& set, bool bWithEmptyItem) {
    if (m_nAligment == 0) return;
    try {
        const std::vector<TEntry> entries = SortedEntries(set, bWithEmptyItem);
        m_chainages.clear();
        const int n = std::min<int>(set.nCount, static_cast<int>(set.Lines.size()) - 1);
        // try_emplace keeps the first entry, so of several lines with the same name the lowest
        // index supplies the chainages.
        for (int i = 1; i <= n; ++i)
            m_chainages.try_emplace(set.Lines[i].sName, set.Lines[i].dStartChainage, set.Lines[i].dEndChainage);

        // Built aside and handed over at once: one model change for the view.
        auto* model = new QStandardItemModel(static_cast<int>(entries.size()), 1, cmbStringline);
        for (size_t r = 0; r < entries.size(); ++r) {
            auto* item = new QStandardItem(Pages::Q(entries[r].sName));
            item->setData(entries[r].nItemData, Qt::UserRole);
            model->setItem(static_cast<int>(r), 0, item);
        }
        cmbStringline->hide();
        {
            // Without the blocker, changing model and index would refresh the labels in between;
            // they are refreshed once, below.
            const QSignalBlocker block(cmbStringline);
            // The combo box deletes the model it owned before.
            cmbStringline->setModel(model);
            cmbStringline->setCurrentIndex(entries.empty() ? -1 : 0);
        }
        cmbStringline->show();
        RefreshLabels();
    } catch (const ErrRecord& e) {
        ErrRecord err = e;
        err.sSource = "ctlSelectString.FillCombo";
        Pages::ReportError(err);
        // The error may have come while the combo box was hidden for the exchange.
        cmbStringline->show();
    }
}

QString ctlSelectString::SelectedString() const {
    return cmbStringline->currentIndex() < 0 ? QString() : cmbStringline->currentText();
}

// The match is exact, case included. An unknown name leaves the current choice as it is.
void ctlSelectString::SetSelectedString(const QString& sName) {
    const int i = cmbStringline->findText(sName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) cmbStringline->setCurrentIndex(i);
}

// Gives the line's index in the set, or -1 both for no selection and for the empty entry.
int32_t ctlSelectString::SelectedItemData() const {
    const int i = cmbStringline->currentIndex();
    if (i < 0 || cmbStringline->currentText() == kEmptyEntry) return -1;
    return cmbStringline->itemData(i, Qt::UserRole).toInt();
}

void ctlSelectString::RefreshLabels() {
    const auto it = m_chainages.find(Pages::S(SelectedString()));
    // No selection, the empty entry and a name missing from the map all show the empty text in
    // both labels.
    if (SelectedString().isEmpty() || it == m_chainages.end()) {
        lblInfo[0]->setText(kEmptyEntry);
        lblInfo[1]->setText(kEmptyEntry);
        return;
    }
    lblInfo[0]->setText(ChainageText(it->second.first));
    lblInfo[1]->setText(ChainageText(it->second.second));
}

QString ctlSelectString::InfoText(int i) const { return lblInfo[i]->text(); }

bool ctlSelectString::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed here; the combo box still handles it.
    if (watched == cmbStringline && event->type() == QEvent::FocusIn) emit GetFocus();
    return QWidget::eventFilter(watched, event);
}
