#include "framework/pages/PagesIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Pages {

namespace {
QPixmap Canvas() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    return pm;
}
}  // namespace

static QIcon DrawOkIcon() {
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 139, 60));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QPen pen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath tick;
    tick.moveTo(4.5, 8.5);
    tick.lineTo(7, 11);
    tick.lineTo(11.5, 5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return QIcon(pm);
}

static QIcon DrawErrorIcon() {
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
    return QIcon(pm);
}

static QIcon DrawEditIcon() {
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A pencil lying across a sheet.
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 9, 12));
    QPainterPath pencil;
    pencil.moveTo(6, 14);
    pencil.lineTo(7, 11);
    pencil.lineTo(14, 4);
    pencil.lineTo(16, 6);
    pencil.lineTo(9, 13);
    pencil.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 20), 1));
    p.setBrush(QColor(235, 180, 60));
    p.drawPath(pencil);
    return QIcon(pm);
}

// Drawn once: a tree of thousands of nodes shares them. Never freed, so
// that no image outlives the application object's end.
QIcon OkIcon() {
    static const QIcon* icon = new QIcon(DrawOkIcon());
    return *icon;
}

QIcon ErrorIcon() {
    static const QIcon* icon = new QIcon(DrawErrorIcon());
    return *icon;
}

QIcon EditIcon() {
    static const QIcon* icon = new QIcon(DrawEditIcon());
    return *icon;
}

}  // namespace Pages
