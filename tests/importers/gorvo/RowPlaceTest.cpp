// Where lines stand in a GDX file: blank lines anywhere, a line written
// twice, rows outside their blocks, rows at the point or station of the row
// before.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GorvoTestEnv.h"
#include "importers/gorvo/Entry.h"

namespace {

namespace Entry = Gorvo::Entry;

// The examples with the vertical rule each is written for.
struct TExample {
    const char* name;
    int16_t nRule;
} const kExamples[] = {{"line1.gdx", 2}, {"line1_v9.gdx", 1}};

class GdxLines : public GorvoTest {
protected:
    // Lines of a file without their line ends.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }
    static std::string Text(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l + "\r\n";
        return s;
    }

    // What both imports of the file read, every value written out; "refused"
    // when either answers false.
    std::string Read(const std::string& path, int16_t nRule) const {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        TVtElements vt;
        if (!Entry::ImportHzAligment(hz, staEq, sName, path, 1) || !Entry::ImportVtAligment(vt, path, nRule))
            return "refused";
        std::string s;
        char buf[256];
        for (std::size_t i = 1; i < hz.size(); ++i) {
            const THzElement& e = hz[i];
            std::snprintf(buf, sizeof buf, "H%d %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", e.nNumber,
                          e.dStartChainage, e.dStartX, e.dStartY, e.dStartAzimuth, e.dRadius, e.dA, e.dLength);
            s += buf;
        }
        for (std::size_t i = 1; i < vt.size(); ++i) {
            const TVtElement& e = vt[i];
            std::snprintf(buf, sizeof buf, "V%d %.17g %.17g %.17g %.17g %.17g %.17g\n", e.nNumber, e.dChainage,
                          e.dHeight, e.dGrade, e.dGrade2, e.dRadius, e.dLength);
            s += buf;
        }
        return s;
    }
};

// A blank line in the header, the axis or the blocks is a page line: the
// file reads as without it (one after the axis line once ended the program).
TEST_F(GdxLines, ABlankLineAfterAnyLineReadsAsWithoutIt) {
    for (const TExample& ex : kExamples) {
        const std::string expected = Read(Example(ex.name), ex.nRule);
        ASSERT_NE(expected, "refused");
        const std::vector<std::string> lines = Lines(ReadBytes(Example(ex.name)));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            for (const std::string blank : {"", " \t "}) {
                SCOPED_TRACE(std::string(ex.name) + " after line " + std::to_string(k + 1) + " [" + blank + "]");
                std::vector<std::string> v = lines;
                v.insert(v.begin() + static_cast<std::ptrdiff_t>(k) + 1, blank);
                EXPECT_EQ(Read(Write("b.gdx", Text(v)), ex.nRule), expected);
            }
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Keywords, header and axis lines written twice change nothing; a row that
// repeats the row before in every field is passed over with a log line.
TEST_F(GdxLines, ALineWrittenTwiceReadsAsTheExample) {
    for (const TExample& ex : kExamples) {
        const std::string expected = Read(Example(ex.name), ex.nRule);
        const std::vector<std::string> lines = Lines(ReadBytes(Example(ex.name)));
        for (std::size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(std::string(ex.name) + " line " + std::to_string(k + 1) + " twice");
            std::vector<std::string> v = lines;
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(k) + 1, lines[k]);
            EXPECT_EQ(Read(Write("twice.gdx", Text(v)), ex.nRule), expected);
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_NE(Log().find("twice.gdx: 1 line passed over (a row written twice): 11"), std::string::npos) << Log();
}

// What the reader does not read may hold anything: titles before the header,
// header and axis lines it does not know, fields after a row's last read
// one, a grade row's radius; line ends and trailing blanks change nothing.
TEST_F(GdxLines, WhatTheReaderDoesNotReadMayHoldAnything) {
    const std::vector<std::string> lines = Lines(ReadBytes(Example("line1.gdx")));
    const std::string expected = Read(Example("line1.gdx"), 2);
    auto varied = [&](auto change) {
        std::vector<std::string> v = lines;
        change(v);
        return v;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* eol;
    } cases[] = {
        {"LF line ends", lines, "\n"},
        {"trailing blanks", varied([](auto& v) { for (auto& l : v) l += "  "; }), "\r\n"},
        {"titles before the header", varied([](auto& v) { v.insert(v.begin(), {"Line 1 export", "0 1 2 3"}); }),
         "\r\n"},
        {"header and axis lines not read",
         varied([](auto& v) {
             v.insert(v.begin() + 6, "TYPE 4 RAIL");
             v.insert(v.begin() + 2, "CREATED 17/12/2026 10:31");
         }),
         "\r\n"},
        {"text after each row's last read field",
         varied([](auto& v) {
             for (std::size_t k = 9; k < 14; ++k) v[k] += ";element " + std::to_string(k);
             for (std::size_t k = 16; k < 20; ++k) v[k] += ";vertex";
         }),
         "\r\n"},
        {"a grade row's radius field", varied([](auto& v) { v[16] = "0;1000.000;100.000;-"; }), "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (const auto& l : c.lines) text += l + c.eol;
        EXPECT_EQ(Read(Write("free.gdx", text), 2), expected);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A row above its block's keyword or below its end line would be a piece of
// the design passed over: the file is refused by both imports. A note that
// starts with a word is still passed over.
TEST_F(GdxLines, ARowOutsideItsBlockRefusesTheFile) {
    const std::vector<std::string> lines = Lines(ReadBytes(Example("line1.gdx")));
    ASSERT_EQ(lines[8], "HORIZONTAL_ALIGNMENT");
    ASSERT_EQ(lines[15], "VERTICAL_ALIGNMENT");
    auto swapped = [&](std::size_t k) {
        std::vector<std::string> v = lines;
        std::swap(v[k], v[k + 1]);
        return v;
    };
    auto inserted = [&](std::size_t k, const std::string& line) {
        std::vector<std::string> v = lines;
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(k), line);
        return v;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::size_t nLine;
    } cases[] = {
        {"a plan row above HORIZONTAL_ALIGNMENT", swapped(8), 9},
        {"a plan row below END HORIZONTAL_ALIGNMENT", swapped(13), 15},
        {"a profile row above VERTICAL_ALIGNMENT", swapped(15), 16},
        {"a profile row below END VERTICAL_ALIGNMENT", swapped(19), 21},
        {"a row with its type left out between the blocks", inserted(15, ";1490.000;103.400;0"), 16},
        {"a row of value marks before the first block", inserted(8, "*******;1;2;3"), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        EXPECT_EQ(Read(Write("out.gdx", Text(c.lines)), 2), "refused");
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();  // the plan import stops the reading
        EXPECT_NE(boxes->shown[0].sText.find("Line " + std::to_string(c.nLine) +
                                             ": a row outside the HORIZONTAL_ALIGNMENT and VERTICAL_ALIGNMENT blocks."),
                  std::string::npos)
            << Boxes();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, (dir / "out.gdx").string(), 2));
    }
    boxes->shown.clear();
    const std::string expected = Read(Example("line1.gdx"), 2);
    for (const std::string note : {"COMMENT;490 m", "Horizontal 5 elements", "END_STATION 1490.000"}) {
        SCOPED_TRACE(note);
        EXPECT_EQ(Read(Write("note.gdx", Text(inserted(8, note))), 2), expected);
        EXPECT_EQ(Read(Write("note.gdx", Text(inserted(21, note))), 2), expected);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A row at the start point (plan) or the station (profile) of the row before
// that differs from it is a second reading of one element or an element of
// no length: the file is refused, whichever field differs.
TEST_F(GdxLines, ARowAtThePlaceOfTheRowBeforeThatDiffersRefusesTheFile) {
    struct Case {
        const char* name;
        std::vector<std::string> hz, vt;
        bool bPlan;
        const char* report;
    } cases[] = {
        {"a plan row of another length",
         {"1,0,0,100,100,0,0", "1,0,0,100,120,0,0"},
         {},
         true,
         "Line 9: the row starts at the point of the row before and differs from it."},
        {"a plan row of another kind",
         {"1,0,0,100,100,0,0", "3,0,0,100,100,500,0"},
         {},
         true,
         "Line 9: the row starts at the point of the row before and differs from it."},
        {"a profile row of another height", {}, {"0,0,10,0", "0,0,11,0", "0,50,12,0"}, false, "two vertices"},
        {"a profile row with a curve", {}, {"0,0,10,0", "2,0,10,4000", "0,50,12,0"}, false, "two vertices"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const std::string path = Gdx(c.hz, c.vt);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        TVtElements vt;
        EXPECT_FALSE(c.bPlan ? Entry::ImportHzAligment(hz, staEq, sName, path, 1)
                             : Entry::ImportVtAligment(vt, path, 1));
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find(c.report), std::string::npos) << Boxes();
    }
}

// Plan rows swapped: a row lies farther from the row before than that row's
// length, so they cannot follow each other; the file is refused.
TEST_F(GdxLines, PlanRowsOutOfOrderRefuseTheFile) {
    const std::vector<std::string> lines = Lines(ReadBytes(Example("line1.gdx")));
    for (std::size_t k = 9; k < 13; ++k) {
        SCOPED_TRACE("rows on lines " + std::to_string(k + 1) + " and " + std::to_string(k + 2) + " swapped");
        boxes->shown.clear();
        std::vector<std::string> v = lines;
        std::swap(v[k], v[k + 1]);
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("swap.gdx", Text(v)), 1));
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_NE(boxes->shown[0].sText.find("from the point before, farther than the"), std::string::npos)
            << Boxes();
    }
}

}  // namespace
