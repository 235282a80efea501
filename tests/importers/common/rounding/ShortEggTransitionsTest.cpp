// A transition whose file gives only its end radius (or its neighbours')
// takes its start radius from the turn between its rows. Over a short egg
// between two arcs turning the same way that turn, with the parameter printed
// to one decimal, is nearer to that of a transition from a straight: each
// plan reader that solves the start radius so lets the length decide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "importers/arbel/Entry.h"
#include "importers/dorin/Entry.h"
#include "importers/ivrel/Entry.h"
#include "importers/kelby/Entry.h"
#include "importers/sendo/Entry.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/PrintedDesign.h"
#include "tests/support/WrittenSpirals.h"

namespace {

using namespace PrintedDesign;
using EggTransitions = KtTest;

constexpr double kGon = 3.14159265358979323846 / 200.0;

using TImport = std::function<bool(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t)>;

// What a piece is in the row formats: a straight, an arc or a transition.
bool IsTransition(const TPiece& p) { return p.A != 0.0; }
bool IsStraight(const TPiece& p) { return !IsTransition(p) && p.R == 0.0; }
// The radius an element reaches at its end (0 for a straight).
double EndRadius(const TPiece& p) { return p.k1 != 0.0 ? p.R : 0.0; }

// "1+234.567"; with a comma for the decimal point where a listing prints one.
std::string Chainage(double ch, bool bComma = false) {
    char buf[40];
    const int km = static_cast<int>(ch / 1000);
    std::snprintf(buf, sizeof buf, "%d+%07.3f", km, ch - 1000.0 * km);
    std::string s = buf;
    if (bComma) s[s.find('.')] = ',';
    return s;
}

std::string Comma(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Arbel record file: one row per point, with the radius and parameter of the
// element that ends there.
std::string PltText(const TRoad& road) {
    std::string s = "*PLT\r\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k > 0 ? road.pieces[k - 1] : TPiece{};
        s += Fixed(st.ch, 3) + "," + Fixed(st.x, 6) + "," + Fixed(st.y, 6) + "," + Fixed(st.az / kGon, 8) + "," +
             Fixed(EndRadius(p), 0) + "," + Fixed(p.A, 1) + "\r\n";
    }
    return s;
}

// Arbel RTF plan listing: a table of station, length, X, Y, azimuth, radius
// and parameter of the element that ends at the row, Spanish numbers.
std::string RtfText(const TRoad& road) {
    std::string s = "{\\rtf1\\ansi LISTADO DE PLANTA\\par\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k > 0 ? road.pieces[k - 1] : TPiece{};
        const double R = EndRadius(p);
        const std::string cells[] = {Chainage(st.ch, true),         Comma(Fixed(p.len, 3)),
                                     Comma(Fixed(st.x, 4)),         Comma(Fixed(st.y, 4)),
                                     Comma(Fixed(st.az / kGon, 6)), R == 0.0 ? "INFINITO" : Comma(Fixed(R, 3)),
                                     Comma(Fixed(p.A, 1))};
        s += "\\trowd\\cellx1400\n";
        for (const std::string& c : cells) s += "\\pard\\intbl " + c + "\\cell ";
        s += "\\row\n";
    }
    return s + "}";
}

// Dorin alignment listing: columns under a rule of dash groups, one row per
// element with its length, station, point, radius, parameter and azimuth,
// closed by a row without a length.
std::string DorinText(const TRoad& road) {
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
                                 bEnd ? "" : Fixed(p.len, 3),
                                 Fixed(st.ch, 3),
                                 Fixed(st.x, 6),
                                 Fixed(st.y, 6),
                                 p.R == 0.0 ? "" : Fixed(p.R, 3),
                                 IsTransition(p) ? Fixed(p.A, 1) : "",
                                 Fixed(st.az / kGon, 9)};
        for (std::size_t i = 0; i < std::size(w); ++i) {
            const std::size_t n = static_cast<std::size_t>(w[i]);
            s += i == 0 ? f[i] + std::string(n - f[i].size(), ' ') : std::string(n - f[i].size(), ' ') + f[i];
            s += " ";
        }
        s += "\r\n";
    }
    return s;
}

// Ivrel horizontal listing: one row per element, TABs between the fields.
std::string IvrelText(const TRoad& road) {
    std::string s = "Listado de alineaciones\tEje 1\r\n\r\nP.K.\tX\tY\tZ\tAcimut\tLongitud\tTipo\tRadio\tParametro\r\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        s += Chainage(st.ch) + "\t" + Fixed(st.x, 4) + "\t" + Fixed(st.y, 4) + "\t0.000\t" + Fixed(st.az / kGon, 7) +
             "\t" + Fixed(p.len, 3);
        if (IsTransition(p))
            s += "\tClotoide\t" + Fixed(p.R, 3) + "\t" + Fixed(p.A, 1);
        else if (IsStraight(p))
            s += "\tRecta";
        else
            s += "\tCurva\t" + Fixed(p.R, 3);
        s += "\r\n";
    }
    return s;
}

// Kelby plan in the mode where a transition row gives its parameter (word 7
// of every row), azimuths in gon; a closing row at the end point.
std::string KelbyText(const TRoad& road) {
    std::string s = "{ Kelby export  track 1  transition mode SPI_CONST\r\n";
    for (std::size_t k = 0; k < road.starts.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece p = k < road.pieces.size() ? road.pieces[k] : TPiece{};
        const char* sKind = IsTransition(p) ? "SPI" : IsStraight(p) ? "LIN" : "CIR";
        s += std::string(sKind) + "   " + Chainage(st.ch) + "   " + Fixed(p.R, 0) + "   " + Fixed(st.x, 6) + "   " +
             Fixed(st.y, 6) + "   " + Fixed(st.az / kGon, 8) + "   " + Fixed(p.A, 1) + "\r\n";
    }
    return s;
}

// Sendo plan listing: number, kind, station, length, X, Y, azimuth, and the
// radius (the parameter on a transition's row); a closing "FIN" line.
std::string SendoText(const TRoad& road) {
    std::string s = "LISTADO DE ALINEACIONES - EJE 1\r\n\r\n  N  TIPO  P.K.  LONGITUD  X  Y  AZIMUT  RADIO/A\r\n\r\n";
    for (std::size_t k = 0; k < road.pieces.size(); ++k) {
        const TStart& st = road.starts[k];
        const TPiece& p = road.pieces[k];
        s += std::to_string(k + 1) + " " +
             (IsTransition(p) ? "CLOT."
              : IsStraight(p) ? "RECTA"
                              : "CURVA") +
             " " + Fixed(st.ch, 4) + " " + Fixed(p.len, 4) + " " + Fixed(st.x, 4) + " " + Fixed(st.y, 4) + " " +
             Fixed(st.az / kGon, 6) + " " + (IsTransition(p) ? Fixed(p.A, 1) : Fixed(p.R, 3)) + "\r\n";
    }
    const TStart& e = road.starts.back();
    return s + "FIN " + Fixed(e.ch, 4) + " " + Fixed(e.x, 4) + " " + Fixed(e.y, 4) + " " + Fixed(e.az / kGon, 6) +
           "\r\n";
}

struct TReader {
    const char* sName;
    const char* sFile;
    std::function<std::string(const TRoad&)> text;
    TImport import;
};

const std::vector<TReader>& Readers() {
    static const std::vector<TReader> r = {
        {"Arbel record file", "plan.plt", &PltText, &Arbel::Entry::ImportHzAligment},
        {"Arbel RTF listing", "plan.rtf", &RtfText, &Arbel::Entry::ImportHzAligment},
        {"Dorin", "alineaciones.lst", &DorinText, &Dorin::Entry::ImportHzAligment},
        {"Ivrel", "planta.txt", &IvrelText, &Ivrel::Entry::ImportHzAligment},
        {"Kelby", "track.asc", &KelbyText, &Kelby::Entry::ImportHzAligment},
        {"Sendo", "planta.sal", &SendoText, &Sendo::Entry::ImportHzAligment},
    };
    return r;
}

// An egg of 0.85 m between arcs of radius 60 and 85: its parameter (13.17)
// printed as 13.2 makes the turn between its rows nearer to that of a
// transition from a straight into 85 (2.05 m long) than to the egg's; its
// length says it starts at the radius of the arc before it. Element 2 of
// every reader.
TEST_F(EggTransitions, AShortEggStartsAtTheRadiusOfTheArcBeforeInEveryPlanReader) {
    for (const TReader& reader : Readers()) {
        for (const double s : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(reader.sName) + (s > 0 ? ", turning right" : ", turning left"));
            const double R1 = s * 60, R2 = s * 85, L = 0.85;
            const double A = std::sqrt(L / std::fabs(1 / R1 - 1 / R2));
            ASSERT_EQ(std::round(A * 10) / 10, 13.2);
            const TRoad road =
                RoadOf({{1 / R1, 1 / R1, 46.548, 0, R1}, {1 / R1, 1 / R2, L, 13.2, R2}, {1 / R2, 1 / R2, 30, 0, R2}},
                       {150, 2000, 3000, 0.7});
            const std::string text = reader.text(road);
            boxes->shown.clear();
            THzElements hz;
            TStaEquations eq;
            std::string name;
            ASSERT_TRUE(reader.import(hz, eq, name, Write(reader.sFile, text), 1)) << Boxes() << text;
            ASSERT_GE(hz.size(), 4u) << text;
            EXPECT_EQ(hz[2].dRadius, R1) << text;
            EXPECT_EQ(hz[2].dA, 13.2);
            EXPECT_NEAR(hz[2].dLength, L, 1e-9);
            ExpectOneEggSpiral(hz, dir / "egg.xml", "60.000000", "85.000000");
        }
    }
}

// After a straight a transition of the same parameter into 85 starts from it,
// as the turn says.
TEST_F(EggTransitions, ATransitionAfterAStraightStillStartsFromItInEveryPlanReader) {
    for (const TReader& reader : Readers()) {
        for (const double s : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(reader.sName) + (s > 0 ? ", turning right" : ", turning left"));
            const double R = s * 85, A = 13.2;
            const TRoad road =
                RoadOf({{0, 0, 40, 0, 0}, {0, 1 / R, A * A / std::fabs(R), A, R}, {1 / R, 1 / R, 30, 0, R}},
                       {150, 2000, 3000, 0.7});
            const std::string text = reader.text(road);
            THzElements hz;
            TStaEquations eq;
            std::string name;
            ASSERT_TRUE(reader.import(hz, eq, name, Write(reader.sFile, text), 1)) << Boxes() << text;
            ASSERT_GE(hz.size(), 4u) << text;
            EXPECT_EQ(hz[2].dRadius, s * INFINITE_RADIUS) << text;
            EXPECT_EQ(hz[2].dA, A);
        }
    }
}

}  // namespace
