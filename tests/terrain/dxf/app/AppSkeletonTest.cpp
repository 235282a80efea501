#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>

#include "AppTestSupport.h"
#include <QTest>

#include "terrain/dxf/app/CCatListBox.h"
#include "terrain/dxf/app/CCommandLineInfoEx.h"
#include "terrain/dxf/app/LanguageTable.h"

namespace {}  // namespace

TEST(LanguageTable, LineRules) {
    LanguageTable t;
    t.LoadText(
        "; comment\n"
        "# comment = not a key\n"
        "NO_EQUALS_SIGN\n"
        "  KEY_A \t=  first value \t\r\n"
        "KEY_A = second value\n"
        "KEY_EMPTY =   \n"
        "KEY_EQ = a=b\n"
        "KEY_LINES = one\\ntwo\n"
        "key_a = lower case is another key\n");
    const std::pair<const char*, const char*> cases[] = {
        {"KEY_A", "first value"},   // trimmed, first occurrence wins
        {"KEY_EQ", "a=b"},          // split at the first "="
        {"KEY_LINES", "one\ntwo"},  // "\n" is a line break
        {"key_a", "lower case is another key"},
        {"KEY_EMPTY", "(default)"},  // an empty value is not an entry
        {"# comment", "(default)"},
        {"NO_EQUALS_SIGN", "(default)"},
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(value, t.Get(key, "(default)")) << key;
    t.Load("/no/such/folder/KTDxfImporters.lng");
    EXPECT_EQ(0u, t.Size());
}

TEST(CCommandLineInfoEx, OptionsAreWholeArguments) {
    struct Case {
        std::vector<std::string> args;
        bool reg, cdm;
        std::string o, r;
    };
    const Case cases[] = {
        {{"-reg", "-o", "/tmp/reg.ini"}, true, false, "/tmp/reg.ini", ""},
        // A path holding "-reg" or "-o" changes nothing; "-o" takes the next argument as it is.
        {{"-o", "/data/my-reg-out.xml"}, false, false, "/data/my-reg-out.xml", ""},
        {{"-o", "-o-file.xml"}, false, false, "-o-file.xml", ""},
        {{"-cdm", "-r", "/d/a.dxf", "-o", "/d/p.txt"}, false, true, "/d/p.txt", "/d/a.dxf"},
        {{"-o"}, false, false, "", ""},
        {{"-OstrLandXml", "-o", "x.xml"}, false, false, "x.xml", ""},
    };
    for (const Case& c : cases) {
        const CCommandLineInfoEx cmd(c.args);
        EXPECT_EQ(c.reg, cmd.Has("reg")) << c.args.size();
        EXPECT_EQ(c.cdm, cmd.Has("cdm"));
        EXPECT_EQ(c.o, cmd.Value("o"));
        EXPECT_EQ(c.r, cmd.Value("r"));
    }
    // The flags map as the parser keeps it: a flag is TRUE until a value follows.
    const CCommandLineInfoEx cmd({"-cdm", "-x", "value"});
    EXPECT_EQ("TRUE", cmd.flags.at("cdm"));
    EXPECT_EQ("value", cmd.flags.at("x"));
}

TEST(CCatListBox, CategoriesAndItemsOrderIgnoringCase) {
    App();
    CCatListBox list;
    for (const char* c : {"POINTS", "LINES", "POLYLINES", "BLOCKS"}) EXPECT_EQ(CCatListBox::kOk, list.AddCategory(c));
    // Rows by name ignoring case; CategoryName in byte order.
    std::vector<std::string> rows;
    for (int r = 0; r < list.count(); ++r) rows.push_back(*list.CategoryNameOfRow(r));
    EXPECT_EQ((std::vector<std::string>{"BLOCKS", "LINES", "POINTS", "POLYLINES"}), rows);
    EXPECT_EQ(CCatListBox::kInvalidArg, list.AddCategory("LINES"));
    EXPECT_EQ(CCatListBox::kInvalidArg, list.AddCategory(""));
    EXPECT_EQ(CCatListBox::kPointer, list.AddCategory(nullptr));

    EXPECT_EQ(0, list.AddItem("DTM", "Zeta", 1));
    EXPECT_EQ(0, list.AddItem("DTM", "alpha", 1));
    EXPECT_EQ(1, list.AddItem("DTM", "Beta", 0));
    EXPECT_EQ("alpha", *list.ItemText("DTM", 0));
    EXPECT_EQ("Zeta", *list.ItemText("DTM", 2));
    // A collapsed category shows no item rows.
    EXPECT_EQ(5, list.count());
    EXPECT_EQ(CCatListBox::kOk, list.ExpandCategory("DTM", true));
    EXPECT_EQ(8, list.count());
    EXPECT_EQ(CCatListBox::kInvalidArg, list.ExpandCategory("NONE", true));
    EXPECT_EQ(-1, list.ItemCount("NONE"));
    EXPECT_EQ(-1, list.ItemState("NONE", 0));
    EXPECT_EQ(CCatListBox::kInvalidArg, list.ItemState("DTM", 3));
    EXPECT_EQ(CCatListBox::kInvalidArg, list.SetItemState("DTM", -1, 1));
}

// Names whose letters fold around the characters between "Z" and "a", digits,
// prefixes and names beyond ASCII stand in the order Qt's comparison ignoring
// case gives them, whether filled at once or one by one.
TEST(CCatListBox, OrderIgnoringCaseAroundPunctuation) {
    App();
    // UTF-8: a-umlaut x, A-umlaut, A sharp s.
    const std::vector<std::string> texts = {"b",        "_a", "A_",        "a[",  "Z",   "[",  "`z", "a",   "AB",
                                            "ab",       "a",  "Ab1",       "ab0", "a b", "A~", "9",  "\\x", "\xc3\xa4x",
                                            "\xc3\x84", "az", "A\xc3\x9f", "a{",  "^",   "Zz", "zZ"};
    CCatListBox oneByOne, atOnce;
    for (const std::string& t : texts) oneByOne.AddItem("DTM", t, 0);
    ASSERT_TRUE(atOnce.AddItems("DTM", texts, 0));
    std::vector<std::string> want = texts;
    std::stable_sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    ASSERT_EQ(static_cast<int>(want.size()), atOnce.ItemCount("DTM"));
    for (int i = 0; i < atOnce.ItemCount("DTM"); ++i) {
        EXPECT_EQ(want[static_cast<std::size_t>(i)], *atOnce.ItemText("DTM", i)) << i;
        EXPECT_EQ(want[static_cast<std::size_t>(i)], *oneByOne.ItemText("DTM", i)) << i;
    }
}

// Filling a category in one pass gives the order item-by-item adding gives:
// ascending ignoring case, names equal but for case in the order they came,
// whatever the order of the input; ticks stay with their names.
TEST(CCatListBox, ManyItemsAddedAtOnceOrderAsOneByOne) {
    App();
    std::vector<std::string> first, second;
    for (int n = 0; n < 3000; ++n) {
        const std::string number = std::to_string((n * 7919) % 1000);
        (n < 2000 ? first : second).push_back((n % 3 == 0 ? "road_" : n % 3 == 1 ? "ROAD_" : "Road_") + number);
    }
    first.push_back("");
    CCatListBox oneByOne, atOnce;
    int state = 0;
    for (const auto* part : {&first, &second}) {
        for (const std::string& text : *part) oneByOne.AddItem("DTM", text, state);
        EXPECT_TRUE(atOnce.AddItems("DTM", *part, state));
        state = 1;
    }
    EXPECT_TRUE(atOnce.AddItems("NONE", {}, 1));
    EXPECT_EQ(1, atOnce.CategoryCount());
    const int n = oneByOne.ItemCount("DTM");
    ASSERT_EQ(3001, n);
    ASSERT_EQ(n, atOnce.ItemCount("DTM"));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(*oneByOne.ItemText("DTM", i), *atOnce.ItemText("DTM", i)) << i;
        ASSERT_EQ(oneByOne.ItemState("DTM", i), atOnce.ItemState("DTM", i)) << i;
        if (i > 0) {
            const QString a = QString::fromStdString(*atOnce.ItemText("DTM", i - 1));
            const QString b = QString::fromStdString(*atOnce.ItemText("DTM", i));
            ASSERT_LE(QString::compare(a, b, Qt::CaseInsensitive), 0) << i;
        }
    }
    EXPECT_EQ("", *atOnce.ItemText("DTM", 0));
    // Equal ignoring case: the earlier name first, across both parts too.
    const auto at = [&](const std::string& text) {
        for (int i = 0; i < n; ++i)
            if (*atOnce.ItemText("DTM", i) == text) return i;
        return -1;
    };
    EXPECT_LT(at("road_0"), at("ROAD_0"));
    EXPECT_EQ(0, atOnce.ItemState("DTM", at(first.front())));
    EXPECT_EQ(1, atOnce.ItemState("DTM", at(second.front())));
    atOnce.ExpandCategory("DTM", true);
    EXPECT_EQ(n + 1, atOnce.count());
    EXPECT_EQ(QString::fromStdString(*atOnce.ItemText("DTM", 5)), atOnce.item(6)->text());
}

TEST(CCatListBox, TicksFollowClicksAndSurviveCollapsing) {
    App();
    CCatListBox list;
    list.resize(240, 200);
    list.AddItem("DTM", "A", 1);
    list.AddItem("DTM", "B", 1);
    list.ExpandCategory("DTM", true);
    list.show();
    QApplication::processEvents();
    const int rowB = list.RowOfCategory("DTM") + 2;
    // Check boxes off: a click selects the row and changes no tick.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.BoxRect(rowB).center());
    EXPECT_EQ(1, list.ItemState("DTM", 1));
    EXPECT_EQ(rowB, list.currentRow());
    list.EnableCheckBoxes(true);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.BoxRect(rowB).center());
    EXPECT_EQ(0, list.ItemState("DTM", 1));
    QTest::keyClick(list.viewport(), Qt::Key_Space);
    EXPECT_EQ(1, list.ItemState("DTM", 1));
    list.SetItemState("DTM", 0, 0);
    // Collapse with a click on the category's box, expand with a double click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.BoxRect(0).center());
    EXPECT_FALSE(list.IsExpanded("DTM"));
    EXPECT_EQ(1, list.count());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
    EXPECT_TRUE(list.IsExpanded("DTM"));
    EXPECT_EQ(0, list.ItemState("DTM", 0));
    EXPECT_EQ(1, list.ItemState("DTM", 1));
    // A state other than 0 or 1 is kept and never toggled.
    list.SetItemState("DTM", 0, 7);
    list.ToggleRow(1);
    EXPECT_EQ(7, list.ItemState("DTM", 0));
}
