#pragma once
// A small road: its plan runs line, arc, clothoid to a straight, line, a
// clothoid turning 2 rad (more than a quarter turn: written in two pieces),
// arc, cubic exit parabola and line. The points of the elements come from an
// independent quadrature of the curvature, so each element ends where the
// next one starts.
#include "framework/alignment/AlignmentTypes.h"

namespace lxtest {

inline THzElement Hz(double sta, double x, double y, double az, double r, double a, double len,
                     eHzElementKind kind = hkByGeometry) {
    THzElement e;
    e.dStartChainage = sta;
    e.dStartX = x;
    e.dStartY = y;
    e.dStartAzimuth = az;
    e.dRadius = r;
    e.dA = a;
    e.dLength = len;
    e.eKind = kind;
    return e;
}

inline TVtElement Vt(double ch, double h, double g, double r, double len, double g2 = 0.0) {
    TVtElement e;
    e.dChainage = ch;
    e.dHeight = h;
    e.dGrade = g;
    e.dGrade2 = g2;
    e.dRadius = r;
    e.dLength = len;
    return e;
}

inline THzElements RoadHz() {
    return {
        THzElement{},
        Hz(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 100.0),
        Hz(100.0, 0.0, 100.0, 0.0, 100.0, 0.0, 100.0),
        Hz(200.0, 45.969769413186015, 184.14709848078962, 1.0, 100.0, 100.0, 100.0),
        Hz(300.0, 142.096160002333, 207.3764048186075, 1.5, 0.0, 0.0, 50.0),
        Hz(350.0, 191.9709093325357, 210.91326490199265, 1.5, 0.001, 100.0, 200.0),
        Hz(550.0, 332.21272211807934, 120.84558642157155, 3.5, 50.0, 0.0, 50.0),
        Hz(600.0, 295.92967772507853, 89.50824192279768, 4.5, 50.0, -60.0, 60.0),
        Hz(660.0, 237.92707530819717, 100.55662119465235, 5.1, 0.0, 0.0, 100.0),
    };
}

// Grade line, crest parabola, grade line, a null height, grade line, circular
// crest with its exit grade stored, final grade line.
inline TVtElements RoadVt() {
    return {
        TVtElement{},
        Vt(0.0, 100.0, 0.02, 0.0, 200.0),
        Vt(200.0, 104.0, 0.02, -5000.0, 100.0),
        Vt(300.0, 105.0, 0.0, 0.0, 100.0),
        Vt(400.0, NULL_VALUE, 0.0, 0.0, 100.0),
        Vt(500.0, 110.0, 0.01, 0.0, 100.0),
        Vt(600.0, 111.0, 0.01, -10000.0, -200.0, -0.01),
        Vt(800.0, 110.0, -0.01, 0.0, 100.0),
    };
}

inline TStaEquations RoadStaEquations() {
    TStaEquation a;
    a.dStationAhead = 500.0;
    a.dStationBack = 480.0;
    a.dInternalStation = 480.0;
    TStaEquation b;
    b.dStationAhead = 900.0;
    b.dStationBack = 880.5;
    b.dInternalStation = 860.25;
    return {TStaEquation{}, a, b};
}

// Centre line CL and three stringlines: A and B exported, C a further piece.
inline TStringLines RoadStringLines() {
    TStringLines s;
    s.nCount = 4;
    s.Lines.resize(5);
    s.Lines[1].sName = "CL";
    s.Lines[1].bExported = true;
    s.Lines[2].sName = "A";
    s.Lines[2].bExported = true;
    s.Lines[3].sName = "B";
    s.Lines[3].bExported = true;
    s.Lines[3].bGeometry = true;
    s.Lines[4].sName = "C";
    s.Lines[4].bExported = true;
    s.Lines[4].nState = 2;
    return s;
}

}  // namespace lxtest
