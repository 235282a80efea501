#pragma once
// The random designs of PrintedDesign.h printed as the converters' profile
// listings print them, every value to the decimals asked for.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/PrintedDesign.h"

namespace PrintedDesign {

// ---- element rows (Ordex, Quorin, Kelby, Pexin, Jasko, Gorvo): chainage, height, grade,
// signed parameter or radius (+ sag), length

struct TElementRow {
    double c, h, g, R, L;
};

// Grade lines and curves of a profile; the grade line between touching
// curves is a row of no length.
inline std::vector<TElementRow> ElementRows(const TProfile& p) {
    std::vector<TElementRow> rows;
    for (std::size_t k = 0; k + 1 < p.v.size(); ++k) {
        const TVertex &a = p.v[k], &b = p.v[k + 1];
        const double c0 = a.c + a.dOut, c1 = b.c - b.dIn;
        rows.push_back({c0, a.h + a.dOut * p.g[k], p.g[k], 0, c1 - c0});
        if (b.dCurve != 0.0)
            rows.push_back(
                {c1, b.h - b.dIn * p.g[k], p.g[k], p.g[k + 1] > p.g[k] ? b.dCurve : -b.dCurve, b.dIn + b.dOut});
    }
    return rows;
}

// Circles print a negative length.
inline std::string ElementText(const std::vector<TElementRow>& rows, int n, bool bCircles = false) {
    std::string s = "LISTADO DE RASANTE\n";
    int i = 0;
    for (const TElementRow& r : rows)
        s += std::to_string(++i) + "  " + Fixed(r.c, n) + "  " + Fixed(r.h, n) + "  " + Fixed(r.g, 6) + "  " +
             Fixed(r.R, 0) + "  " + Fixed(bCircles && r.R != 0.0 ? -r.L : r.L, n) + "\n";
    return s;
}

inline std::string RasText(const TProfile& p, int n) {
    std::string s = "*  chainage  height  parameter  tangent  -\n";
    for (const TVertex& v : p.v)
        s += Fixed(v.c, n) + " " + Fixed(v.h, n) + " " + Fixed(v.dCurve, 0) + " " + Fixed(v.dIn, n) + " 0\n";
    return s;
}

inline std::string SdrText(const TProfile& p, int n) {
    std::string s = "00NMSDR33 V04-04.02\n";
    const auto field = [](const std::string& v) { return v + std::string(v.size() < 16 ? 16 - v.size() : 0, ' '); };
    for (std::size_t k = 0; k < p.v.size(); ++k) {
        const TVertex& v = p.v[k];
        const bool bCurve = v.dCurve != 0.0;
        s += std::string(k == 0                ? "34"
                         : k + 1 == p.v.size() ? "37"
                         : bCurve              ? "36"
                                               : "34") +
             "NM" + field(Fixed(v.c, n)) + field(Fixed(v.h, n)) + (bCurve ? field(Fixed(v.dIn + v.dOut, n)) : "") +
             "\n";
    }
    return s;
}

// The points of a profile of circular curves: each curve's ends, a curve
// that touches the next one ending where that one starts.
inline std::string VerText(const TProfile& p, int n) {
    std::string s = "VER grade\n";
    const auto row = [&](double c, double h, double R) {
        s += Fixed(c, n) + " " + Fixed(h, n) + " " + Fixed(R, 0) + " 0\n";
    };
    row(p.v[0].c, p.v[0].h, 0);
    for (std::size_t k = 1; k < p.v.size(); ++k) {
        const TVertex& v = p.v[k];
        if (v.dCurve == 0.0) {
            row(v.c, v.h, 0);
            continue;
        }
        // A positive radius turns up; a curve that touches the one before
        // starts at its end, which is not written twice.
        row(v.c - v.dIn, v.h - v.dIn * p.g[k - 1], p.g[k] > p.g[k - 1] ? v.dCurve : -v.dCurve);
        if (k + 1 == p.v.size() || std::fabs(v.c + v.dOut - (p.v[k + 1].c - p.v[k + 1].dIn)) > 1e-6)
            row(v.c + v.dOut, v.h + v.dOut * p.g[k], 0);
    }
    return s;
}

inline std::string NylText(const TProfile& p, int n) {
    std::string s;
    for (const TVertex& v : p.v) s += "  " + Fixed(v.c, n) + "   " + Fixed(v.h, n) + "   " + Fixed(v.dCurve, 0) + "\n";
    return s;
}

// Cavik's gradient records: station, height and radius in fixed columns
// (no curve kind: circles).
inline std::string RebText(const TProfile& p, int n) {
    std::string s;
    for (const TVertex& v : p.v) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "021 1%10.*f%9.*f%9.0f\n", n, v.c, n, v.h, v.dCurve);
        s += buf;
    }
    return s;
}

// Hulda's vertical report: intersection points, each curve's radius and its
// start and end stations, in columns under two caption rows.
inline std::string VtReportText(const TProfile& p, int n) {
    std::string s =
        "Vertical alignment report\n\nVPI\t\tRv   [m]\tV/Curve\tV/Curve start station\tV/Curve end "
        "St.\tTangent\nStation [m]\tElev.[m]\tRvsmin [m]\ttype\tStation [m]\tStation [m]\tT [m]\n";
    for (const TVertex& v : p.v) {
        s += Fixed(v.c, n) + "\t" + Fixed(v.h, n);
        if (v.dCurve != 0.0)
            s += "\t" + Fixed(v.dCurve, 0) + "\tcircle\t" + Fixed(v.c - v.dIn, n) + "\t" + Fixed(v.c + v.dOut, n) +
                 "\t" + Fixed(v.dIn, n);
        s += "\n";
    }
    return s + "\nEnd of report\tpage 1\n";
}

// Kelby: a row per element (LIN, PAR with its parameter, CIR with its
// radius, + crest) and a closing row; grades as ratios to 4 decimals. The
// grade line between touching curves is a LIN row of no length, as the
// design program prints it.
inline std::string KelbyText(const std::vector<TElementRow>& rows, double cEnd, double hEnd, bool bCircles, int n) {
    std::string s = "{* profile\n";
    for (const TElementRow& r : rows) {
        const std::string sAt = Fixed(r.c, n) + " " + Fixed(r.h, n) + " " + Fixed(r.g, 4);
        if (r.R == 0.0)
            s += "LIN " + sAt + " 0\n";
        else if (bCircles)
            s += "CIR " + sAt + " 0 " + Fixed(-r.R, 0) + "\n";
        else
            s += "PAR " + sAt + " " + Fixed(r.R, 0) + "\n";
    }
    return s + "LIN " + Fixed(cEnd, n) + " " + Fixed(hEnd, n) + " 0 0\n";
}

// Pexin LON: a record per element, grades in percent, RP a parabola's
// parameter, RC a circle's radius.
inline std::string LonText(const std::vector<TElementRow>& rows, bool bCircles, int n) {
    std::string s;
    for (const TElementRow& r : rows) {
        s += "V;S=" + Fixed(r.c, n) + ";Z=" + Fixed(r.h, n) + ";P=" + Fixed(100.0 * r.g, n) + ";SL=" + Fixed(r.L, n);
        if (r.R != 0.0) s += (bCircles ? ";RC=" : ";RP=") + Fixed(r.R, 0);
        s += "\r\n";
    }
    return s;
}

// Sendo SAL: the start and end as P.K. lines and a block of three lines per
// curve (its start with the grade before it in percent, its vertex with its
// parameter, its end with the grade after it).
inline std::string SalText(const TProfile& p, int n) {
    const auto pk = [&](const char* sKind, const TVertex& v) {
        char label[32];
        std::snprintf(label, sizeof label, "%d+%03d", static_cast<int>(v.c / 1000.0),
                      static_cast<int>(std::fmod(v.c, 1000.0)));
        return std::string(sKind) + " " + label + " " + Fixed(v.c, n) + " " + Fixed(v.h, n) + " 0\n";
    };
    std::string s = "PERFIL LONGITUDINAL - EJE 1\n\n" + pk("P.K.", p.v.front());
    for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
        const TVertex& v = p.v[k];
        if (v.dCurve == 0.0) continue;
        const std::string sNo = " " + std::to_string(k) + " ";
        const double gi = p.g[k - 1], go = p.g[k];
        s += "TANGENTE" + sNo + Fixed(v.c - v.dIn, n) + " " + Fixed(v.h - v.dIn * gi, n) + " " + Fixed(100 * gi, n) +
             "\n";
        s += "PIV" + sNo + Fixed(v.c, n) + " " + Fixed(v.h, n) + " " + Fixed(go > gi ? v.dCurve : -v.dCurve, 0) + "\n";
        s += "TANGENTE" + sNo + Fixed(v.c + v.dOut, n) + " " + Fixed(v.h + v.dOut * go, n) + " " + Fixed(100 * go, n) +
             "\n";
    }
    return s + pk("P.K.FINAL", p.v.back());
}

// Ivrel's vertical listing: a row per element start (station as km+m,
// terrain, height, difference, grade in percent, a parabola's parameter on
// its own row) and a last row at the end, tab separated.
inline std::string IvrelText(const TProfile& p, int n) {
    const auto row = [&](double c, double h, double g, const std::string& sKv) {
        char label[48];
        std::snprintf(label, sizeof label, "%d+%0*.*f", static_cast<int>(c / 1000.0), n + 4, n, std::fmod(c, 1000.0));
        return std::string(label) + "\t0.000\t" + Fixed(h, n) + "\t0.000\t" + Fixed(100 * g, n) + sKv + "\n";
    };
    std::string s = "Listado de rasante\tEje 1\nP.K.\tCota terreno\tCota\tDiferencia\tPendiente (%)\tKv\n";
    for (const TElementRow& r : ElementRows(p)) {
        if (std::fabs(r.L) < 1e-6) continue;
        s += row(r.c, r.h, r.g, r.R != 0.0 ? "\t" + Fixed(r.R, 0) : "");
    }
    return s + row(p.v.back().c, p.v.back().h, p.g.back(), "");
}

// Arbel's record file: a row per vertex, station, height (code C) and the
// curve's parameter (code R; parabolas).
inline std::string AlzText(const TProfile& p, int n) {
    std::string s = "*ALZ\n";
    for (const TVertex& v : p.v) s += Fixed(v.c, n) + "," + Fixed(v.h, n) + "C," + Fixed(v.dCurve, 0) + "R\n";
    return s;
}

// Arbel's MS-DOS listing: under a header closed by a rule and two caption
// lines, three lines per record: the grade line's start (number, station,
// height, grade in percent), its vertex, and the curve's start with its
// signed parameter (KV, + sag); the last record ends with FIN lines.
inline std::string ArbelListingText(const TProfile& p, int n) {
    std::string s =
        "  ARBEL  -  LISTADO DE RASANTE                         Hoja  1\n  Eje: EJE 1\n"
        "  ==========================================================\n"
        "  N.  P.K.       COTA      PEND.(%)   P.K.V.    KV\n      (m)        (m)       (%)        (m)       (m)\n";
    const auto at = [&](double c, double h) { return Fixed(c, n) + "  " + Fixed(h, n); };
    for (std::size_t k = 0; k + 1 < p.v.size(); ++k) {
        const TVertex &a = p.v[k], &b = p.v[k + 1];
        const double g = p.g[k];
        const std::string sNo = std::to_string(k + 1);
        s += "  " + sNo + "  " + at(a.c + a.dOut, a.h + a.dOut * g) + "  " + Fixed(100.0 * g, n) + "\n";
        if (k + 2 < p.v.size()) {
            const double R = p.g[k + 1] > g ? b.dCurve : -b.dCurve;
            s += "     V" + sNo + "  " + at(b.c, b.h) + "\n";
            s += "  TE  " + sNo + "  " + at(b.c - b.dIn, b.h - b.dIn * g) + "  " + Fixed(100.0 * g, n) + "  KV  " +
                 Fixed(R, 0) + "\n";
        } else {
            s += "     FIN  " + at(b.c, b.h) + "\n";
            s += "  FIN  " + sNo + "  " + at(b.c, b.h) + "  " + Fixed(100.0 * g, n) + "  KV  0\n";
        }
    }
    return s + "@\n";
}

// Dorin's grade listing: a start row, a row per vertex (the grade before it
// in percent, the curve's length, signed parameter or radius, bisector,
// vertex height, the curve's start and end stations and heights) and an end
// row (the last grade, station and height).
inline std::string DorinText(const TProfile& p, int n, bool bCircles) {
    std::string s = std::string("ESTADO DE RASANTES                      Eje 1\n\n (%)   Pendiente  Longitud  ") +
                    (bCircles ? "Radio" : "Parametro") +
                    "  Bisectriz  Cota-V   PK-Entrada  Cota-Ent  PK-Salida  Cota-Sal\n"
                    " ---------------------------------------------------------------------------------------------\n";
    s += "      " + Fixed(p.v[0].c, n) + "    " + Fixed(p.v[0].h, n) + "\n";
    for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
        const TVertex& v = p.v[k];
        const double gi = p.g[k - 1], go = p.g[k];
        s += "      " + Fixed(100.0 * gi, n) + "  " + Fixed(v.dIn + v.dOut, n) + "  " +
             Fixed(go > gi ? v.dCurve : -v.dCurve, 0) + "  0.000  " + Fixed(v.h, n) + "  " + Fixed(v.c - v.dIn, n) +
             "  " + Fixed(v.h - v.dIn * gi, n) + "  " + Fixed(v.c + v.dOut, n) + "  " + Fixed(v.h + v.dOut * go, n) +
             "\n";
    }
    // The last grade runs into the last vertex (the design's grade after it
    // belongs to no line).
    return s + "      " + Fixed(100.0 * p.g[p.v.size() - 2], n) + "    " + Fixed(p.v.back().c, n) + "    " +
           Fixed(p.v.back().h, n) + "\n";
}

// A LandXML profile as a design program exports it, under an alignment of
// one line: PVIs at the ends, each inner vertex a ParaCurve of its length
// or a CircCurve of its radius and arc length.
inline std::string ProfAlignXml(const TProfile& p, int n, bool bCircles) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
        "\t<Units><Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
        "temperatureUnit=\"celsius\" pressureUnit=\"HPA\"/></Units>\n"
        "\t<Alignments>\n\t\t<Alignment name=\"A\" length=\"" +
        Fixed(p.v.back().c - p.v.front().c, n) + "\" staStart=\"" + Fixed(p.v.front().c, n) +
        "\">\n\t\t\t<CoordGeom><Line staStart=\"" + Fixed(p.v.front().c, n) + "\"><Start>1000 1000</Start><End>" +
        Fixed(1000 + p.v.back().c - p.v.front().c, n) +
        " 1000</End></Line></CoordGeom>\n\t\t\t<Profile name=\"A\">\n\t\t\t\t<ProfAlign name=\"A\">\n";
    const auto at = [&](const TVertex& v) { return Fixed(v.c, n) + " " + Fixed(v.h, n); };
    s += "\t\t\t\t\t<PVI>" + at(p.v.front()) + "</PVI>\n";
    for (std::size_t k = 1; k + 1 < p.v.size(); ++k) {
        const TVertex& v = p.v[k];
        if (bCircles) {
            const double L = v.dCurve * std::fabs(std::atan(p.g[k]) - std::atan(p.g[k - 1]));
            s += "\t\t\t\t\t<CircCurve length=\"" + Fixed(L, n) + "\" radius=\"" + Fixed(v.dCurve, 0) + "\">" + at(v) +
                 "</CircCurve>\n";
        } else {
            s += "\t\t\t\t\t<ParaCurve length=\"" + Fixed(v.dIn + v.dOut, n) + "\">" + at(v) + "</ParaCurve>\n";
        }
    }
    s += "\t\t\t\t\t<PVI>" + at(p.v.back()) + "</PVI>\n";
    return s + "\t\t\t\t</ProfAlign>\n\t\t\t</Profile>\n\t\t</Alignment>\n\t</Alignments>\n</LandXML>\n";
}

// Jasko's profile block: a line per element in fixed columns, given by its
// end (type, end station, end height, length; a grade line's grade in
// percent, a parabola's signed parameter and the station where its grade is
// 0).
inline std::string TrfText(const TProfile& p, int n) {
    const std::vector<TElementRow> rows = ElementRows(p);
    char buf[160];
    std::snprintf(buf, sizeof buf, "  1   320 PROFIL\n  4   320%4zu\n", rows.size());
    std::string s = buf;
    for (const TElementRow& r : rows) {
        const bool bCurve = r.R != 0.0;
        const double dEndGrade = bCurve ? r.g + r.L / r.R : r.g;
        const double hEnd = r.h + (r.g + dEndGrade) / 2.0 * r.L;
        std::snprintf(buf, sizeof buf, "%d    %23s%13s%23s", bCurve ? 2 : 1, Fixed(r.c + r.L, n).c_str(),
                      Fixed(hEnd, n).c_str(), Fixed(r.L, n).c_str());
        s += buf;
        s += bCurve ? " " + Fixed(r.R, 0) + " " + Fixed(r.c - r.g * r.R, n) : " " + Fixed(100.0 * r.g, 6);
        s += "\n";
    }
    return s + "  5   320\nFIN\n";
}

// A GDX axis's vertical rows as rule 1 reads them: a row per element start
// (type 0 a grade line, 1 a circular curve, 2 a parabola; station, height,
// radius or parameter, + crest) and a closing row; a curve that touches the
// one before follows it directly.
inline std::string GdxText(const TProfile& p, int n, bool bCircles) {
    std::string s =
        "HEADER\nEND HEADER\nAXIS 1\nNAME \"P\"\nSTART_STATION " + Fixed(p.v[0].c, n) + "\nVERTICAL_ALIGNMENT\n";
    for (const TElementRow& r : ElementRows(p)) {
        if (std::fabs(r.L) < 1e-6) continue;
        const char* sType = r.R == 0.0 ? "0" : (bCircles ? "1" : "2");
        s += std::string(sType) + "," + Fixed(r.c, n) + "," + Fixed(r.h, n) + "," + Fixed(-r.R, 0) + "\n";
    }
    return s + "0," + Fixed(p.v.back().c, n) + "," + Fixed(p.v.back().h, n) +
           ",0\nEND VERTICAL_ALIGNMENT\nEND AXIS\n\n\n";
}

// A GDX axis's vertical rows as vertices (what rule 2 turns to the vertex
// rule for), parted by semicolons: the ends as type 0, each inner vertex
// with its curve's type and radius or parameter, + crest.
inline std::string GdxVertexText(const TProfile& p, int n, bool bCircles) {
    std::string s = "HEADER\nSEPARATOR \";\"\nEND HEADER\nAXIS 1\nNAME \"P\"\nSTART_STATION " + Fixed(p.v[0].c, n) +
                    "\nVERTICAL_ALIGNMENT\n";
    for (std::size_t k = 0; k < p.v.size(); ++k) {
        const TVertex& v = p.v[k];
        const bool bCurve = v.dCurve != 0.0;
        const double R = bCurve ? (p.g[k] > p.g[k - 1] ? -v.dCurve : v.dCurve) : 0.0;
        s += std::string(!bCurve ? "0" : (bCircles ? "1" : "2")) + ";" + Fixed(v.c, n) + ";" + Fixed(v.h, n) + ";" +
             Fixed(R, 0) + "\n";
    }
    return s + "END VERTICAL_ALIGNMENT\nEND AXIS\n\n\n";
}

}  // namespace PrintedDesign
