/*
 * Draws a profile's lines and arcs over dashed axes and reports the mouse in drawing coordinates.
 * SetElements and SetView only store their data and request a repaint; paintEvent maps it through
 * ToPixel, while the mouse handlers go the other way through ToDrawing before they emit Pressed or
 * Moved.
 */
#include "programs/tovin/picElements.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

picElements::picElements(QWidget* parent) : QWidget(parent) {
    setObjectName("picElements");
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(200, 120);
}

void picElements::SetElements(std::vector<ProfileView::TDrawElement> els, int nSelected) {
    m_els = std::move(els);
    m_nSelected = nSelected;
    update();
}

void picElements::SetView(const ProfileView::TView& v) {
    m_view = v;
    update();
}

// Width over height; a widget without height yet gives 1.0 instead of a division by zero.
double picElements::Ratio() const { return height() > 0 ? double(width()) / height() : 1.0; }

// With dLeft -5, dWidth 10 and a widget 200 pixels wide, pixel 50 becomes -5 + 50 / 200 * 10 =
// -2.5.
QPointF picElements::ToDrawing(QPointF px) const {
    return {m_view.dLeft + px.x() / std::max(1, width()) * m_view.dWidth,
            m_view.dTop + px.y() / std::max(1, height()) * m_view.dHeight};
}

// The inverse of ToDrawing; dWidth and dHeight must not be zero here.
QPointF picElements::ToPixel(double x, double y) const {
    return {(x - m_view.dLeft) / m_view.dWidth * width(), (y - m_view.dTop) / m_view.dHeight * height()};
}

void picElements::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double right = m_view.dLeft + m_view.dWidth, bottom = m_view.dTop + m_view.dHeight;
    QPen axes(QColor(200, 200, 200));
    axes.setStyle(Qt::DashLine);
    p.setPen(axes);
    p.drawLine(ToPixel(m_view.dLeft, 0), ToPixel(right, 0));
    p.drawLine(ToPixel(0, m_view.dTop), ToPixel(0, bottom));
    auto draw = [&](const ProfileView::TDrawElement& e) {
        // A zero radius marks a straight line.
        if (e.dRadius == 0) {
            p.drawLine(ToPixel(e.dStartX, e.dStartY), ToPixel(e.dEndX, e.dEndY));
            return;
        }
        double start = 0, sweep = 0;
        ProfileView::ArcSpan(e, start, sweep);
        const double r = std::fabs(e.dRadius);
        // About 32 chords per radian, at least 8: a half circle gives int(3.1416 * 32) = 100.
        const int n = std::max(8, int(sweep * 32));
        QPainterPath path(ToPixel(e.dCenterX + r * std::cos(start), e.dCenterY + r * std::sin(start)));
        for (int k = 1; k <= n; ++k) {
            const double a = start + sweep * k / n;
            path.lineTo(ToPixel(e.dCenterX + r * std::cos(a), e.dCenterY + r * std::sin(a)));
        }
        p.drawPath(path);
    };
    p.setPen(QPen(Qt::black));
    for (const auto& e : m_els) draw(e);
    // Drawn again last, so the red lies over the black; an index outside the list marks nothing.
    if (m_nSelected >= 0 && m_nSelected < int(m_els.size())) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        draw(m_els[m_nSelected]);
    }
}

void picElements::mousePressEvent(QMouseEvent* e) {
    const QPointF d = ToDrawing(e->position());
    emit Pressed(d.x(), d.y(), e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier);
}

void picElements::mouseMoveEvent(QMouseEvent* e) {
    const QPointF d = ToDrawing(e->position());
    emit Moved(d.x(), d.y());
}
