#pragma once
#include <QWidget>
#include <functional>
#include <vector>

#include "editors/tunnel/ProfileView.h"

// The drawing of one design profile: axes, lines and arcs in the profile's
// own coordinates (Y up), the selected element again in red.
class picElements : public QWidget {
    Q_OBJECT
public:
    explicit picElements(QWidget* parent = nullptr);

    void SetElements(std::vector<ProfileView::TDrawElement> els, int nSelected);
    void SetView(const ProfileView::TView& v);
    const ProfileView::TView& View() const { return m_view; }
    double Ratio() const;
    // Widget pixel to drawing coordinates.
    QPointF ToDrawing(QPointF px) const;
    QPointF ToPixel(double x, double y) const;

signals:
    void Pressed(double x, double y, bool bShift, bool bCtrl);
    void Moved(double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    std::vector<ProfileView::TDrawElement> m_els;
    int m_nSelected = -1;
    ProfileView::TView m_view;
};
