#pragma once
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <vector>

// One thing the track drawing draws, in twips from the surface's top left.
struct TRailsPrimitive {
    enum class Kind { Rect, Line };
    Kind eKind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QColor outline;  // line colour, or the rectangle's outline
    QColor fill;     // rectangles only
    bool operator==(const TRailsPrimitive&) const = default;
};

// Plan view of one or two rail tracks; marks the track and the element the
// user is dealing with. Computes in twips and scales to the widget.
class ctlRails : public QWidget {
    Q_OBJECT
public:
    explicit ctlRails(QWidget* parent = nullptr);

    void SetNumberOfTrack(uint8_t nValue) { m_nNumberOfTrack = nValue; }
    void SetTracksOn(int16_t nTracks);
    void SetRailsOn(int16_t nRails);
    uint8_t NumberOfTrack() const { return m_nNumberOfTrack; }
    int16_t TracksOn() const { return m_nTracksOn; }
    int16_t RailsOn() const { return m_nRailsOn; }

    // What the surface shows now, for its current size.
    std::vector<TRailsPrimitive> Primitives() const;

    // The drawing of a W x H twips surface.
    static std::vector<TRailsPrimitive> Compute(double W, double H, int nNumberOfTrack, int nTracksOn, int nRailsOn);
    // Twips per device pixel of this widget.
    double TwipsPerPixel() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Redraw();

    uint8_t m_nNumberOfTrack = 2;
    int16_t m_nTracksOn = 0;
    int16_t m_nRailsOn = 0;
    // State as of the last redraw: the surface keeps what was drawn.
    int m_nDrawnTracks = 0;
    int m_nDrawnTracksOn = 0;
    int m_nDrawnRailsOn = 0;
};
