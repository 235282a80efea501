/*
 * Paints and captions the wizard frame that the pages stand in: the pictures are drawn in code and
 * the texts come from the language table. A key replaces the text a page already has only when
 * LngGetText gives something for it. The sheet hands exterior pages their watermark as they are
 * added, and on a page change it takes the window caption from the new page or falls back on its
 * own.
 */
#include "terrain/dxf/app/CW97PropertySheet.h"

#include <cmath>

#include <QAbstractButton>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include "terrain/dxf/app/CVexloApp.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A few triangles of a terrain model, drawn over the given rectangle.
void DrawMesh(QPainter& p, const QRectF& r, int columns, int rows, double seed) {
    auto at = [&](int i, int j) {
        // The shift depends on i, j and seed alone, so neighbouring cells compute the same shared
        // corner and leave no gap. It stays within 0.28 of a cell sideways and 0.168 up or down,
        // so corners never change places, though outer ones can leave the rectangle.
        const double wobble = 0.28 * std::sin(seed + i * 1.7 + j * 2.3);
        return QPointF(r.left() + (i + wobble) * r.width() / columns, r.top() + (j + 0.6 * wobble) * r.height() / rows);
    };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const QPointF a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // Five steps from 40 to 112: the cell i = 1, j = 0 gives 7 % 5 = 2, so 76, and 38 for
            // its second triangle.
            const int shade = 40 + ((i * 7 + j * 13) % 5) * 18;
            p.setBrush(QColor(255, 255, 255, shade));
            p.drawPolygon(QPolygonF({a, b, c}));
            p.setBrush(QColor(255, 255, 255, shade / 2));
            p.drawPolygon(QPolygonF({a, c, d}));
        }
}
}  // namespace

CW97Page::CW97Page(bool isExterior, QWidget* parent) : QWizardPage(parent), exterior(isExterior) {}

void CW97Page::SetPageTitleKey(const char* key) {
    const std::string text = LngGetText(key);
    if (!text.empty()) pageTitle = Q(text);
}

void CW97Page::SetHeaderKeys(const char* titleKey, const char* subtitleKey) {
    const std::string t = LngGetText(titleKey);
    const std::string s = LngGetText(subtitleKey);
    if (!t.empty()) setTitle(Q(t));
    if (!s.empty()) setSubTitle(Q(s));
}

void CW97Page::SetTextKey(QLabel* label, const char* key) {
    const std::string text = LngGetText(key);
    if (!text.empty()) label->setText(Q(text));
}

void CW97Page::SetTextKey(QAbstractButton* button, const char* key) {
    const std::string text = LngGetText(key);
    if (!text.empty()) button->setText(Q(text));
}

void CW97Page::MakeHeading(QLabel* label) {
    QFont f("Verdana", 12);
    f.setBold(true);
    label->setFont(f);
    label->setWordWrap(true);
}

// Null while the page is in no wizard, or in one that is not a CW97PropertySheet.
CW97PropertySheet* CW97Page::Sheet() const { return qobject_cast<CW97PropertySheet*>(wizard()); }

CW97PropertySheet::CW97PropertySheet(const QString& windowCaption, QWidget* parent)
    : QWizard(parent), caption(windowCaption) {
    setWindowTitle(caption);
    setWizardStyle(QWizard::ModernStyle);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    // The watermark is set on the exterior pages only; interior pages show the header.
    setPixmap(QWizard::LogoPixmap, HeaderPicture());
    connect(this, &QWizard::currentIdChanged, this, &CW97PropertySheet::PageChanged);
    resize(560, 400);
}

int CW97PropertySheet::AddPage(CW97Page* page) {
    if (page->IsExterior()) {
        page->setPixmap(QWizard::WatermarkPixmap, WatermarkPicture());
    }
    return addPage(page);
}

QString CW97PropertySheet::NextCaption() const {
    // A text of "&Next >" loses both signs and keeps a blank at the end, which trimmed() takes
    // off.
    QString text = buttonText(QWizard::NextButton);
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('>'));
    return text.trimmed();
}

void CW97PropertySheet::PageChanged(int id) {
    // page(id) is null for an id without a page, such as -1; the cast passes the null on and the
    // sheet's caption is used.
    auto* p = qobject_cast<CW97Page*>(page(id));
    setWindowTitle(p && !p->PageTitle().isEmpty() ? p->PageTitle() : caption);
}

QPixmap CW97PropertySheet::WatermarkPicture() {
    QPixmap pm(164, 348);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 348);
    g.setColorAt(0.0, QColor(18, 52, 96));
    g.setColorAt(1.0, QColor(32, 128, 120));
    p.fillRect(pm.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    // The rectangle runs from -10 to 174 and down to 360, past the 164 by 348 picture, so the
    // uneven outer edge is cut off at the sides and the bottom.
    DrawMesh(p, QRectF(-10, 170, 184, 190), 5, 5, 0.7);
    p.setPen(QColor(255, 255, 255));
    QFont f("Verdana", 15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(10, 24, 144, 80), Qt::AlignLeft | Qt::TextWordWrap, "Terrain\nmodel");
    return pm;
}

QPixmap CW97PropertySheet::HeaderPicture() {
    QPixmap pm(49, 49);
    // A new pixmap has undefined content, and the rounded box does not cover its corners, so they
    // are made transparent first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 49, 49);
    g.setColorAt(0.0, QColor(18, 52, 96));
    g.setColorAt(1.0, QColor(32, 128, 120));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 47, 47), 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.0));
    DrawMesh(p, QRectF(6, 10, 37, 30), 3, 2, 1.9);
    return pm;
}
