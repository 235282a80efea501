#pragma once
#include <QWidget>
#include <cstdint>
#include <string>

class QLineEdit;
class QLabel;

// A text box for one number with its unit label to the right. Typed keys are
// filtered; after every change the text must still be one number, else the
// last valid text comes back, so the value shown is the value used.
class ctlNumericText : public QWidget {
    Q_OBJECT
public:
    explicit ctlNumericText(QWidget* parent = nullptr);

    double NumericValue() const;
    void SetNumericValue(double dValue);
    void SetNumericValue(double dValue, int16_t nDecimals);
    int16_t DecimalPlaces() const { return m_nDecimals; }
    void SetDecimalPlaces(int16_t n) { m_nDecimals = n; }
    QString Unit() const;
    void SetUnit(const QString& sUnit);
    bool UnitVisible() const { return m_bUnitVisible; }
    void SetUnitVisible(bool b);
    void SetEmpty();
    bool IsEmpty() const;
    QString Text() const;
    // Text as if typed or pasted: goes through the checks.
    void SetText(const QString& s);
    QLineEdit* TextBox() const { return txtNumeric; }

    // Text routines other number boxes share.
    static bool CheckSign(std::string& sText);
    static bool CheckDecimalSeparator(std::string& sText, const std::string& sThousands, const std::string& sDecimal);
    static void SetTextKeepCaret(QLineEdit* box, const QString& sText);
    // One number as the box accepts it: optional sign, digits, at most one
    // "."; a lone sign or "." (and the empty text) while typing.
    static bool IsAcceptedText(const QString& s);
    // Key filter: the character the key becomes, or 0 when it is discarded.
    static QChar FilterKey(QChar c);

signals:
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged(const QString& s);

    QLineEdit* txtNumeric = nullptr;
    QLabel* lblUnit = nullptr;
    int16_t m_nDecimals = 3;
    bool m_bUnitVisible = true;
    QString m_sLastValid;
    bool m_bInCheck = false;
};
