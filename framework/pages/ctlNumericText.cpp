/*
 * Keeps a line edit whose text reads as one number, with a unit label beside it. Key presses first
 * meet eventFilter, which turns or drops characters by FilterKey; whatever then changes the text,
 * typing or SetText alike, reaches OnTextChanged. There the text either becomes m_sLastValid and
 * Change is emitted, or m_sLastValid is put back without a signal. The setters write text and
 * NumericValue parses it again, so no number is stored apart from the text.
 */
#include "framework/pages/ctlNumericText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include "framework/pages/PagesText.h"

ctlNumericText::ctlNumericText(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlNumericText");
    txtNumeric = new QLineEdit(this);
    txtNumeric->setObjectName("txtNumeric");
    lblUnit = new QLabel("m.", this);
    lblUnit->setObjectName("lblUnit");
    lblUnit->setMinimumWidth(29);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(3);
    lay->addWidget(txtNumeric, 1);
    lay->addWidget(lblUnit, 0);
    setFocusProxy(txtNumeric);
    // The filter judges single keys, OnTextChanged the whole text: the second "." of "1.5." passes
    // the filter and is refused there.
    txtNumeric->installEventFilter(this);
    connect(txtNumeric, &QLineEdit::textChanged, this, &ctlNumericText::OnTextChanged);
}

QChar ctlNumericText::FilterKey(QChar c) {
    if (c == ',') return '.';
    if (c == '\b' || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return c;
    return QChar(0);
}

bool ctlNumericText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNumeric && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->matches(QKeySequence::Paste)) return true;
        // Enter never reaches the text (the line box keeps no line ends) but goes
        // on to the window, where it presses the default button.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) return false;
        const QString t = ke->text();
        // Keys without a printable character (arrows, Delete, Home, copy) go on.
        if (t.size() != 1 || !t[0].isPrint() || (ke->modifiers() & Qt::ControlModifier)) return false;
        const QChar c = FilterKey(t[0]);
        if (c.isNull()) return true;
        if (c != t[0]) {
            // insert replaces any selected text and fires textChanged, so the "." made from a ","
            // is checked like other input; returning true keeps the "," itself out.
            txtNumeric->insert(QString(c));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ctlNumericText::IsAcceptedText(const QString& s) {
    // Digits, signs and the point only (the box reads "." in every locale, so
    // a "," pasted in is no number), a sign only in front, one point at most.
    for (const QChar c : s)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
    // Both checks cut down the string they get, so they work on a copy: "-12.5" becomes "12.5" in
    // CheckSign, then "12" in CheckDecimalSeparator, and is accepted.
    std::string text = s.toStdString();
    return CheckSign(text) && CheckDecimalSeparator(text, ",", ".");
}

void ctlNumericText::OnTextChanged(const QString& s) {
    if (m_bInCheck) return;
    const QString trimmed = s.trimmed();
    if (trimmed != s) {
        // The trimmed text is checked as a change of its own.
        SetTextKeepCaret(txtNumeric, trimmed);
        return;
    }
    if (IsAcceptedText(s)) {
        m_sLastValid = s;
        emit Change();
        return;
    }
    // setText fires textChanged again; the flag stops that nested call, so a rejected edit emits
    // no Change.
    m_bInCheck = true;
    SetTextKeepCaret(txtNumeric, m_sLastValid);
    m_bInCheck = false;
}

void ctlNumericText::SetTextKeepCaret(QLineEdit* box, const QString& sText) {
    box->setText(sText);
    box->setCursorPosition(static_cast<int>(sText.size()));
}

// Strips one leading sign, then looks for another: "+5" leaves "5" and passes, "5-" and "+-" fail.
// A single character passes untouched.
bool ctlNumericText::CheckSign(std::string& sText) {
    if (sText.size() <= 1) return true;
    if (sText[0] == '+' || sText[0] == '-') sText.erase(0, 1);
    return sText.find_first_of("+-") == std::string::npos;
}

// Cuts the text at its first decimal separator, provided no second one and no thousands separator
// follows: "1.5" leaves "1" and passes, "1.2.3" fails.
bool ctlNumericText::CheckDecimalSeparator(std::string& sText, const std::string& sThousands,
                                           const std::string& sDecimal) {
    if (sText.size() <= 1) return true;
    const size_t pos = sDecimal.empty() ? std::string::npos : sText.find(sDecimal);
    if (pos == std::string::npos) return true;
    const std::string after = sText.substr(pos + sDecimal.size());
    if (after.find(sDecimal) != std::string::npos) return false;
    if (!sThousands.empty() && after.find(sThousands) != std::string::npos) return false;
    sText.erase(pos);
    return true;
}

double ctlNumericText::NumericValue() const { return Pages::StrToDbl(txtNumeric->text()); }

void ctlNumericText::SetNumericValue(double dValue) { SetText(Pages::DblToStr(dValue, m_nDecimals)); }

// nDecimals holds for this call only; m_nDecimals stays as it is.
void ctlNumericText::SetNumericValue(double dValue, int16_t nDecimals) { SetText(Pages::DblToStr(dValue, nDecimals)); }

QString ctlNumericText::Unit() const { return lblUnit->text(); }
void ctlNumericText::SetUnit(const QString& sUnit) { lblUnit->setText(sUnit); }

void ctlNumericText::SetUnitVisible(bool b) {
    // Kept apart from the label, whose isVisible is also false while a parent is hidden.
    m_bUnitVisible = b;
    lblUnit->setVisible(b);
}

void ctlNumericText::SetEmpty() { SetText(QString()); }
bool ctlNumericText::IsEmpty() const { return txtNumeric->text().isEmpty(); }
QString ctlNumericText::Text() const { return txtNumeric->text(); }
void ctlNumericText::SetText(const QString& s) { txtNumeric->setText(s); }
