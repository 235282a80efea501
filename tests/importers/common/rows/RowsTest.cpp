// Every line of a good file written twice, swapped with the next, or
// followed by a blank line: a row written twice is passed over where it
// repeats the row before (nothing is lost) or refuses the file, a row out of
// place refuses it, a caption moved changes nothing; so each such file is
// refused or converts to the same LandXML as the good file, and a blank line
// after any line changes nothing and is never refused. Anything else is a
// row read wrong without a word. Every reader of every converter, over its
// example files and one printed design per reader, each line in turn.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/importers/common/rows/RowsOpen.h"
#include "tests/importers/common/tables/Converted.h"

namespace {

using namespace ReaderInputs;

// Records chained one after the other with no station or coordinate of
// their own (each element adds its length to the one before): a record
// written twice is one more element and two swapped are another road, a
// design of its own that no reader can tell from a good one. Such files
// get the blank line only.
// - Rovik's SDR plan records (code, length, radii: the plan runs from the
//   start record's point by the lengths of the records after it); its
//   profile records carry their stations and are changed as any other.
// Every other plan format prints each element's station or start point.
bool Chained(const TInput& in) { return std::string(in.sConverter) == "rovik" && in.eSlot == ESlot::Plan; }

// The points of a cross section or a stringline carry an offset or a
// position, no station: two of them swapped are another section, as good a
// file as the first. Their lines are written twice (a point repeated) but
// not swapped.
bool Points(const TInput& in) { return in.eSlot == ESlot::Sections || in.eSlot == ESlot::StringLines; }

enum class EChange { Twice, Swapped, BlankAfter };

char Letter(EChange e) {
    switch (e) {
        case EChange::Twice:
            return 'd';
        case EChange::Swapped:
            return 's';
        case EChange::BlankAfter:
            return 'b';
    }
    return '?';
}
const char* Described(EChange e) {
    switch (e) {
        case EChange::Twice:
            return "written twice";
        case EChange::Swapped:
            return "swapped with the next";
        case EChange::BlankAfter:
            return "followed by a blank line";
    }
    return "?";
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The file with line n (0-based) changed.
std::string Changed(const TLines& l, std::size_t n, EChange e) {
    TLines c = l;
    // A line that ends the file without a break gets one before what follows.
    const std::string sBreak = !l.breaks[n].empty() ? l.breaks[n] : !l.breaks[0].empty() ? l.breaks[0] : "\n";
    switch (e) {
        case EChange::Twice:
            c.breaks[n] = sBreak;
            c.text.insert(c.text.begin() + static_cast<std::ptrdiff_t>(n) + 1, l.text[n]);
            c.breaks.insert(c.breaks.begin() + static_cast<std::ptrdiff_t>(n) + 1, l.breaks[n]);
            break;
        case EChange::Swapped:
            std::swap(c.text[n], c.text[n + 1]);
            break;
        case EChange::BlankAfter:
            c.breaks[n] = sBreak;
            c.text.insert(c.text.begin() + static_cast<std::ptrdiff_t>(n) + 1, "");
            c.breaks.insert(c.breaks.begin() + static_cast<std::ptrdiff_t>(n) + 1, l.breaks[n]);
            break;
    }
    return c.Joined();
}

using TOpenKey = std::tuple<std::string, std::string, std::string, int, int>;

const std::map<TOpenKey, const TRowOpen*>& Open() {
    static const std::map<TOpenKey, const TRowOpen*> all = [] {
        std::map<TOpenKey, const TRowOpen*> m;
        for (const TRowOpen& o : kRowsOpen) m[{o.sConverter, o.sSlot, o.sFile, o.nFilter, o.nLine}] = &o;
        return m;
    }();
    return all;
}

// KT_TABLES_LIST=1 prints each case found as an entry of the open list.
bool Listing() { return std::getenv("KT_TABLES_LIST") != nullptr; }

class Rows : public ConvertedTest, public ::testing::WithParamInterface<TInput> {};

TEST_P(Rows, ALineTwiceOrSwappedIsRefusedOrChangesNothingAndABlankLineChangesNothing) {
    const TInput& in = GetParam();
    const std::string sClean = TextOf(in);
    ASSERT_FALSE(sClean.empty()) << in.sFile;
    std::unique_ptr<IImporter> importer = in.def().makeImporter();
    const std::string sWhere = Where(in);
    ReadBefore(*importer, in);
    const std::string sWant = Outcome(*importer, in, sClean).sOut;
    ASSERT_FALSE(sWant.empty()) << sWhere << ": the good file is refused: " << Boxes();

    const TLines lines = SplitLines(sClean);
    std::vector<EChange> changes{EChange::BlankAfter};
    if (!Chained(in)) changes = {EChange::Twice, EChange::Swapped, EChange::BlankAfter};
    if (!Chained(in) && Points(in)) changes = {EChange::Twice, EChange::BlankAfter};
    int nCases = 0, nOpen = 0;
    std::set<std::pair<const TRowOpen*, char>> seen;
    std::map<int, std::pair<std::string, std::string>> found;  // line: letters and outcomes, for KT_TABLES_LIST
    for (std::size_t n = 0; n < lines.text.size(); ++n) {
        const auto it = Open().find({in.sConverter, SlotName(in.eSlot), in.sFile, in.nFilter, static_cast<int>(n + 1)});
        for (const EChange e : changes) {
            if (e != EChange::BlankAfter && IsBlank(lines.text[n])) continue;
            if (e == EChange::Swapped && (n + 1 >= lines.text.size() || lines.text[n] == lines.text[n + 1])) continue;
            ++nCases;
            const char c = Letter(e);
            const TRowOpen* open = it != Open().end() && std::string(it->second->sChanges).find(c) != std::string::npos
                                       ? it->second
                                       : nullptr;
            if (open) seen.insert({open, c});
            const bool bChild = open && std::string(open->sWhy).starts_with("crash");
            const TOutcome got = Outcome(*importer, in, Changed(lines, n, e), bChild);
            // A blank line is a page line: never a refusal.
            const bool bSound = got.Sound(sWant) && !(e == EChange::BlankAfter && got.sOut.empty());
            const std::string sCase =
                sWhere + ", line " + std::to_string(n + 1) + " " + Described(e) + " ('" + lines.text[n] + "')";
            if (!bSound) {
                auto& [sLetters, sWhy] = found[static_cast<int>(n + 1)];
                sLetters += c;
                const std::string sGot = std::string(Described(e)) + ": " + Judged(got);
                sWhy =
                    got.bCrashed ? sGot + (sWhy.empty() ? "" : "; " + sWhy) : sWhy + (sWhy.empty() ? "" : "; ") + sGot;
            }
            if (open) {
                ++nOpen;
                if (bSound)
                    ADD_FAILURE() << sCase << ": listed in kRowsOpen (" << open->sWhy
                                  << ") but now refused or the same: take it off the list";
                continue;
            }
            if (bSound) continue;
            if (got.bCrashed)
                ADD_FAILURE() << sCase << ": ended the process";
            else if (got.bRaised)
                ADD_FAILURE() << sCase << ": raised past the reader's Entry procedure";
            else if (got.sOut.empty())
                ADD_FAILURE() << sCase << ": refused: " << Boxes();
            else
                ADD_FAILURE() << sCase << ": converted to other output; " << FirstDifference(sWant, got.sOut);
        }
    }
    for (const TRowOpen& o : kRowsOpen) {
        if (o.sConverter != std::string(in.sConverter) || o.sSlot != std::string(SlotName(in.eSlot)) ||
            o.sFile != std::string(in.sFile) || o.nFilter != in.nFilter)
            continue;
        for (const char* c = o.sChanges; *c; ++c)
            if (!seen.count({&o, *c}))
                ADD_FAILURE() << sWhere << ", line " << o.nLine << ": change '" << *c
                              << "' is listed in kRowsOpen but the file has no such case";
    }
    if (Listing())
        for (const auto& [n, c] : found)
            std::cout << "    {\"" << in.sConverter << "\", \"" << SlotName(in.eSlot) << "\", \"" << in.sFile << "\", "
                      << in.nFilter << ", " << n << ", \"" << c.first << "\", \""
                      << (c.second.find("crash") != std::string::npos ? "crash: " : "") << c.second << "\"},\n";
    std::cout << "[ ROWS     ] " << sWhere << ": " << lines.text.size() << " lines, " << nCases << " changed files";
    if (nOpen > 0) std::cout << ", " << nOpen << " skipped as still open (kRowsOpen)";
    std::cout << "\n";
}

std::string TestName(const ::testing::TestParamInfo<TInput>& info) { return InputName(info.param); }

INSTANTIATE_TEST_SUITE_P(Readers, Rows, ::testing::ValuesIn(Inputs()), TestName);

// The changed copies of a file: its breaks kept, the last line given one
// where something follows it.
TEST(RowChanges, WriteALineTwiceSwapItOrPutABlankLineAfterIt) {
    const TLines l = SplitLines("a\r\nb\r\nc");
    EXPECT_EQ(Changed(l, 0, EChange::Twice), "a\r\na\r\nb\r\nc");
    EXPECT_EQ(Changed(l, 2, EChange::Twice), "a\r\nb\r\nc\r\nc");
    EXPECT_EQ(Changed(l, 1, EChange::Swapped), "a\r\nc\r\nb");
    EXPECT_EQ(Changed(l, 1, EChange::BlankAfter), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(Changed(l, 2, EChange::BlankAfter), "a\r\nb\r\nc\r\n");
}

}  // namespace
