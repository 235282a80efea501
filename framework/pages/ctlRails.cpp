/*
 * Draws one or two tracks by turning the state into a list of rectangles and lines in twips, then
 * painting that list scaled to pixels. Compute works from its arguments alone; paintEvent gets its
 * list through Primitives. The setters keep the requested state, and Redraw copies it into the
 * m_nDrawn fields that Primitives reads. SetNumberOfTrack does not call Redraw, so a new track
 * count shows only after a following SetTracksOn or SetRailsOn.
 */
#include "framework/pages/ctlRails.h"

#include <QPainter>
#include <QPaintEvent>
#include <cmath>

namespace {

// Nearest integer, halves to the even one.
double RoundEven(double v) { return std::nearbyint(v); }

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kSleeperOn(100, 45, 45);
const QColor kRail(96, 111, 111);

void AddRect(std::vector<TRailsPrimitive>& out, double x1, double y1, double x2, double y2, QColor fill) {
    out.push_back({TRailsPrimitive::Kind::Rect, x1, y1, x2, y2, kBlack, fill});
}

void AddLine(std::vector<TRailsPrimitive>& out, double x1, double y1, double x2, double y2, QColor colour) {
    out.push_back({TRailsPrimitive::Kind::Line, x1, y1, x2, y2, colour, QColor()});
}

void DrawRail(std::vector<TRailsPrimitive>& out, double H, double c, double y, double h, bool bMarked) {
    AddRect(out, c - h, y, c + h, y + RoundEven(H - 25), bMarked ? kRed : kRail);
}

// Later shapes cover earlier ones, so the rails lie over the sleepers. With H = 615 and y = 10, a
// is 91, step 273 and bottom 490: sleepers start at 135 and 408, and the next, at 681, is left
// out.
void DrawTrack(std::vector<TRailsPrimitive>& out, double H, double x, double y, double w, bool bHighlight, int nMark) {
    const QColor fill = bHighlight ? kSleeperOn : kWhite;
    const double a = RoundEven((H - 250) / 4);
    const double bottom = RoundEven(H - 125);
    const double step = 3 * a;
    // A surface too low for a positive step gets no sleepers.
    if (step > 0) {
        for (double s = y + 125; s <= bottom; s += step) AddRect(out, x, s, x + w, s + a, fill);
    }
    const double h = RoundEven(a / 3);
    DrawRail(out, H, x + RoundEven(w / 7), y, h, nMark == 1);
    AddLine(out, x + w / 2, y, x + w / 2, H, nMark == 2 ? kRed : kBlack);
    DrawRail(out, H, (x + w) - RoundEven(w / 7), y, h, nMark == 3);
}

// One mark per track: with several bits set, left wins over centre and centre over right, so 0x5
// marks the left rail only.
int MarkOf(int nRails, int left, int centre, int right) {
    if (nRails & left) return 1;
    if (nRails & centre) return 2;
    if (nRails & right) return 3;
    return 0;
}

}  // namespace

ctlRails::ctlRails(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlRails");
    // Qt then does not clear the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetNumberOfTrack(2);
    SetRailsOn(0);
    SetTracksOn(0);
}

void ctlRails::SetTracksOn(int16_t nTracks) {
    m_nTracksOn = nTracks;
    Redraw();
}

void ctlRails::SetRailsOn(int16_t nRails) {
    m_nRailsOn = nRails;
    Redraw();
}

void ctlRails::Redraw() {
    m_nDrawnTracks = m_nNumberOfTrack;
    m_nDrawnTracksOn = m_nTracksOn;
    m_nDrawnRailsOn = m_nRailsOn;
    update();
}

std::vector<TRailsPrimitive> ctlRails::Compute(double W, double H, int nNumberOfTrack, int nTracksOn, int nRailsOn) {
    std::vector<TRailsPrimitive> out;
    // Bits 0x1 to 0x4 belong to the first track and 0x10 to 0x40 to the second; 0x8 reddens the
    // line between the two.
    const int mark1 = MarkOf(nRailsOn, 0x1, 0x2, 0x4);
    const int mark2 = MarkOf(nRailsOn, 0x10, 0x20, 0x40);
    if (nNumberOfTrack == 1) {
        DrawTrack(out, H, 10, 10, RoundEven(W - 20), nTracksOn == 1, mark1);
    } else if (nNumberOfTrack == 2) {
        const double w = RoundEven(W / 4);
        DrawTrack(out, H, 10, 10, w, nTracksOn == 1, mark1);
        AddLine(out, W / 2, 0, W / 2, H, (nRailsOn & 0x8) ? kRed : kBlack);
        // Placed from the right edge with a margin of 10: for W = 4455, w is 1114 and x is 3331,
        // so the track ends at 4445.
        DrawTrack(out, H, RoundEven(W - 10 - W / 4), 10, w, nTracksOn == 2, mark2);
    }
    return out;
}

double ctlRails::TwipsPerPixel() const {
    const int dpi = logicalDpiX();
    // An inch has 1440 twips, so 96 dpi gives 15, which is also the fallback.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

std::vector<TRailsPrimitive> ctlRails::Primitives() const {
    const double tpp = TwipsPerPixel();
    return Compute(width() * tpp, height() * tpp, m_nDrawnTracks, m_nDrawnTracksOn, m_nDrawnRailsOn);
}

QSize ctlRails::sizeHint() const { return QSize(297, 41); }

void ctlRails::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setRenderHint(QPainter::Antialiasing, false);
    const double scale = 1.0 / TwipsPerPixel();
    p.scale(scale, scale);
    for (const TRailsPrimitive& prim : Primitives()) {
        QPen pen(prim.outline);
        // A cosmetic pen is not scaled, so outlines stay one pixel wide instead of one twip.
        pen.setCosmetic(true);
        p.setPen(pen);
        if (prim.eKind == TRailsPrimitive::Kind::Rect) {
            p.setBrush(prim.fill);
            p.drawRect(QRectF(QPointF(prim.x1, prim.y1), QPointF(prim.x2, prim.y2)));
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(prim.x1, prim.y1), QPointF(prim.x2, prim.y2));
        }
    }
}
