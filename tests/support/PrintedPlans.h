#pragma once
// Roads of PrintedDesign printed as the plan formats print them, each value
// rounded to the decimals asked for (TPrint): the usual ones of each format
// by default, fewer or more where a test asks.
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/PrintedDesign.h"

namespace PrintedPlans {

using namespace PrintedDesign;

inline constexpr double kGon = 3.14159265358979323846 / 200.0;

// Decimals of chainages, coordinates, azimuths, lengths, radii and
// parameters.
struct TPrint {
    int ch = 3, xy = 4, az = 7, len = 3, R = 3, A = 3;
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
// of every row), azimuths in gon; a closing row at the end point.
inline std::string KelbyText(const TRoad& road, const TPrint& d = {3, 6, 8, 3, 0, 1}) {
    std::string s = "{ Kelby export  track 1  transition mode SPI_CONST\r\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k < road.pieces.size() ? road.pieces[k] : TPiece{};
        const char* sKind = IsTransition(p) ? "SPI" : IsStraight(p) ? "LIN" : "CIR";
        s += std::string(sKind) + "   " + Chainage(st.ch, false, d.ch) + "   " + Fixed(p.R, d.R) + "   " +
             Fixed(st.x, d.xy) + "   " + Fixed(st.y, d.xy) + "   " + Fixed(Gon(st.az), d.az) + "   " + Fixed(p.A, d.A) +
             "\r\n";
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

}  // namespace PrintedPlans
