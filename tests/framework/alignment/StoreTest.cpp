/*
 * Exercises the alignment store through its free functions: tests append alignments with
 * AddAligment, fill their parts with the Set calls and read them back with the Get calls. The
 * store is shared state that outlives a test, so the fixture empties it before each one, and some
 * tests empty it again midway. Alignments are numbered from 1, with slot 0 as a scratch slot, and
 * the element lists likewise keep their first real entry at index 1. Failures are observed in two
 * places: the text returned by Log() and the message boxes recorded in boxes->shown.
 */
#include <functional>
#include <memory>
#include <utility>

#include "AlignmentTestEnv.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/ErrRecord.h"

// The cant table is a class of the layer above; a test only needs an object
// to share.
class clsSuperelevation {
public:
    int nValue = 0;
};

namespace {

using namespace CAligmentsDatas;

// Size 3 gives two usable elements, covering 0 to 100 and 100 to 150, because index 0 is only a
// placeholder. The second alone gets a number, so lookups can tell it from the first.
THzElements TwoElements() {
    THzElements hz(3);
    hz[1].dStartChainage = 0;
    hz[1].dLength = 100;
    hz[2].dStartChainage = 100;
    hz[2].dLength = 50;
    hz[2].nNumber = 2;
    return hz;
}

class StoreTest : public AlignmentTest {
protected:
    void SetUp() override {
        AlignmentTest::SetUp();
        InitAligments();
    }
};

TEST_F(StoreTest, NewAlignmentHasNoPartsAndGettersLogTheMissingPart) {
    AddAligment();
    EXPECT_EQ(GetAligmentsCount(), 1);
    EXPECT_EQ(GetAligmentType(1), 0);
    EXPECT_FALSE(ExistAlignment(atHorizontal, 1));

    // Each row pairs a getter with its log text and a check that its answer is empty; what empty
    // means depends on the return type: an empty list, a null pointer, a zero count or a zero
    // length.
    const struct {
        const char* sGetter;
        const char* sText;
        std::function<bool()> empty;
    } cases[] = {
        {"GetAligmentHz", "There are not Hz aligment to return", [] { return GetAligmentHz(1).empty(); }},
        {"GetAligmentVt", "There are not Vt aligment to return", [] { return GetAligmentVt(1).empty(); }},
        {"GetStationEquations", "There are not Station equation to return",
         [] { return GetStationEquations(1).empty(); }},
        {"GetAligmentCr", "There are not Cr aligment to return", [] { return GetAligmentCr(1).Sections.empty(); }},
        {"GetAligmentSup", "There are not Sup aligment to return", [] { return GetAligmentSup(1) == nullptr; }},
        {"GetAligmentTnl", "There are not tunnel aligment to return", [] { return GetAligmentTnl(1) == nullptr; }},
        {"GetAligmentStrLn", "There are not StrLn aligment to return", [] { return GetAligmentStrLn(1).nCount == 0; }},
        {"GetAligmentHzWithChainage", "There are not Hz aligment to return",
         [] { return GetAligmentHzWithChainage(1, 10).dLength == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sGetter);
        EXPECT_TRUE(c.empty());
        // The log grows across the rows, so the line is searched for, not compared whole. Two rows
        // share the Hz text; the getter name followed by the line end keeps GetAligmentHz from
        // matching the line of GetAligmentHzWithChainage.
        EXPECT_NE(Log().find(std::string("Error: 20000 ") + c.sText + " in " + c.sGetter + "\r\n"), std::string::npos);
    }
    EXPECT_TRUE(boxes->shown.empty()) << "20000 is logged only";
}

TEST_F(StoreTest, PresenceMaskAndExistAlignment) {
    for (int i = 0; i < 3; ++i) AddAligment();
    SetAligmentHz(3, TwoElements());
    // A mask holds only when every one of its bits is present, so the horizontal part alone does
    // not satisfy the pair.
    EXPECT_FALSE(ExistAlignment(atHorizontal | atVertical, 3));
    SetAligmentVt(3, TVtElements(2));
    EXPECT_TRUE(ExistAlignment(atHorizontal | atVertical, 3));
    EXPECT_EQ(GetAligmentType(3), atHorizontal | atVertical);
    EXPECT_TRUE(ExistAlignment(0, 0)) << "a mask of 0 holds for every slot, slot 0 included";
    EXPECT_TRUE(ExistAlignment(0, 2));
    // Even a mask of 0 needs an existing slot: with three alignments the indexes run from 0 to 3,
    // so 5 and -1 fail.
    EXPECT_FALSE(ExistAlignment(0, 5));
    EXPECT_FALSE(ExistAlignment(0, -1));

    // Storing an empty part still sets its bit; only InitAligments clears.
    SetAligmentStrLn(1, TStringLines{});
    EXPECT_TRUE(ExistAlignment(atStringLines, 1));
    // The presence bit and ExistStationEquations differ on purpose here: a list of size 1 sets the
    // bit but holds no equation, and size 2 is the first that does.
    SetStationEquations(2, TStaEquations(1));
    EXPECT_EQ(GetAligmentType(2), atStationEquations);
    EXPECT_FALSE(ExistStationEquations(2)) << "slot 0 only holds no equation";
    SetStationEquations(2, TStaEquations(2));
    EXPECT_TRUE(ExistStationEquations(2));
    EXPECT_FALSE(ExistStationEquations(9));

    InitAligments();
    EXPECT_EQ(GetAligmentsCount(), 0);
    EXPECT_FALSE(ExistAlignment(atHorizontal, 3));
}

TEST_F(StoreTest, GettersCopyListsButShareObjects) {
    AddAligment();
    SetAligmentHz(1, TwoElements());
    THzElements got = GetAligmentHz(1);
    got[1].dLength = 999;
    EXPECT_EQ(GetAligmentHz(1)[1].dLength, 100);

    // The edit is made three levels down, so a copy that still shared its sections, layers or
    // points with the store would show the changed name.
    TCrossSections cr;
    cr.Sections.resize(1);
    cr.Sections[0].Layers.resize(1);
    cr.Sections[0].Layers[0].Points.resize(1);
    SetAligmentCr(1, cr);
    TCrossSections crCopy = GetAligmentCr(1);
    crCopy.Sections[0].Layers[0].Points[0].sName = "changed";
    EXPECT_EQ(GetAligmentCr(1).Sections[0].Layers[0].Points[0].sName, "");

    auto sup = std::make_shared<clsSuperelevation>();
    SetAligmentSup(1, sup);
    GetAligmentSup(1)->nValue = 7;
    EXPECT_EQ(sup->nValue, 7);
    SetAligmentSup(0, sup);  // the scratch slot takes objects too
    EXPECT_EQ(GetAligmentSup(0).get(), sup.get());
    InitAligments();
    // Slots 0 and 1 both held the object, so a count of 1 requires InitAligments to clear the
    // scratch slot as well.
    EXPECT_EQ(sup.use_count(), 1) << "dropping the alignments releases the store's references";
}

TEST_F(StoreTest, IndexOutsideTheStore) {
    AddAligment();
    // Trapping operations report an unexpected error and answer empty.
    SetAligmentHz(4, TwoElements());
    EXPECT_TRUE(GetAligmentHz(4).empty());
    EXPECT_EQ(GetAligmentName(4), "");
    // One box for each of the three calls above. The assertion stops the test here if the count
    // differs, since the next lines index into the list.
    ASSERT_EQ(boxes->shown.size(), 3u);
    EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in SetAligmentHz\r\nSubscript out of range");
    EXPECT_EQ(boxes->shown[2].sText, "Unhandler Error in GetAligmentName\r\nSubscript out of range");
    EXPECT_FALSE(ExistAlignment(atHorizontal, 4));
    // GetAligmentType traps nothing.
    try {
        GetAligmentType(4);
        FAIL() << "no error raised";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, 9);
    }
}

TEST_F(StoreTest, CountAbove255Overflows) {
    // Adding the 256th alignment raises nothing; it is the count query that fails. The second
    // round shows that 255 is still answered.
    for (int i = 0; i < 256; ++i) AddAligment();
    EXPECT_THROW(GetAligmentsCount(), ErrRecord);
    InitAligments();
    for (int i = 0; i < 255; ++i) AddAligment();
    EXPECT_EQ(GetAligmentsCount(), 255);
}

TEST_F(StoreTest, StartEndOfVerticalElements) {
    AddAligment();
    TVtElements vt(4);
    vt[1].dChainage = 0;
    vt[1].dLength = 40;
    vt[2].dChainage = 40;
    vt[2].dLength = 60;
    vt[3].dChainage = 100;
    SetAligmentVt(1, vt);
    // Neither result can be -1 here, so an output left untouched is distinguishable from one that
    // was written.
    double s = -1, e = -1;
    GetStartEndAligmentVt(1, s, e);
    EXPECT_EQ(s, 0);
    // The last element starts where the second ends, 40 + 60 = 100, which closes the range.
    EXPECT_EQ(e, 100);

    SetAligmentVt(1, TVtElements(1));  // no element 1: outputs left alone, failure reported
    s = e = -1;
    GetStartEndAligmentVt(1, s, e);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(boxes->shown.size(), 1u);
}

TEST_F(StoreTest, VerticalSizeWithoutCopy) {
    AddAligment();
    // The size includes the placeholder at index 0, so a stored list of 5 answers 5, while 0 means
    // that there is no list to measure.
    EXPECT_EQ(GetAligmentVtSize(1), 0u) << "no vertical part yet";
    EXPECT_EQ(GetAligmentVtSize(2), 0u) << "no such alignment";
    EXPECT_EQ(GetAligmentVtSize(-1), 0u);
    TVtElements vt(5);
    vt[4].dChainage = 7;
    SetAligmentVt(1, std::move(vt));
    EXPECT_EQ(GetAligmentVtSize(1), 5u);
    EXPECT_EQ(GetAligmentVt(1)[4].dChainage, 7);
    EXPECT_TRUE(boxes->shown.empty()) << "a size query never reports";
}

TEST_F(StoreTest, StringlineByName) {
    AddAligment();
    TStringLine probe;
    EXPECT_FALSE(GetAligmentStrLnWithName(probe, 1, "A")) << "no stringlines stored: false, no report";
    TStringLines set;
    set.nCount = 3;
    set.Lines.resize(4);
    set.Lines[1].sName = "A";
    set.Lines[2].sName = "B";
    set.Lines[2].dOffset = 2;
    set.Lines[3].sName = "B";
    set.Lines[3].dOffset = 3;
    SetAligmentStrLn(1, set);
    ASSERT_TRUE(GetAligmentStrLnWithName(probe, 1, "B"));
    // Two lines are named B, with offsets 2 and 3; the lower index wins.
    EXPECT_EQ(probe.dOffset, 2);
    // Names are compared with case, and a miss is an ordinary false: the checks below require that
    // it leaves neither a box nor a log entry.
    EXPECT_FALSE(GetAligmentStrLnWithName(probe, 1, "b"));
    EXPECT_FALSE(GetAligmentStrLnWithName(probe, 1, ""));
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(StoreTest, ElementAtChainage) {
    AddAligment();
    SetAligmentHz(1, TwoElements());
    const struct {
        double dChainage;
        int nNumber;
    } cases[] = {{100, 2}, {120, 2}, {-5, 0}, {500, 2}, {50, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dChainage);
        const THzElement el = GetAligmentHzWithChainage(1, c.dChainage);
        EXPECT_EQ(el.nNumber, c.nNumber);
        EXPECT_EQ(el.dStartChainage, c.nNumber == 2 ? 100 : 0);
    }
}

}  // namespace
