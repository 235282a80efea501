// Profile readers store nothing going back: curves whose tangents overlap
// by no more than the rounding of their printed values touch (no grade line
// of negative length between them, the next starting where the one before
// ends), and two vertices at one station (a step no design has) refuse the
// file naming the line and the stations, rather than one of them being lost.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/alignment/ImportCheck.h"
#include "framework/converter/IImporter.h"
#include "importers/cavik/CavikConverter.h"
#include "importers/hulda/HuldaConverter.h"
#include "importers/lumar/LumarConverter.h"
#include "importers/mavro/MavroConverter.h"
#include "importers/rovik/RovikConverter.h"
#include "tests/support/Chained.h"
#include "tests/support/HuldaVertexRow.h"
#include "tests/support/KtTestEnv.h"

namespace {

std::string Cavik(const char* c, const char* h, const char* r) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "021 1%10s%9s%9s 0\r\n", c, h, r);
    return buf;
}

std::string Mavro(const char* c, const char* h, const char* r) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%10s %10s %10s\r\n", c, h, r);
    return buf;
}

std::string Lumar(const char* c, const char* h, const char* v, const char* t) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%10s %10s %10s %8s  0\r\n", c, h, v, t);
    return buf;
}

// SDR fields are 16 characters; a curve point (36) gives its length.
std::string Rovik(const char* code, const char* c, const char* h, const char* l = "") {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%sNM%-16s%-16s%-16s\r\n", code, c, h, l);
    return buf;
}
const char* const kRovikHead = "00NMSDR33 V04-04.02     17-Dec-26 09:00 113111\r\n10NMTUNNEL1            121111\r\n";

const char* const kHuldaHead =
    "Vertical alignment report\r\n\r\n"
    "VPI\t\tRv   [m]\tV/Curve\tV/Curve start station\tV/Curve end St.\tTangent\r\n"
    "Station [m]\tElev.[m]\tRvsmin [m]\ttype\tStation [m]\tStation [m]\tT [m]\r\n";

struct TCase {
    const char* sName;
    TConverterDef (*def)();
    const char* sFile;
    std::string sText;
};

bool Import(const TCase& c, const std::string& sPath, TVtElements& vt) {
    std::unique_ptr<IImporter> importer = c.def().makeImporter();
    return importer->ImportVtAligment(vt, sPath, 1);
}

using ProfileOrder = KtTest;

// Curves of 3334 at 100 (102) and 200 (101) between 0 (100) and 300 (103):
// grades +2 %, -1 %, +2 %, tangents of about 50.01 each, so each pair
// overlaps by 0.01-0.05, within what the printed values allow.
TEST_F(ProfileOrder, CurvesOverlappingWithinRoundingAreStoredTouching) {
    const TCase cases[] = {
        {"cavik", &Cavik::ConverterDef, "g.021",
         Cavik("0.000", "100.000", "0.000") + Cavik("100.000", "102.000", "3334.000") +
             Cavik("200.000", "101.000", "3334.000") + Cavik("300.000", "103.000", "0.000")},
        {"mavro", &Mavro::ConverterDef, "g.nyl",
         Mavro("0.000", "100.000", "0.0") + Mavro("100.000", "102.000", "3334.0") +
             Mavro("200.000", "101.000", "3334.0") + Mavro("300.000", "103.000", "0.0")},
        // Tangents printed to 0.1 on vertices 99.95 apart: 0.05 over.
        {"lumar", &Lumar::ConverterDef, "g.ras",
         Lumar("0.000", "100.000", "0.000", "0.0") + Lumar("100.000", "102.000", "3334.000", "50.0") +
             Lumar("199.950", "101.000", "3334.000", "50.0") + Lumar("300.000", "103.000", "0.000", "0.0")},
        // Curve lengths printed to 0.1: 0.02 over.
        {"rovik", &Rovik::ConverterDef, "g.sdr",
         kRovikHead + Rovik("34", "0.000", "100.000") + Rovik("36", "100.000", "102.000", "100.0") +
             Rovik("36", "199.980", "101.000", "100.0") + Rovik("37", "300.000", "103.000")},
        {"hulda", &Hulda::ConverterDef, "g.txt",
         kHuldaHead + HuldaVertexRow(0, 100) + HuldaVertexRow(100, 102, 3334, 0.02, -0.01) +
             HuldaVertexRow(200, 101, 3334, -0.01, 0.02) + HuldaVertexRow(300, 103)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.sName);
        boxes->shown.clear();
        TVtElements vt;
        ASSERT_TRUE(Import(c, Write(c.sFile, c.sText), vt)) << Boxes();
        Chained::ExpectNotGoingBack(vt, 1e-9);
        EXPECT_EQ(ImportCheck::Profile(vt, c.sFile), "");
        // Both curves are there, and nothing between them.
        int nCurves = 0;
        for (std::size_t i = 1; i < vt.size(); ++i) {
            if (vt[i].dRadius == 0.0) continue;
            ++nCurves;
            if (nCurves == 2) EXPECT_NE(vt[i - 1].dRadius, 0.0) << "a grade line between the curves";
        }
        EXPECT_EQ(nCurves, 2);
        EXPECT_NEAR(vt.back().dChainage, 300.0, 0.06);
    }
}

// A step, which no design has, at the third data line of each reader's
// file: one station, two heights.
TEST_F(ProfileOrder, TwoVerticesAtOneStationRefuseTheFile) {
    const struct {
        TCase c;
        const char* sSays;  // the line and the stations, in the box or the log
    } cases[] = {
        {{"cavik", &Cavik::ConverterDef, "s.021",
          Cavik("0.000", "100.000", "0.000") + Cavik("200.000", "104.000", "0.000") +
              Cavik("200.000", "104.500", "0.000") + Cavik("470.000", "98.600", "0.000")},
         "Line 3: the station 200.000 is the station 200.000"},
        {{"mavro", &Mavro::ConverterDef, "s.nyl",
          Mavro("1000.000", "250.000", "0.0") + Mavro("1200.000", "248.000", "8000.0") +
              Mavro("1200.000", "248.500", "8000.0") + Mavro("1530.000", "249.700", "0.0")},
         "NYL line 3: the chainage 1200.000 stands at the chainage 1200.000 of the point before with other values"},
        {{"lumar", &Lumar::ConverterDef, "s.ras",
          Lumar("0.000", "100.000", "0.000", "0.000") + Lumar("200.000", "104.000", "2000.000", "40.000") +
              Lumar("200.000", "104.500", "2000.000", "10.000") + Lumar("470.000", "98.600", "0.000", "0.000")},
         "RAS line 3: the station 200.000 is the station 200.000"},
        // Closer than the stations' rounding is one station.
        {{"lumar", &Lumar::ConverterDef, "r.ras",
          Lumar("0.000", "100.000", "0.000", "0.000") + Lumar("200.000", "104.000", "0.000", "0.000") +
              Lumar("200.0004", "104.500", "0.000", "0.000") + Lumar("470.000", "98.600", "0.000", "0.000")},
         "RAS line 3: the station 200.000 is the station 200.000"},
        {{"lumar going back", &Lumar::ConverterDef, "b.ras",
          Lumar("0.000", "100.000", "0.000", "0.000") + Lumar("200.000", "104.000", "0.000", "0.000") +
              Lumar("199.000", "104.500", "0.000", "0.000") + Lumar("470.000", "98.600", "0.000", "0.000")},
         "RAS line 3: the station 199.000 lies behind the station 200.000"},
        {{"rovik", &Rovik::ConverterDef, "s.sdr",
          kRovikHead + Rovik("34", "0.000", "100.000") + Rovik("34", "200.000", "104.000") +
              Rovik("34", "200.000", "104.500") + Rovik("37", "470.000", "98.600")},
         " 5 (chainage 200.000 after 200.000)"},
        {{"hulda", &Hulda::ConverterDef, "s.txt",
          kHuldaHead + HuldaVertexRow(0, 100) + HuldaVertexRow(200, 104) + HuldaVertexRow(200, 104.5) +
              HuldaVertexRow(470, 98.6)},
         "Line 7: the station 200.000 is the station 200.000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.c.sName);
        boxes->shown.clear();
        std::filesystem::remove(dir / "KTRN_Converters.log");
        TVtElements vt;
        EXPECT_FALSE(Import(k.c, Write(k.c.sFile, k.c.sText), vt));
        EXPECT_NE((Boxes() + Log()).find(k.sSays), std::string::npos) << Boxes() << "\n" << Log();
    }
}

}  // namespace
