// The cross-section listings: the complete one (four dash groups, one per
// fixed layer) and the simple one (lines of six or seven numbers).
#include <gtest/gtest.h>

#include <sstream>

#include "DorinTestEnv.h"
#include "importers/dorin/Entry.h"

namespace {

using DorinSections = DorinTest;

// "chainage: layer (offset height) (offset height) | layer ..." in set order.
std::string Describe(const TCrossSections& cr) {
    std::ostringstream out;
    for (const TCrossSection& s : cr.Sections) {
        out << s.dChainage << ":";
        for (const TCrSectionLayer& l : s.Layers) {
            out << " " << cr.LayerDefs.at(l.nLayer).sName;
            for (const TCrPoint& p : l.Points) out << " (" << p.dOffset << " " << p.dHeight << ")";
        }
        out << "\n";
    }
    return out.str();
}

TEST_F(DorinSections, CompleteListingSortsPointsByTheirDashGroup) {
    TCrossSections cr;
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(cr, Data("secciones_completas.lst"), 1)) << Boxes();
    ASSERT_EQ(cr.LayerDefs.size(), 4u);
    EXPECT_EQ(cr.LayerDefs[0].sName, "Taludes");
    EXPECT_EQ(cr.LayerDefs[3].sName, "Rasante");
    EXPECT_EQ(Describe(cr),
              // Joined numbers split; two tokens under the fourth group add nothing;
              // a row may give a slope point and a finished-grade point; the page
              // that repeats the section's pk line goes on with it.
              "20: Taludes (-12.5 210.34) (12 210.1) Cunetas (-5.25 -0.83) Subrasante (-4 209.9)"
              " Rasante (0 211.25) (3.5 211.15) (7 211)\n"
              "40: Taludes (-10 211) Rasante (0 212)\n"
              // The same chainage again, after a page of notes: a little further on.
              "40.001: Rasante (1 212.1)\n"
              "60: Taludes (-9 212)\n");
}

TEST_F(DorinSections, JoinedNumbersAreCutBeforeEachInnerMinus) {
    std::vector<Dorin::Listing::TWord> t = Dorin::Listing::SplitWords("  -1.2-3.4-5.6  7-8 -9");
    Dorin::Entry::SplitJoinedNumbers(t);
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> places;
    for (const auto& w : t) {
        texts.push_back(w.sText);
        places.emplace_back(w.nFirst, w.nEnd);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"-1.2", "-3.4", "-5.6", "7", "-8", "-9"}));
    // A value mark keeps its dashes and gives the number after it its minus.
    for (const auto& [word, parts] : {std::pair{"--------0.830", std::vector<std::string>{"-------", "-0.830"}},
                                      std::pair{"*******-0.830", std::vector<std::string>{"*******", "-0.830"}},
                                      std::pair{"-------", std::vector<std::string>{"-------"}}}) {
        std::vector<Dorin::Listing::TWord> w = Dorin::Listing::SplitWords(word);
        Dorin::Entry::SplitJoinedNumbers(w);
        std::vector<std::string> got;
        for (const auto& x : w) got.push_back(x.sText);
        EXPECT_EQ(got, parts) << word;
    }
    // A cut part ends at its last character; a whole word just after it.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{3, 6}, {7, 10}, {11, 14}, {17, 17}, {18, 19}, {21, 23}}));
}

TEST_F(DorinSections, CompleteListingEdgeBlocks) {
    const std::string rule = "----------  ----------  ----------  ----------\r\n";
    auto block = [&](const std::string& pk, const std::string& rows) {
        return " pk:" + pk + "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" + rule + "a\r\nb\r\n" + rows;
    };
    // An empty first block, then one with a point: no failure, one section.
    TCrossSections cr;
    const std::string text = block("       10.000", "\r\n") + "\f\r\n" + block("       20.000", " -1.000  5.000\r\n");
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(cr, Write("c.lst", text), 1)) << Boxes();
    EXPECT_EQ(Describe(cr), "20: Taludes (-1 5)\n");
    // No block with points at all: refused.
    TCrossSections none;
    EXPECT_FALSE(Dorin::Entry::ImportCrAligment(none, Write("c.lst", block("       10.000", "")), 1));
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
}

// A page header or footer among a section's first lines pushes its column
// rule down: the rule is the next line of dash groups, and the points stay in
// their layers. A block with no rule before the next section is refused
// rather than read with columns from another line.
TEST_F(DorinSections, ALineMoreBeforeTheColumnRuleIsPassedOver) {
    const std::string rule = "----------  ----------  ----------  ----------\r\n";
    const std::string rows = " -1.000  5.000\r\n                          2.000  6.000\r\n";
    auto block = [&](const std::string& sMore, const std::string& sRule) {
        return " pk:       20.000\r\n1\r\n2\r\n3\r\n" + sMore + "4\r\n5\r\n6\r\n7\r\n" + sRule + "a\r\nb\r\n" + rows;
    };
    TCrossSections clean;
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(clean, Write("c.lst", block("", rule)), 1)) << Boxes();
    ASSERT_EQ(Describe(clean), "20: Taludes (-1 5) Subrasante (2 6)\n");
    for (const char* sMore : {"2 / 5\r\n", "17/12/2026  10:31\r\n", "Page 2 of 5\r\n\r\n", "Total  1058.000\r\n"}) {
        TCrossSections cr;
        EXPECT_TRUE(Dorin::Entry::ImportCrAligment(cr, Write("c.lst", block(sMore, rule)), 1)) << sMore << Boxes();
        EXPECT_EQ(Describe(cr), Describe(clean)) << sMore;
    }
    TCrossSections none;
    EXPECT_FALSE(Dorin::Entry::ImportCrAligment(none, Write("c.lst", block("", "8\r\n") + block("", rule)), 1));
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
}

// A section's station and its points' values read whole: a value mark, or
// a number with its thousands grouped, refuses the listing with the line and
// the field instead of landing the section at another station or dropping
// the point; so does a value left alone on its line.
TEST_F(DorinSections, CompleteListingValueThatDoesNotReadRefusesTheListing) {
    const std::string rule = "----------  ----------  ----------  ----------\r\n";
    auto block = [&](const std::string& pk, const std::string& rows) {
        return " pk:" + pk + "\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" + rule + "a\r\nb\r\n" + rows;
    };
    const std::string good = " -5.250-0.830\r\n";
    const std::string sMismatch = "Unhandler Error in SeccionTransversalCompleta\r\nType mismatch: c.lst ";
    const std::pair<std::string, std::string> cases[] = {
        {block("      *******", good), sMismatch + "line 1: the section station '*******' is not a number|"},
        {block("          nan", good), sMismatch + "line 1: the section station 'nan' is not a number|"},
        {block("       20.000", " *******-0.830\r\n"), sMismatch + "line 12: the offset '*******' is not a number|"},
        {block("       20.000", " --------0.830\r\n"), sMismatch + "line 12: the offset '-------' is not a number|"},
        {block("       20.000", " -1.000  1,005.000\r\n"),
         sMismatch + "line 12: the height '1,005.000' is not a number|"},
        {block("       20.000", good + "\f\r\n pk:      -------\r\n" + good),
         sMismatch + "line 14: the section station '-------' is not a number|"},
        {block("       20.000", " -1.000\r\n"),
         "Unhandler Error in SeccionTransversalCompleta\r\nLine 12 is not a valid section point row: it holds 1 values, 2 "
         "needed|"},
    };
    for (const auto& [text, report] : cases) {
        SCOPED_TRACE(report);
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, Write("c.lst", text), 1));
        EXPECT_EQ(Boxes(), report);
    }
    // A page count or a form feed standing alone among a section's rows
    // ends nothing: the rows after it are the section's.
    for (const char* footer : {"   2\r\n", "\f\r\n", "\f   2\r\n", "2 / 2\r\n"}) {
        TCrossSections cr;
        ASSERT_TRUE(Dorin::Entry::ImportCrAligment(
            cr, Write("c.lst", block("       20.000", good + footer + "                          2.000  6.000\r\n")),
            1))
            << Boxes();
        EXPECT_EQ(Describe(cr), "20: Taludes (-5.25 -0.83) Subrasante (2 6)\n") << footer;
    }
    // The good row cut at its inner minus: one slope point.
    TCrossSections cr;
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(cr, Write("c.lst", block("       20.000", good)), 1)) << Boxes();
    EXPECT_EQ(Describe(cr), "20: Taludes (-5.25 -0.83)\n");
}

TEST_F(DorinSections, OtherFiltersAnswerFalseWithoutMessage) {
    TCrossSections cr;
    EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, Data("secciones_completas.lst"), 3));
    EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, Data("secciones_completas.lst"), 0));
    EXPECT_EQ(Boxes(), "");
}

TEST_F(DorinSections, SimpleListingGroupsByChainageLayerAndFallingOffsets) {
    TCrossSections cr;
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(cr, Data("secciones_simples.lst"), 2)) << Boxes();
    ASSERT_EQ(cr.LayerDefs.size(), 3u);
    EXPECT_EQ(cr.LayerDefs[0].sName, "3");  // names in order of appearance
    EXPECT_EQ(cr.LayerDefs[1].sName, "1");
    EXPECT_EQ(cr.LayerDefs[2].sName, "2");
    EXPECT_EQ(Describe(cr),
              // Each group reversed (offsets rise); "-4,500" keeps its decimals;
              // a rising offset opens the next group 0.001 further on.
              "20: 1 (-5 100.5) (0 100) (5 100.5) 2 (-4.5 99) (4 99)\n"
              "20.001: 2 (-6 98) (6 98)\n"
              "40: 1 (-5 101.5) (5 101)\n");
    // The point before the first section line is dropped and said in the log.
    EXPECT_NE(Log().find("1 line passed over (a point before the first section line)"), std::string::npos) << Log();
}

TEST_F(DorinSections, SimpleListingExtraGroupsStepOnFromTheChainage) {
    // Three groups at one chainage, each opened by a rising offset.
    const std::string text =
        "10 1 0 0 0 1 5\r\n1 0 0 0 1 -5\r\n"
        "10 1 0 0 0 2 5\r\n1 0 0 0 2 -5\r\n"
        "10 1 0 0 0 3 5\r\n1 0 0 0 3 -5\r\n"
        "10 1 0 0 0 4 5\r\n1 0 0 0 4 -5\r\n";
    TCrossSections cr;
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(cr, Write("s.lst", text), 2)) << Boxes();
    EXPECT_EQ(Describe(cr),
              "10: 1 (-5 1) (5 1)\n10.001: 1 (-5 2) (5 2)\n10.002: 1 (-5 3) (5 3)\n10.003: 1 (-5 4) (5 4)\n");
}

TEST_F(DorinSections, SimpleListingLayerChangeAfterAnExtraGroupStartsAtTheChainage) {
    // Layer 1 opens an extra group at 10.001; layer 2's first group at the
    // same chainage belongs to 10, and its own rising offset to 10.001.
    const std::string text =
        "10 1 0 0 0 1 5\r\n1 0 0 0 1 -5\r\n"
        "10 1 0 0 0 2 5\r\n1 0 0 0 2 -5\r\n"
        "10 2 0 0 0 3 5\r\n2 0 0 0 3 -5\r\n"
        "10 2 0 0 0 4 5\r\n2 0 0 0 4 -5\r\n";
    TCrossSections cr;
    ASSERT_TRUE(Dorin::Entry::ImportCrAligment(cr, Write("s.lst", text), 2)) << Boxes();
    EXPECT_EQ(Describe(cr), "10: 1 (-5 1) (5 1) 2 (-5 3) (5 3)\n10.001: 1 (-5 2) (5 2) 2 (-5 4) (5 4)\n");
}

// A point line short of a value lost it, the point with it; a page number
// alone or "2 5" is no point.
TEST_F(DorinSections, SimpleListingPointShortOfAValueRefusesTheListing) {
    const std::string rows = "10 1 0 0 0 1 5\r\n1 0 0 0 1 -5\r\n2 5\r\n20 1 0 0 0 1 5\r\n";
    TCrossSections cr;
    EXPECT_TRUE(Dorin::Entry::ImportCrAligment(cr, Write("s.lst", rows + "1 0 0 0 1 -5\r\n3\r\n"), 2)) << Boxes();
    EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, Write("s.lst", rows + "1 0 0 1 -5\r\n"), 2));
    EXPECT_NE(Boxes().find("Line 5 is not a valid section point row: it holds 5 values, six or seven needed"),
              std::string::npos)
        << Boxes();
}

// Every needed value reads whole ("," the decimal point only where a field
// has no "."): a number with its thousands grouped refuses the listing.
TEST_F(DorinSections, SimpleListingValuesReadWhole) {
    const std::string rows = "10 1 0 0 0 1 5\r\n1 0 0 0 1 -5\r\n";
    for (const auto& [line, report] : {std::pair{"20 1 0 0 0 1,100.000 5\r\n", "the height '1,100.000'"},
                                       std::pair{"1,020.000 1 0 0 0 1 5\r\n", "the chainage '1,020.000'"},
                                       std::pair{"1 0 0 0 1 *******\r\n", "the offset '*******'"}}) {
        SCOPED_TRACE(line);
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, Write("s.lst", rows + line), 2));
        EXPECT_NE(Boxes().find(std::string("line 3: ") + report + " is not a number"), std::string::npos) << Boxes();
    }
}

TEST_F(DorinSections, SimpleListingWithoutDataLinesIsRefused) {
    TCrossSections cr;
    EXPECT_FALSE(Dorin::Entry::ImportCrAligment(cr, Write("s.lst", "SECCION\r\n1 2 3\r\na b c d e f g\r\n"), 2));
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
}

}  // namespace
