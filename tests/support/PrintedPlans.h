#pragma once
// Roads of PrintedDesign printed as the plan formats print them, each value
// rounded to the decimals asked for (TPrint): the usual ones of each format
// by default, fewer or more where a test asks.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/PrintedDesign.h"

namespace PrintedPlans {

using namespace PrintedDesign;

inline constexpr double kGon = 3.14159265358979323846 / 200.0;
inline constexpr double kDeg = 3.14159265358979323846 / 180.0;
inline constexpr double kSec = kDeg / 3600.0;

// Decimals of chainages, coordinates, azimuths, lengths, radii and
// parameters; radians in a unit of the printed azimuths.
struct TPrint {
    int ch = 3, xy = 4, az = 7, len = 3, R = 3, A = 3;
    double azUnit = kGon;
};
// Every value but the parameter at n decimals.
inline TPrint AllAt(int n, int nA) { return {n, n, n, n, n, nA}; }

// The radius an element reaches at its end (0 for a straight).
inline double EndRadiusOf(const TPiece& p) { return p.k1 != 0.0 ? p.R : 0.0; }

// An azimuth in gon, 0 to 400.
inline double Gon(double az) {
    const double g = std::fmod(az / kGon, 400.0);
    return g < 0.0 ? g + 400.0 : g;
}

// "1+234.567"; with a comma for the decimal point where a listing prints one.
inline std::string Chainage(double ch, bool bComma = false, int n = 3) {
    char buf[48];
    double r = std::round(ch * std::pow(10.0, n)) / std::pow(10.0, n);
    const int km = static_cast<int>(r / 1000);
    std::snprintf(buf, sizeof buf, "%d+%0*.*f", km, n > 0 ? n + 4 : 3, n, r - 1000.0 * km);
    std::string s = buf;
    if (bComma && s.find('.') != std::string::npos) s[s.find('.')] = ',';
    return s;
}

inline std::string Comma(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Lumar EJE: chainage, X, Y, azimuth in gon, parameter, radius at the
// element's end; a row for the end point.
inline std::string EjeText(const TRoad& road, const TPrint& d = {3, 4, 7, 3, 3, 3}) {
    std::string s = "* axis\n";
    for (std::size_t i = 0; i < road.starts.size(); ++i) {
        const TStart& st = road.starts[i];
        const TPiece p = i < road.pieces.size() ? road.pieces[i] : TPiece{};
        s += Fixed(st.ch, d.ch) + " " + Fixed(st.x, d.xy) + " " + Fixed(st.y, d.xy) + " " + Fixed(Gon(st.az), d.az) +
             " " + Fixed(p.A, d.A) + " " + Fixed(EndRadiusOf(p), d.R) + "\n";
    }
    return s;
}

// Nuvel HOZ: chainage, X, Y, radius, end radius of a transition, parameter
// signed with the turn; a row for the end point.
inline std::string HozText(const TRoad& road, const TPrint& d = {3, 4, 7, 3, 3, 3}) {
    std::string s = "HOZ axis\nchainage X Y R Re A\n";
    for (std::size_t i = 0; i < road.starts.size(); ++i) {
        const TStart& st = road.starts[i];
        const TPiece p = i < road.pieces.size() ? road.pieces[i] : TPiece{};
        double R = 0, Re = 0, A = 0;
        if (IsEgg(p)) {
            R = StartRadius(p), Re = EndRadius(p), A = p.R < 0 ? -p.A : p.A;
        } else if (p.A != 0.0 && p.k0 == 0.0) {
            Re = p.R, A = p.R < 0 ? -p.A : p.A;  // into an arc: the parameter carries the turn
        } else if (p.A != 0.0) {
            R = p.R, A = p.A;  // out of an arc
        } else {
            R = p.R;
        }
        s += Fixed(st.ch, d.ch) + " " + Fixed(st.x, d.xy) + " " + Fixed(st.y, d.xy) + " " + Fixed(R, d.R) + " " +
             Fixed(Re, d.R) + " " + Fixed(A, d.A) + "\n";
    }
    return s;
}

// Arbel record file: one row per point, with the radius and parameter of the
// element that ends there.
inline std::string PltText(const TRoad& road, const TPrint& d = {3, 6, 8, 3, 0, 1}) {
    std::string s = "*PLT\r\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k > 0 ? road.pieces[k - 1] : TPiece{};
        s += Fixed(st.ch, d.ch) + "," + Fixed(st.x, d.xy) + "," + Fixed(st.y, d.xy) + "," + Fixed(Gon(st.az), d.az) +
             "," + Fixed(EndRadiusOf(p), d.R) + "," + Fixed(p.A, d.A) + "\r\n";
    }
    return s;
}

// Arbel RTF plan listing: a table of station, length, X, Y, azimuth, radius
// and parameter of the element that ends at the row, Spanish numbers.
inline std::string RtfText(const TRoad& road, const TPrint& d = {3, 4, 6, 3, 3, 1}) {
    std::string s = "{\\rtf1\\ansi LISTADO DE PLANTA\\par\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k > 0 ? road.pieces[k - 1] : TPiece{};
        const double R = EndRadiusOf(p);
        const std::string cells[] = {Chainage(st.ch, true, d.ch),    Comma(Fixed(p.len, d.len)),
                                     Comma(Fixed(st.x, d.xy)),       Comma(Fixed(st.y, d.xy)),
                                     Comma(Fixed(Gon(st.az), d.az)), R == 0.0 ? "INFINITO" : Comma(Fixed(R, d.R)),
                                     Comma(Fixed(p.A, d.A))};
        s += "\\trowd\\cellx1400\n";
        for (const std::string& c : cells) s += "\\pard\\intbl " + c + "\\cell ";
        s += "\\row\n";
    }
    return s + "}";
}

// Dorin alignment listing: columns under a rule of dash groups, one row per
// element with its length, station, point, radius, parameter and azimuth,
// closed by a row without a length.
inline std::string DorinText(const TRoad& road, const TPrint& d = {3, 6, 9, 3, 3, 1}) {
    const int w[] = {10, 4, 10, 11, 14, 14, 10, 9, 13};
    std::string s = "Listado de las Alineaciones\r\n\r\n";
    for (const int n : w) s += std::string(static_cast<std::size_t>(n), '-') + " ";
    s += "-------- -----\r\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const bool bEnd = k == road.pieces.size();
        const TPiece p = bEnd ? TPiece{} : road.pieces[k];
        const std::string f[] = {bEnd              ? "Fin"
                                 : IsTransition(p) ? "Clotoide"
                                 : IsStraight(p)   ? "Recta"
                                                   : "Circulo",
                                 std::to_string(k + 1),
                                 bEnd ? "" : Fixed(p.len, d.len),
                                 Fixed(st.ch, d.ch),
                                 Fixed(st.x, d.xy),
                                 Fixed(st.y, d.xy),
                                 p.R == 0.0 ? "" : Fixed(p.R, d.R),
                                 IsTransition(p) ? Fixed(p.A, d.A) : "",
                                 Fixed(Gon(st.az), d.az)};
        for (std::size_t i = 0; i < std::size(w); ++i) {
            const std::size_t n = static_cast<std::size_t>(w[i]);
            const std::size_t pad = f[i].size() < n ? n - f[i].size() : 0;
            s += i == 0 ? f[i] + std::string(pad, ' ') : std::string(pad, ' ') + f[i];
            s += " ";
        }
        s += "\r\n";
    }
    return s;
}

// Ivrel horizontal listing: one row per element, TABs between the fields.
inline std::string IvrelText(const TRoad& road, const TPrint& d = {3, 4, 7, 3, 3, 1}) {
    std::string s = "Listado de alineaciones\tEje 1\r\n\r\nP.K.\tX\tY\tZ\tAcimut\tLongitud\tTipo\tRadio\tParametro\r\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        s += Chainage(st.ch, false, d.ch) + "\t" + Fixed(st.x, d.xy) + "\t" + Fixed(st.y, d.xy) + "\t0.000\t" +
             Fixed(Gon(st.az), d.az) + "\t" + Fixed(p.len, d.len);
        if (IsTransition(p))
            s += "\tClotoide\t" + Fixed(p.R, d.R) + "\t" + Fixed(p.A, d.A);
        else if (IsStraight(p))
            s += "\tRecta";
        else
            s += "\tCurva\t" + Fixed(p.R, d.R);
        s += "\r\n";
    }
    return s;
}

// Kelby plan in the mode where a transition row gives its parameter (word 7
// of every row), azimuths in gon or, by the azimuth unit of d, in degrees,
// radians or degrees, minutes and seconds (90^12'3.456789"); a closing row
// at the end point.
inline std::string KelbyText(const TRoad& road, const TPrint& d = {3, 6, 8, 3, 0, 1}) {
    const auto azimuth = [&](double az) {
        const double g = Gon(az) * kGon;  // 0 to 2 pi
        if (d.azUnit == kGon) return Fixed(g / kGon, d.az);
        if (d.azUnit == kDeg || d.azUnit == 1.0) return Fixed(g / d.azUnit, d.az);
        // Seconds of arc: rounded first, so that 60 carries into the minutes.
        const double dSec = std::round(g / d.azUnit * std::pow(10.0, d.az)) / std::pow(10.0, d.az);
        const int nDeg = static_cast<int>(dSec / 3600), nMin = static_cast<int>((dSec - 3600.0 * nDeg) / 60);
        return std::to_string(nDeg) + "^" + std::to_string(nMin) + "'" +
               Fixed(dSec - 3600.0 * nDeg - 60.0 * nMin, d.az) + "\"";
    };
    std::string s = "{ Kelby export  track 1  transition mode SPI_CONST\r\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k < road.pieces.size() ? road.pieces[k] : TPiece{};
        const char* sKind = IsTransition(p) ? "SPI" : IsStraight(p) ? "LIN" : "CIR";
        s += std::string(sKind) + "   " + Chainage(st.ch, false, d.ch) + "   " + Fixed(p.R, d.R) + "   " +
             Fixed(st.x, d.xy) + "   " + Fixed(st.y, d.xy) + "   " + azimuth(st.az) + "   " + Fixed(p.A, d.A) + "\r\n";
    }
    return s;
}

// Sendo plan listing: number, kind, station, length, X, Y, azimuth, and the
// radius (the parameter on a transition's row); a closing "FIN" line.
inline std::string SendoText(const TRoad& road, const TPrint& d = {4, 4, 6, 4, 3, 1}) {
    std::string s = "LISTADO DE ALINEACIONES - EJE 1\r\n\r\n  N  TIPO  P.K.  LONGITUD  X  Y  AZIMUT  RADIO/A\r\n\r\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        s += std::to_string(k + 1) + " " +
             (IsTransition(p) ? "CLOT."
              : IsStraight(p) ? "RECTA"
                              : "CURVA") +
             " " + Fixed(st.ch, d.ch) + " " + Fixed(p.len, d.len) + " " + Fixed(st.x, d.xy) + " " + Fixed(st.y, d.xy) +
             " " + Fixed(Gon(st.az), d.az) + " " + (IsTransition(p) ? Fixed(p.A, d.A) : Fixed(p.R, d.R)) + "\r\n";
    }
    const TStart& e = road.starts.back();
    return s + "FIN " + Fixed(e.ch, d.ch) + " " + Fixed(e.x, d.xy) + " " + Fixed(e.y, d.xy) + " " +
           Fixed(Gon(e.az), d.az) + "\r\n";
}

// Element rows (Ordex with blanks, Quorin with commas between the values):
// number, chainage, X, Y, azimuth in gon, the radius the element starts with
// (signed with the turn; a transition from a straight ±0.001), parameter and
// length.
inline std::string ElementRowsText(const TRoad& road, const TPrint& d, const std::string& sTitle,
                                   const std::string& sSep) {
    std::string s = sTitle + "\n\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        const double R = p.k0 != 0.0 ? 1.0 / p.k0 : IsTransition(p) ? std::copysign(0.001, p.k1) : 0.0;
        s += std::to_string(k + 1) + sSep + Fixed(st.ch, d.ch) + sSep + Fixed(st.x, d.xy) + sSep + Fixed(st.y, d.xy) +
             sSep + Fixed(Gon(st.az), d.az) + sSep + (R == std::copysign(0.001, R) ? Fixed(R, 3) : Fixed(R, d.R)) +
             sSep + Fixed(p.A, d.A) + sSep + Fixed(p.len, d.len) + "\n";
    }
    return s;
}
inline std::string OrdexText(const TRoad& road, const TPrint& d = {4, 4, 6, 3, 3, 0}) {
    return ElementRowsText(road, d, "LISTADO DE ELEMENTOS EN PLANTA\n\nN  PK  X  Y  AZIMUT  RADIO  A  LONGITUD", "  ");
}
inline std::string QuorinText(const TRoad& road, const TPrint& d = {4, 4, 6, 3, 3, 0}) {
    return ElementRowsText(road, d, "Planta del eje", ",");
}

// Mavro TIT: records of two lines in fields of 11 characters from column 3:
// "10", number, start chainage, start and end radius (signed with the turn,
// 0 for none), parameter; "20", start Y and X, end Y and X, end chainage.
// Coordinates of seven digits fill a field at 3 decimals.
inline std::string TitText(const TRoad& road, const TPrint& d = {4, 3, 4, 4, 4, 4}) {
    const auto f = [](double v, int n) {
        const std::string t = Fixed(v, n);
        return std::string(t.size() < 11 ? 11 - t.size() : 0, ' ') + t;
    };
    std::string s = "TIT  axis\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart &a = road.starts[k], &b = road.starts[k + 1];
        const TPiece& p = road.pieces[k];
        s += "10" + f(static_cast<double>(k + 1), 4) + f(a.ch, d.ch) + f(StartRadius(p), d.R) + f(EndRadius(p), d.R) +
             f(p.A, d.A) + "\n";
        s += "20" + f(a.y, d.xy) + f(a.x, d.xy) + f(b.y, d.xy) + f(b.x, d.xy) + f(b.ch, d.ch) + "\n";
    }
    return s;
}

// The value right-aligned in a field of nWidth characters.
inline std::string Field(double d, int n, std::size_t nWidth) {
    const std::string t = Fixed(d, n);
    return std::string(t.size() < nWidth ? nWidth - t.size() : 0, ' ') + t;
}

// Cavik REB plan records (kind 040, axis 1, decimal form) in fixed columns:
// station, length of the element before, the radius the element starts with
// (signed with the turn, 0 for a straight's), parameter, direction in gon, X,
// Y; a last record at the end point.
inline std::string RebPlanText(const TRoad& road, const TPrint& d = {3, 4, 7, 3, 4, 3}) {
    std::string s;
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k < road.pieces.size() ? road.pieces[k] : TPiece{};
        const double dBefore = k > 0 ? road.pieces[k - 1].len : 0.0;
        s += "040 1" + Field(st.ch, d.ch, 10) + Field(dBefore, d.len, 8) + Field(StartRadius(p), d.R, 12) +
             Field(p.A, d.A, 9) + Field(Gon(st.az), d.az, 12) + Field(st.x, d.xy, 12) + Fixed(st.y, d.xy) + "\r\n";
    }
    return s;
}

// Rovik SDR plan records in fields of 16 characters from column 5: a start
// (29: chainage, azimuth in gon, X, Y), then one record per element: a
// straight (31: azimuth, length), an arc (32: length, radius) or a
// transition (33: length, and the radius it reaches from a straight or the
// one it starts with after a curve), radii signed with the turn.
inline std::string SdrPlanText(const TRoad& road, const TPrint& d = {8, 8, 8, 8, 8, 8}) {
    const auto f = [](double v, int n) {
        const std::string t = Fixed(v, n);
        return t + std::string(t.size() < 16 ? 16 - t.size() : 0, ' ');
    };
    const TStart& a = road.starts.front();
    std::string s = "00NMSDR33 V04-04.02     17-Dec-26 09:00 113111\r\n10NMAXIS1              121111\r\n";
    s += "29NM" + f(a.ch, d.ch) + f(Gon(a.az), d.az) + f(a.x, d.xy) + f(a.y, d.xy) + "\r\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TPiece& p = road.pieces[k];
        if (IsStraight(p))
            s += "31NM" + f(Gon(road.starts[k].az), d.az) + f(p.len, d.len) + "\r\n";
        else if (IsArc(p))
            s += "32NM" + f(p.len, d.len) + f(p.R, d.R) + "\r\n";
        else
            s += "33NM" + f(p.len, d.len) + f(p.k0 == 0.0 ? EndRadius(p) : StartRadius(p), d.R) + "\r\n";
    }
    return s;
}

// Pexin PTC records: "C" (straight, or arc with R) or "A" (transition) with
// station, point, azimuth in gon, length, the radius it starts with and the
// parameter; the file's radii and parameters turn the other way round (a
// transition from a straight carries the turn in the sign of its parameter).
inline std::string PtcText(const TRoad& road, const TPrint& d = {3, 6, 8, 3, 3, 3}) {
    std::string s;
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        s += std::string(IsTransition(p) ? "A" : "C") + ";AO=" + Fixed(st.ch, d.ch) + ";X=" + Fixed(st.x, d.xy) +
             ";Y=" + Fixed(st.y, d.xy) + ";G=" + Fixed(Gon(st.az), d.az) + ";L=" + Fixed(p.len, d.len);
        if (p.k0 != 0.0) s += ";R=" + Fixed(-StartRadius(p), d.R);
        if (IsTransition(p)) s += ";A=" + Fixed(p.k0 == 0.0 && p.k1 > 0 ? -p.A : p.A, d.A);
        s += "\n";
    }
    return s;
}

// Gorvo GDX: a header, then rows of kind (1 straight, 2 transition, 3 arc),
// X, Y, azimuth in gon, length, the radius the element starts with (signed
// with the turn; a transition from a straight "0" or "-0" by its turn) and
// the parameter.
inline std::string GdxText(const TRoad& road, const TPrint& d = {3, 6, 8, 3, 3, 6}) {
    std::string s = "HEADER\nVERSION 10.2\nSEPARATOR \";\"\nUNITS M\nEND HEADER\nAXIS 1\nNAME \"Axis\"\n";
    s += "START_STATION " + Fixed(road.starts.front().ch, d.ch) + "\nHORIZONTAL_ALIGNMENT\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        const double R = IsTransition(p) && p.k0 == 0.0 ? std::copysign(0.0, p.k1) : StartRadius(p);
        s += std::string(IsTransition(p) ? "2"
                         : IsStraight(p) ? "1"
                                         : "3") +
             ";" + Fixed(st.x, d.xy) + ";" + Fixed(st.y, d.xy) + ";" + Fixed(Gon(st.az), d.az) + ";" +
             Fixed(p.len, d.len) + ";" + Fixed(R, d.R) + ";" + Fixed(p.A, d.A) + "\n";
    }
    return s + "END HORIZONTAL_ALIGNMENT\n";
}

// Jasko's plan block (TRF format 320): two fixed-column lines an element.
// The first: type (1 straight, 2 arc, 3 clothoid); an arc's radius in
// columns 56 to 78, positive for a turn to the left; a clothoid's direction
// flag in column 8 ("2" where its radius shrinks after a curve), the turn of
// one from a straight in column 9 (0 right, 1 left), its parameter in
// columns 10 to 32 and its origin (the point of infinite radius) in 33 to 55
// and 56 to 78. The second: start chainage, X, Y, end chainage, X, Y in
// fields of 18 from column 20. Chainages, points, radii and parameters at
// d.ch, d.xy, d.R and d.A decimals.
inline std::string TrfPlanText(const TRoad& road, const TPrint& d = {4, 6, 8, 4, 10, 6}) {
    std::string s = "  1   320 PROJET\r\nVOIE 1\r\n  3   320\r\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TPiece& p = road.pieces[k];
        const TStart &b = road.starts[k], &e = road.starts[k + 1];
        std::string s1;
        if (IsStraight(p)) {
            s1 = "1";
        } else if (IsArc(p)) {
            s1 = "2" + std::string(54, ' ') + Field(-p.R, d.R, 23);
        } else {
            // The origin: along the clothoid to where its curvature is 0,
            // beyond its end or back behind its start.
            double ox = b.x, oy = b.y;
            if (p.k1 == 0.0) {
                ox = e.x;
                oy = e.y;
            } else if (p.k0 != 0.0 && std::fabs(p.k1) < std::fabs(p.k0)) {
                const ChainCheck::TEnd o =
                    ChainCheck::Integrate(b.x, b.y, b.az, p.k0, 0.0, p.A * p.A * std::fabs(p.k0));
                ox = o.x;
                oy = o.y;
            } else if (p.k0 != 0.0) {
                const ChainCheck::TEnd o = ChainCheck::Integrate(b.x, b.y, b.az + 3.14159265358979323846, -p.k0, 0.0,
                                                                 p.A * p.A * std::fabs(p.k0));
                ox = o.x;
                oy = o.y;
            }
            const bool bShrinks = p.k0 != 0.0 && std::fabs(p.k1) > std::fabs(p.k0);
            s1 = std::string("3      ") + (bShrinks ? "2" : " ") + (p.k0 + p.k1 > 0.0 ? "0" : "1") +
                 Field(p.A, d.A, 23) + Field(ox, d.xy, 23) + Field(oy, d.xy, 23);
        }
        s += s1 + "\r\nE" + std::to_string(2 * k + 6) + std::string(18 - std::to_string(2 * k + 6).size(), ' ') +
             Field(b.ch, d.ch, 18) + Field(b.x, d.xy, 18) + Field(b.y, d.xy, 18) + Field(e.ch, d.ch, 18) +
             Field(e.x, d.xy, 18) + Field(e.y, d.xy, 18) + "\r\n";
    }
    return s + "  5   320\r\nFIN\r\n";
}

// Hulda's horizontal report: TAB cells in fixed columns, a row a curve group
// (entry transition A and L in cells 1 and 2, the arc's R and L in 8 and 9,
// RIGHT or LEFT in 15, the exit transition's A and L in 16 and 17, the start
// station and point of each in 23 to 28 and 33 to 35, the straight after it
// in 36 to 38), a straight's length in a row of its own (cell 41), the start
// and end points in cells 29 and 30. Plain curves, S-curves and arcs without
// transitions; no egg transitions, which the report has no cells for.
inline std::string HuldaHzText(const TRoad& road, const TPrint& d = {3, 6, 8, 3, 3, 3}) {
    std::string s = "Horizontal alignment report\r\nProject:\tRound trip\r\n\r\n";
    s += "Entry transition\t\t\t\t\t\t\tCircular curve\t\t\t\t\t\t\tDirection\tExit transition\t\t\t\t\t\t\t"
         "Entry transition start\t\t\tCurve start\t\t\tPoint\t\t\t\tExit transition start\t\t\tStraight "
         "start\t\t\t\t\tStraight\r\n";
    s += "A\tL [m]\t\t\t\t\t\tR [m]\tL [m]\t\t\t\t\t\t\tA\tL [m]\t\t\t\t\t\tStation\tX\tY\tStation\tX\tY\tX\tY\t\t\t"
         "Station\tX\tY\tStation\tX\tY\t\t\tL [m]\r\n";
    std::vector<std::string> row;
    const auto clear = [&] { row.assign(41, std::string()); };
    const auto emit = [&] {
        std::size_t n = row.size();
        while (n > 0 && row[n - 1].empty()) --n;
        for (std::size_t k = 0; k < n; ++k) s += (k ? "\t" : "") + row[k];
        s += "\r\n";
        clear();
    };
    const auto put = [&](int nCell, double v, int nDec) { row[static_cast<std::size_t>(nCell) - 1] = Fixed(v, nDec); };
    const auto start = [&](int nCell, const TStart& st) {
        put(nCell, st.ch, d.ch);
        put(nCell + 1, st.x, d.xy);
        put(nCell + 2, st.y, d.xy);
    };
    clear();
    put(29, road.starts.front().x, d.xy);
    put(30, road.starts.front().y, d.xy);
    emit();
    bool bGroup = false;  // the row holds a curve group not yet emitted
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TPiece& p = road.pieces[k];
        const TStart& st = road.starts[k];
        if (IsStraight(p)) {
            if (bGroup) emit();
            bGroup = false;
            if (k > 0) {
                start(36, st);
                emit();
            }
            put(41, p.len, d.len);
            emit();
            continue;
        }
        if (IsTransition(p) && p.k0 == 0.0) {
            if (bGroup) emit();  // an S-curve: the next group starts at once
            put(1, p.A, d.A);
            put(2, p.len, d.len);
            start(23, st);
        } else if (IsArc(p)) {
            if (bGroup && !row[7].empty()) emit();
            put(8, std::fabs(p.R), d.R);
            put(9, p.len, d.len);
            row[14] = p.R > 0.0 ? "RIGHT" : "LEFT";
            start(26, st);
        } else {
            put(16, p.A, d.A);
            put(17, p.len, d.len);
            start(33, st);
        }
        bGroup = true;
    }
    if (bGroup) emit();
    put(29, road.starts.back().x, d.xy);
    put(30, road.starts.back().y, d.xy);
    emit();
    return s + "\r\nTotal length:\t" + Fixed(road.starts.back().ch - road.starts.front().ch, d.len) + "\r\n";
}

// A LandXML plan: one Alignment whose CoordGeom holds a Line, Curve or
// Spiral for each element, with its length, radii and turn, its Start, End
// and Center (an arc's) or PI (a transition's: where the tangents at its
// ends meet), points as northing and easting.
inline std::string LandXmlPlanText(const TRoad& road, const TPrint& d = {6, 6, 6, 6, 6, 6}) {
    const auto pt = [&](const char* sTag, double x, double y) {
        return std::string("<") + sTag + ">" + Fixed(y, d.xy) + " " + Fixed(x, d.xy) + "</" + sTag + ">";
    };
    const auto radius = [&](double R) { return R == 0.0 ? std::string("INF") : Fixed(std::fabs(R), d.R); };
    const TStart &a = road.starts.front(), &z = road.starts.back();
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML "
        "xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n\t<Units>\n\t\t<Metric "
        "linearUnit=\"meter\" areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\"/>\n\t</Units>\n"
        "\t<Alignments>\n\t\t<Alignment name=\"Axis\" length=\"" +
        Fixed(z.ch - a.ch, d.len) + "\" staStart=\"" + Fixed(a.ch, d.ch) + "\">\n\t\t\t<CoordGeom>\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart &b = road.starts[k], &e = road.starts[k + 1];
        const TPiece& p = road.pieces[k];
        const std::string sHead = " staStart=\"" + Fixed(b.ch, d.ch) + "\" length=\"" + Fixed(p.len, d.len) + "\"";
        const std::string sRot = (p.k0 + p.k1 > 0.0 ? " rot=\"cw\"" : " rot=\"ccw\"");
        const std::string sEnds = pt("Start", b.x, b.y);
        s += "\t\t\t\t";
        if (IsStraight(p)) {
            s += "<Line" + sHead + ">" + sEnds + pt("End", e.x, e.y) + "</Line>\n";
        } else if (IsArc(p)) {
            const double cx = b.x + p.R * std::cos(b.az), cy = b.y - p.R * std::sin(b.az);
            s += "<Curve" + sHead + " radius=\"" + radius(p.R) + "\"" + sRot + ">" + sEnds + pt("Center", cx, cy) +
                 pt("End", e.x, e.y) + "</Curve>\n";
        } else {
            // The tangents' meeting point: S + t u0 on the start tangent.
            const double u0x = std::sin(b.az), u0y = std::cos(b.az), u1x = std::sin(e.az), u1y = std::cos(e.az);
            const double dx = e.x - b.x, dy = e.y - b.y;
            const double t = (dx * u1y - dy * u1x) / (u0x * u1y - u0y * u1x);
            s += "<Spiral" + sHead + " radiusStart=\"" + radius(StartRadius(p)) + "\" radiusEnd=\"" +
                 radius(EndRadius(p)) + "\"" + sRot + " spiType=\"clothoid\">" + sEnds +
                 pt("PI", b.x + t * u0x, b.y + t * u0y) + pt("End", e.x, e.y) + "</Spiral>\n";
        }
    }
    return s + "\t\t\t</CoordGeom>\n\t\t</Alignment>\n\t</Alignments>\n</LandXML>\n";
}

}  // namespace PrintedPlans
