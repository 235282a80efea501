#include "importers/common/KeyValueRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KeyValueRecord::SplitRecord;
using KeyValueRecord::TRecord;

// Each field as "KEY=VALUE", "KEY" when it has no "=" (so "=" shows where a
// value is, even an empty one).
std::vector<std::string> Shown(const TRecord& rec) {
    std::vector<std::string> out;
    for (const auto& f : rec.Fields) out.push_back(f.bHasValue ? f.sKey + "=" + f.sValue : f.sKey);
    return out;
}

TEST(KeyValueRecord, SplitsTypeKeysAndValuesAsWritten) {
    struct Case {
        const char* line;
        const char* type;
        std::vector<std::string> fields;
    } cases[] = {
        {"C;AO=100;X=1000;R=-300", "C", {"AO=100", "X=1000", "R=-300"}},
        // A ";" at the end gives an empty last field; without it the last field is whole.
        {"G;L=GAUCHE;D1=3.5;", "G", {"L=GAUCHE", "D1=3.5", ""}},
        {"G;L=GAUCHE;D1=3.5", "G", {"L=GAUCHE", "D1=3.5"}},
        // Keys in any order, consecutive ";" keep an empty field in its place.
        {"V;Z=100;;S=0", "V", {"Z=100", "", "S=0"}},
        // Keys are trimmed of blanks and TABs, values are not.
        {"A; A = -120 ;\tLR\t=60", "A", {"A= -120 ", "LR=60"}},
        // The value ends at a second "="; a field without "=" has no value.
        {"X;R=5=6;NOVALUE;E=", "X", {"R=5", "NOVALUE", "E="}},
        // The type word is kept as written, blanks included.
        {" A ;L=1", " A ", {"L=1"}},
        {"JUSTTEXT", "JUSTTEXT", {}},
        {"", "", {}},
        {";", "", {""}},
    };
    for (const auto& c : cases) {
        const TRecord rec = SplitRecord(c.line);
        EXPECT_EQ(rec.sType, c.type) << c.line;
        EXPECT_EQ(Shown(rec), c.fields) << c.line;
    }
}

TEST(KeyValueRecord, KeyCaseOptionUpperCasesKeysOnly) {
    const TRecord exact = SplitRecord("d;pmdev=120.5;l=gauche;P1=-0.03");
    const TRecord upper = SplitRecord("d;pmdev=120.5;l=gauche;P1=-0.03", KeyValueRecord::kcUpper);
    EXPECT_EQ(Shown(exact), (std::vector<std::string>{"pmdev=120.5", "l=gauche", "P1=-0.03"}));
    EXPECT_EQ(Shown(upper), (std::vector<std::string>{"PMDEV=120.5", "L=gauche", "P1=-0.03"}));
    EXPECT_EQ(upper.sType, "d");
}

TEST(KeyValueRecord, AKeyValueFieldNeedsAnEqualsSignAndAKey) {
    EXPECT_TRUE(SplitRecord("T;A=1").HasKeyValue());
    EXPECT_TRUE(SplitRecord("T;junk;B=").HasKeyValue());
    EXPECT_FALSE(SplitRecord("T").HasKeyValue());
    EXPECT_FALSE(SplitRecord("T;junk;;").HasKeyValue());
    EXPECT_FALSE(SplitRecord("T; =5").HasKeyValue());
    EXPECT_FALSE(SplitRecord("A=1").HasKeyValue()) << "field 0 is the type word, never a field";
}

}  // namespace
