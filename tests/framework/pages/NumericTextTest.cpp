/*
 * Tests the text box for numbers: what it accepts from keys and from whole texts, how it writes a
 * value, and the two static text routines. Typing is corrected key by key, while a text set as a
 * whole is taken or refused as a whole. The box shows and reads a decimal point under every locale
 * tried here.
 */
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "PagesTestSupport.h"
#include "framework/pages/ctlNumericText.h"

namespace {

class NumericTextTest : public PagesTest {
public:
    void TearDown() override {
        // The default locale belongs to the whole process. Without this the German one would stay
        // in force for the tests that follow.
        QLocale::setDefault(QLocale::c());
        PagesTest::TearDown();
    }
};

struct NumCase {
    const char* name;
    bool bTyped;  // typed key by key, else pasted as a whole
    const char* input;
    const char* text;  // what the box then shows
    // What NumericValue reads from the shown text. A text that is not a number yet, such as "-" or
    // ".", and an empty one both read as 0.
    double value;
};

}  // namespace

// The same input gives the same text and value whatever the user's decimal
// separator: what the box shows is what the program reads.
TEST_F(NumericTextTest, TypedAndPastedTextUnderBothLocales) {
    // "1.2.3" appears twice on purpose of the rule: typed, the second point is dropped and the 3
    // still goes in, giving 1.23; set as a whole, it is refused and the empty box stays empty.
    const NumCase cases[] = {
        {"typed comma becomes a point", true, "1,5", "1.5", 1.5},
        {"second point is taken back", true, "1.2.3", "1.23", 1.23},
        {"letters never reach the text", true, "1a2", "12", 12},
        {"lone minus while typing", true, "-", "-", 0},
        {"lone point while typing", true, ".", ".", 0},
        {"sign then point", true, "-.5", "-.5", -0.5},
        {"plus minus is taken back", true, "+-1", "+1", 1},
        {"minus inside is taken back", true, "1-2", "12", 12},
        {"pasted thousands and decimals is refused", false, "1,000.5", "", 0},
        {"pasted two points is refused", false, "1.2.3", "", 0},
        {"pasted letters are refused", false, "12a", "", 0},
        {"pasted blanks are trimmed", false, "  7.25 ", "7.25", 7.25},
        {"pasted plain number", false, "-12.5", "-12.5", -12.5},
    };
    // The first locale writes decimals with a point and the second with a comma.
    for (const QLocale& loc :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(loc);
        for (const NumCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " / " + loc.name().toStdString());
            // A new box for each case, so that a refused text falls back to an empty one and not
            // to the text of the case before.
            ctlNumericText box;
            if (c.bTyped)
                QTest::keyClicks(box.TextBox(), c.input);
            else
                box.SetText(c.input);
            EXPECT_EQ(box.Text(), QString(c.text));
            EXPECT_DOUBLE_EQ(box.NumericValue(), c.value);
        }
    }
}

TEST_F(NumericTextTest, RefusedTextPutsTheLastValidBackWithTheCaretAtTheEnd) {
    ctlNumericText box;
    box.SetText("12.5");
    // Moves the caret off the end, so that position 4, the length of "12.5", can only result from
    // putting the text back.
    box.TextBox()->setCursorPosition(1);
    box.SetText("12.5.");
    EXPECT_EQ(box.Text(), "12.5");
    EXPECT_EQ(box.TextBox()->cursorPosition(), 4);
}

TEST_F(NumericTextTest, EnterAndPasteKeysAreDiscarded) {
    ctlNumericText box;
    QTest::keyClicks(box.TextBox(), "3");
    QTest::keyClick(box.TextBox(), Qt::Key_Return);
    QTest::keyClick(box.TextBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "3");
    // Editing keys still work, and an empty text is accepted instead of bringing the 3 back.
    QTest::keyClick(box.TextBox(), Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), "");
}

TEST_F(NumericTextTest, ValueIsWrittenWithTheDecimalPlaces) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ctlNumericText box;
    box.SetNumericValue(0.01);
    // Three decimal places unless told otherwise, and a point even under the German locale.
    EXPECT_EQ(box.Text(), "0.010");
    EXPECT_DOUBLE_EQ(box.NumericValue(), 0.01);
    box.SetDecimalPlaces(1);
    box.SetNumericValue(-2.5);
    EXPECT_EQ(box.Text(), "-2.5");
    // The second argument sets the places for this call: 1234.4 with 0 places becomes "1234".
    box.SetNumericValue(1234.4, 0);
    EXPECT_EQ(box.Text(), "1234");
    box.SetEmpty();
    EXPECT_TRUE(box.IsEmpty());
    // An empty box reads as 0, so only IsEmpty tells it from a box holding zero.
    EXPECT_DOUBLE_EQ(box.NumericValue(), 0);
    EXPECT_EQ(box.Unit(), "m.");
}

TEST_F(NumericTextTest, SharedTextRoutines) {
    // One leading sign is removed if more text follows, then a sign still present means failure.
    // "+-1" becomes "-1" and fails, so the string can change even when the answer is false.
    struct {
        std::string in;
        bool ok;
        std::string out;
    } signs[] = {{"-", true, "-"}, {"-12", true, "12"}, {"+-1", false, "-1"}, {"1-2", false, "1-2"}};
    for (auto c : signs) {
        std::string s = c.in;
        EXPECT_EQ(ctlNumericText::CheckSign(s), c.ok) << c.in;
        EXPECT_EQ(s, c.out) << c.in;
    }
    // With "," for thousands and "." for decimals, a good text is cut at the point: "1,000.5"
    // leaves "1,000". A second point, or a comma after the point, fails and leaves the text alone.
    struct {
        std::string in;
        bool ok;
        std::string out;
    } seps[] = {{"1,000.5", true, "1,000"}, {"1.2.3", false, "1.2.3"}, {"1.2,3", false, "1.2,3"}, {"5", true, "5"}};
    for (auto c : seps) {
        std::string s = c.in;
        EXPECT_EQ(ctlNumericText::CheckDecimalSeparator(s, ",", "."), c.ok) << c.in;
        EXPECT_EQ(s, c.out) << c.in;
    }
}
