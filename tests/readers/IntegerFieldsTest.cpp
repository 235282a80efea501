// Numbers that become integers: one beyond the integer's range refuses its
// file with a report, never a conversion whose result is undefined.
#include <gtest/gtest.h>

#include <string>

#include "importers/jasko/JaskoConverter.h"
#include "importers/mavro/MavroConverter.h"
#include "tests/support/KtTestEnv.h"

namespace {

std::string Example(const std::string& sPath) { return std::string(KT_SOURCE_DIR) + "/examples/" + sPath; }

// Each test spoils one number in a shipped example through Spoilt, which writes a copy and returns
// its path for the reader under test; the example itself stays unchanged.
class IntegerFields : public KtTest {
protected:
    // The example with its first sWhat replaced by sWith (same width).
    std::string Spoilt(const std::string& sExample, const std::string& sWhat, const std::string& sWith) {
        std::string s = ReadBytes(Example(sExample));
        const std::size_t at = s.find(sWhat);
        // EXPECT, since gtest's ASSERT macros need a function returning void.
        EXPECT_NE(at, std::string::npos) << sWhat;
        // Equal widths keep every later column of the line in place.
        EXPECT_EQ(sWhat.size(), sWith.size());
        s.replace(at, sWhat.size(), sWith);
        // The copy keeps the bare file name: "mavro/track.tit" is written as "track.tit".
        return Write(sExample.substr(sExample.find('/') + 1), s);
    }
};

TEST_F(IntegerFields, AMavroRecordNumberBeyondAnIntRefusesThePlan) {
    // Each value fills the 11 characters after "10"; the last is one above the largest 32-bit int,
    // its dot padding the width.
    for (const char* sNumber : {"       1e30", "      -1e30", "2147483648."}) {
        const std::string sPath = Spoilt("mavro/track.tit", "10     1.0000", std::string("10") + sNumber);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        // Reports of the previous pass must not satisfy the search below.
        boxes->shown.clear();
        EXPECT_FALSE(Mavro::ConverterDef().makeImporter()->ImportHzAligment(hz, staEq, sName, sPath, 1)) << sNumber;
        EXPECT_NE(Boxes().find("Overflow: the record number on line 3"), std::string::npos) << Boxes();
    }
    // The largest number an int holds still reads.
    const std::string sPath = Spoilt("mavro/track.tit", "10     1.0000", "10 2147483647");
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Mavro::ConverterDef().makeImporter()->ImportHzAligment(hz, staEq, sName, sPath, 1)) << Boxes();
    EXPECT_EQ(hz[1].nNumber, 2147483647);
}

TEST_F(IntegerFields, AJaskoElementCountBeyondASizeRefusesTheProfile) {
    // Four characters each, like the "   5" they replace: two beyond a 64-bit size, one negative.
    for (const char* sCount : {"9e99", "1e20", "-1.0"}) {
        const std::string sPath = Spoilt("jasko/voie1.trf", "  4   320   5", std::string("  4   320") + sCount);
        TVtElements vt;
        EXPECT_FALSE(Jasko::ConverterDef().makeImporter()->ImportVtAligment(vt, sPath, 1)) << sCount;
        // Elements start at slot 1, so an upper bound of 0 or less means none.
        EXPECT_LE(UBound(vt), 0) << "nothing of a refused block is kept";
        EXPECT_NE(Log().find("the profile block gives no element count"), std::string::npos) << Log();
    }
}

}  // namespace
