#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "importers/mavro/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/PlanCases.h"
#include "tests/support/WrittenSpirals.h"

namespace {

namespace Entry = Mavro::Entry;
using MavroPlan = PlanCasesTest;

std::string Fields(const char* head, std::initializer_list<double> values) {
    std::string line = head;
    char buf[32];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, "%11.6f", v);
        line += buf;
    }
    return line + "\r\n";
}

struct TPiece {
    double k0, k1, len, A, rStart, rEnd;
};

// Records of a straight, a clothoid A 150 into a right (or left) arc of
// radius 300, the arc, a clothoid out and a straight; each end integrated
// here from the piece's start.
std::string Records(double R) {
    const double k = 1.0 / R, L = 150.0 * 150.0 / 300.0;
    const TPiece pieces[] = {
        {0, 0, 100, 0, 0, 0}, {0, k, L, 150, 0, R}, {k, k, 100, 0, R, 0}, {k, 0, L, 150, R, 0}, {0, 0, 50, 0, 0, 0}};
    std::string text = "TIT export\r\n  of the test track\r\n";
    double x = 1000, y = 2000, az = 0.7, ch = 0;
    int n = 1;
    for (const TPiece& p : pieces) {
        const ChainCheck::TEnd e = ChainCheck::Integrate(x, y, az, p.k0, p.k1, p.len);
        text += Fields("10", {double(n++), ch, p.rStart, p.rEnd, p.A});
        text += Fields("20", {y, x, e.y, e.x, ch + p.len});
        x = e.x, y = e.y, az = e.az, ch += p.len;
    }
    return text;
}

TEST_F(MavroPlan, StartAzimuthsFromEndPointsChainTheElements) {
    for (const double R : {300.0, -300.0}) {
        SCOPED_TRACE(R);
        THzElements hz;
        TStaEquations eq(1);
        std::string name;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("track.tit", Records(R)), 1)) << Boxes();
        EXPECT_TRUE(eq.empty());
        EXPECT_EQ(name, "track");
        ASSERT_EQ(hz.size(), 7u);  // five records and the closing element
        const double inf = R > 0 ? 0.001 : -0.001;
        EXPECT_EQ(hz[2].dRadius, inf);  // a transition from a straight takes the end radius's turn
        EXPECT_EQ(hz[4].dRadius, R);
        ChainCheck::ExpectChained(hz, 1e-5);
        const THzElement& close = hz[6];
        EXPECT_EQ(close.nNumber, 5);
        EXPECT_EQ(close.dLength, 0.0);
        EXPECT_NEAR(close.dStartChainage, hz[5].dStartChainage + 50, 1e-9);
        EXPECT_EQ(Boxes(), "");
    }
}

// A transition of about a metre between two arcs turning the same way (an
// egg), points printed to the millimetre and the parameter as an integer:
// the turn the end points give is too coarse to tell it from an exit to a
// straight, and it is written ending at the next arc's radius.
TEST_F(MavroPlan, AShortEggTransitionEndsAtTheNextArcsRadius) {
    for (const double s : {1.0, -1.0})
        for (const double L : {0.8, 1.0, 1.3}) {
            SCOPED_TRACE(std::to_string(s) + " " + std::to_string(L));
            const double R1 = s * 10000, R2 = s * 9044;
            const double A = std::round(std::sqrt(L / std::fabs(1 / R1 - 1 / R2)));
            const TPiece pieces[] = {{0, 0, 50, 0, 0, 0},
                                     {1 / R1, 1 / R1, 30, 0, R1, 0},
                                     {1 / R1, 1 / R2, L, A, R1, R2},
                                     {1 / R2, 1 / R2, 30, 0, R2, 0}};
            std::string text = "TIT export\r\n";
            double x = 1000, y = 2000, az = 0.7, ch = 0;
            int n = 1;
            const auto field = [](double v) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%11.3f", v);
                return std::string(buf);
            };
            for (const TPiece& p : pieces) {
                const ChainCheck::TEnd e = ChainCheck::Integrate(x, y, az, p.k0, p.k1, p.len);
                text += "10" + field(n++) + field(ch) + field(p.rStart) + field(p.rEnd) + field(p.A) + "\r\n";
                text += "20" + field(y) + field(x) + field(e.y) + field(e.x) + field(ch + p.len) + "\r\n";
                x = e.x, y = e.y, az = e.az, ch += p.len;
            }
            THzElements hz;
            TStaEquations eq;
            std::string name;
            ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("egg.tit", text), 1)) << Boxes();
            ExpectOneEggSpiral(hz, dir / "egg.xml", "10000.000000", "9044.000000");
        }
}

TEST_F(MavroPlan, FilesWithoutRecords) {
    const std::vector<TPlanCase> cases = {
        {"empty", "", 0, ""},
        {"blank lines", "\r\n   \r\n", 0, ""},
        {"no record line", "header\r\n20   1.0\r\n", 0, "E_NOVALIDFILE"},
        {"a record without its second line", Fields("10", {1, 0, 0, 0, 0}), 0, "Input past end of file"},
    };
    for (const THzElements& hz : ExpectPlanCases(Entry::ImportHzAligment, "bad.tit", cases))
        EXPECT_LE(hz.size(), 1u) << "no element, at most the empty slot 0";
}

// A record dropped at either end would leave no gap to be seen: its fields
// all read, or the file is refused (in the first record, as a file of another kind).
TEST_F(MavroPlan, ARecordWithAFieldThatDoesNotReadRefusesTheFile) {
    const std::string sGood = Fields("10", {1, 0, 0, 0, 0}) + Fields("20", {2000, 1000, 2000, 1100, 100});
    std::string sBadLast = Fields("10", {2, 100, 0, 0, 0}) + Fields("20", {2000, 1100, 2000, 1200, 200});
    sBadLast.replace(sBadLast.size() - 13, 11, "      end  ");
    const std::vector<TPlanCase> cases = {
        {"a first record's word", "10    element  100.000000\r\n" + Fields("20", {2000, 1000, 2000, 1100, 100}), 0,
         "E_NOVALIDFILE"},
        {"a last record's word", sGood + sBadLast, 0, "h.tit line 4: the end chainage 'end' is not a number"},
        // A record is a record whatever field failed, its code too.
        {"a middle record's code",
         sGood + "**" + Fields("", {2, 100, 0, 0, 0}) + Fields("20", {2000, 1100, 2000, 1200, 200}) +
             Fields("10", {3, 200, 0, 0, 0}) + Fields("20", {2000, 1200, 2000, 1300, 300}),
         0, "h.tit line 3: the record code '**' is not a number"},
        {"a second line without its first", sGood + Fields("20", {2000, 1100, 2000, 1200, 200}), 0,
         "h.tit line 3: the first-line record code (a second line without its first) '20' is not a number"},
        // A number reads whole: "1,100.0000" is not 1.
        {"a chainage with its thousands grouped",
         sGood + "10     2.0000 1,100.0000     0.0000     0.0000     0.0000\r\n" +
             Fields("20", {2000, 1100, 2000, 1200, 1200}),
         0, "h.tit line 3: the start chainage '1,100.0000' is not a number"},
    };
    ExpectPlanCases(Entry::ImportHzAligment, "h.tit", cases);
}

// A title the format skips is no record, whatever it starts with; a record
// written twice adds nothing; one whose chainage goes back, or stands at the
// record before with other values, refuses the file naming both.
TEST_F(MavroPlan, RecordsStandInTheirPlace) {
    const std::string r1 = Fields("10", {1, 0, 0, 0, 0}) + Fields("20", {2000, 1000, 2000, 1100, 100});
    const std::string r2 = Fields("10", {2, 100, 0, 0, 0}) + Fields("20", {2000, 1100, 2000, 1200, 200});
    const std::string r3 = Fields("10", {3, 200, 0, 0, 0}) + Fields("20", {2000, 1200, 2000, 1300, 300});
    const std::vector<TPlanCase> cases = {
        {"a title that starts with a number", "1  TRACK 1 PLAN\r\n" + r1 + r2, 3, ""},
        {"a title between records", r1 + "2  TRACK 1 PLAN\r\n" + r2, 3, ""},
        {"a record written twice", r1 + r2 + r2 + r3, 4, ""},
        {"blank lines between a record's two lines",
         r1 + Fields("10", {2, 100, 0, 0, 0}) + "\r\n  \r\n" + Fields("20", {2000, 1100, 2000, 1200, 200}), 3, ""},
        {"a record behind the one before", r1 + r3 + r2, 0,
         "h.tit line 5: the record at station 100.000 lies behind the station 200.000 of the record before it (line "
         "3): the file cannot be read."},
        {"two records at one chainage",
         r1 + r2 + Fields("10", {3, 100, 0, 0, 0}) + Fields("20", {2000, 1100, 2000, 1300, 300}), 0,
         "h.tit line 5: the record at station 100.000 stands at the station 100.000 of the record before it (line 3) "
         "with other values: the file cannot be read."},
    };
    ExpectPlanCases(Entry::ImportHzAligment, "h.tit", cases);
}

}  // namespace
