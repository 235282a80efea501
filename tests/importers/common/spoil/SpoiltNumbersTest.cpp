// One printed number of a good file spoilt (a value mark where it
// overflowed its width, a missing value, an empty cell, its thousands
// grouped): every reader refuses the file, or converts it to the same
// LandXML as the good file, the number being one the conversion does not
// use. Anything else is a value lost without a word. Every reader of every
// converter, over its example files and a few files of tests/data where an
// example leaves a reader or a variant uncovered, each number of each file
// in turn.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/importers/common/spoil/Spoiler.h"
#include "tests/importers/common/spoil/StillOpen.h"
#include "tests/importers/common/tables/Converted.h"

namespace {

namespace fs = std::filesystem;
using namespace ReaderInputs;
using Spoiler::EForm;

// A case of kStillOpen, by its file and number.
using TOpenKey = std::tuple<std::string, std::string, std::string, int, int, std::string>;

const std::map<TOpenKey, const TStillOpen*>& StillOpen() {
    static const std::map<TOpenKey, const TStillOpen*> all = [] {
        std::map<TOpenKey, const TStillOpen*> m;
        for (const TStillOpen& o : kStillOpen) m[{o.sConverter, o.sSlot, o.sFile, o.nFilter, o.nLine, o.sNumber}] = &o;
        return m;
    }();
    return all;
}

char FormLetter(EForm e) {
    switch (e) {
        case EForm::Stars:
            return '*';
        case EForm::Dashes:
            return '-';
        case EForm::Nan:
            return 'n';
        case EForm::Empty:
            return 'e';
        case EForm::Grouped:
            return 'g';
        case EForm::Letter:
            return 'l';
        case EForm::LeftOut:
            return 'b';
    }
    return '?';
}

class SpoiltNumbers : public ConvertedTest, public ::testing::WithParamInterface<TInput> {};

TEST_P(SpoiltNumbers, ASpoiltNumberIsRefusedOrUnused) {
    const TInput& in = GetParam();
    const std::string sFile = in.sFile;
    const std::string sClean = TextOf(in);
    ASSERT_FALSE(sClean.empty()) << sFile;
    const TConverterDef def = in.def();
    std::unique_ptr<IImporter> importer = def.makeImporter();
    const std::string sWhere = Where(in);

    ReadBefore(*importer, in);
    const std::string sWant = Outcome(*importer, in, sClean).sOut;
    ASSERT_FALSE(sWant.empty()) << sWhere << ": the good file is refused: " << Boxes();

    const std::vector<Spoiler::TSpoilt> spoilt = Spoiler::Spoil(sClean, in.shape);
    EXPECT_FALSE(spoilt.empty()) << sWhere << ": no number to spoil";
    int nOpen = 0;
    std::set<std::pair<const TStillOpen*, char>> seen;         // the listed cases met
    std::map<std::pair<int, std::string>, std::string> found;  // line and number: forms unsound
    std::set<std::pair<int, std::string>> crashed;
    for (const Spoiler::TSpoilt& s : spoilt) {
        // A number printed twice on its line is told by its place ("0.0#2").
        const std::string sKey = s.sNumber + (s.nOccurrence > 1 ? "#" + std::to_string(s.nOccurrence) : "");
        const auto it = StillOpen().find({in.sConverter, SlotName(in.eSlot), sFile, in.nFilter, s.nLine, sKey});
        const char cForm = FormLetter(s.eForm);
        const TStillOpen* open =
            it != StillOpen().end() && std::string(it->second->sForms).find(cForm) != std::string::npos ? it->second
                                                                                                        : nullptr;
        if (open) seen.insert({open, cForm});
        const TOutcome got = Outcome(*importer, in, s.sText, open && std::string(open->sWhy).starts_with("crash"));
        const std::string& sGot = got.sOut;
        const bool bRaised = got.bRaised || got.bCrashed;
        const std::string sCase = sWhere + ", line " + std::to_string(s.nLine) + ": '" + sKey + "' as " +
                                  Spoiler::FormName(s.eForm) + " ('" + s.sLine + "')";
        const bool bSound = !bRaised && (sGot.empty() || sGot == sWant);
        if (!bSound) {
            found[{s.nLine, sKey}] += cForm;
            if (got.bCrashed) crashed.insert({s.nLine, sKey});
        }
        if (open) {
            ++nOpen;
            if (bSound)
                ADD_FAILURE() << sCase << ": listed in kStillOpen (" << open->sWhy
                              << ") but now refused or unused: take it off the list";
            continue;
        }
        if (bRaised)
            ADD_FAILURE() << sCase << ": raised past the reader's Entry procedure";
        else if (!bSound)
            ADD_FAILURE() << sCase << ": converted to other output; " << FirstDifference(sWant, sGot);
    }
    // A listed case this file no longer has (its line or number moved).
    for (const TStillOpen& o : kStillOpen) {
        if (o.sConverter != std::string(in.sConverter) || o.sSlot != std::string(SlotName(in.eSlot)) ||
            o.sFile != sFile || o.nFilter != in.nFilter)
            continue;
        for (const char* c = o.sForms; *c; ++c)
            if (!seen.count({&o, *c}))
                ADD_FAILURE() << sWhere << ", line " << o.nLine << ": '" << o.sNumber << "' as form '" << *c
                              << "' is listed in kStillOpen but the file has no such spoilt number";
    }
    // KT_TABLES_LIST=1 prints the cases found as entries of kStillOpen.
    if (std::getenv("KT_TABLES_LIST"))
        for (const auto& [key, sForms] : found)
            std::cout << "    {\"" << in.sConverter << "\", \"" << SlotName(in.eSlot) << "\", \"" << sFile << "\", "
                      << in.nFilter << ", " << key.first << ", \"" << key.second << "\", \"" << sForms << "\", \""
                      << (crashed.count(key) ? "crash" : "converts to other output") << "\"},\n";
    std::set<std::pair<int, std::string>> numbers;
    for (const Spoiler::TSpoilt& s : spoilt) numbers.insert({s.nLine, s.sNumber + "#" + std::to_string(s.nOccurrence)});
    std::cout << "[ SPOILT   ] " << sWhere << ": " << numbers.size() << " numbers, " << spoilt.size()
              << " spoilt copies";
    if (nOpen > 0) std::cout << ", " << nOpen << " skipped as still open (kStillOpen)";
    std::cout << "\n";
    RecordProperty("spoilt", static_cast<int>(spoilt.size()));
}

std::string TestName(const ::testing::TestParamInfo<TInput>& info) { return InputName(info.param); }

INSTANTIATE_TEST_SUITE_P(Readers, SpoiltNumbers, ::testing::ValuesIn(Inputs()), TestName);

// Every number of the file was spoilt in every form its place allows.
TEST(Spoiler, SpoilsEachNumberInTheFormsItsPlaceAllows) {
    // The last lines: a number alone (as a mark, a rule), and a cell whose
    // line would keep its separators alone (a spreadsheet's empty row).
    const std::string sText = "A 1100.000 7\r\n0+100.000,2;x\r\n   0+020\n5\t\n";
    const auto spoilt = Spoiler::Spoil(sText, TShape{});
    std::set<std::string> got;
    for (const auto& s : spoilt)
        got.insert(std::to_string(s.nLine) + " " + s.sNumber + " " + Spoiler::FormName(s.eForm) + " " + s.sLine);
    const std::set<std::string> want = {
        "1 1100.000 ******* A  ******* 7",
        "1 1100.000 ------- A  ------- 7",
        "1 1100.000 nan A      nan 7",
        "1 1100.000 thousands grouped A 1,100.000 7",
        "1 1100.000 a letter for its last digit A 1100.00O 7",
        "1 1100.000 left out A          7",
        "1 7 left out A 1100.000  ",
        "1 7 ******* A 1100.000 *******",
        "1 7 ------- A 1100.000 -------",
        "1 7 nan A 1100.000 nan",
        "2 0+100.000 ******* *******,2;x",
        "2 0+100.000 ------- -------,2;x",
        "2 0+100.000 nan nan,2;x",
        "2 0+100.000 an empty cell ,2;x",
        "2 0+100.000 a letter for its last digit 0+100.00O,2;x",
        "2 2 ******* 0+100.000,*******;x",
        "2 2 ------- 0+100.000,-------;x",
        "2 2 nan 0+100.000,nan;x",
        "2 2 an empty cell 0+100.000,;x",
        "3 0+020 nan      nan",
        "4 5 ******* *******\t",
        "4 5 ------- -------\t",
        "4 5 nan nan\t",
    };
    EXPECT_EQ(got, want);
}

// Left out where blanks part the fields or the columns are fixed, but for
// the fields that the format reads as 0 when blank.
TEST(Spoiler, LeavesOutNumbersButWhereTheFormatReadsABlankFieldAsZero) {
    const std::string sText = "021 1000.00 12.500  500.0 1\n10  1.500002.0000\n";
    const auto spoilt = Spoiler::Spoil(sText, TShape{.bFixed = true, .nBlankIsZeroFrom = 20});
    std::set<std::string> got;
    for (const auto& s : spoilt)
        if (s.eForm == EForm::LeftOut) got.insert(std::to_string(s.nLine) + " " + s.sNumber + " '" + s.sLine + "'");
    const std::set<std::string> want = {
        "1 021 '    1000.00 12.500  500.0 1'",    "1 1000.00 '021         12.500  500.0 1'",
        "1 12.500 '021 1000.00         500.0 1'", "2 10 '    1.500002.0000'",
        "2 1.5000 '10        02.0000'",           "2 02.0000 '10  1.5000       '",
    };
    EXPECT_EQ(got, want);
}

}  // namespace
