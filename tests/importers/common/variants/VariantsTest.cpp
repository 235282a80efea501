// Good files varied as their format allows read as before: line ends of
// LF, CR LF or CR, blanks after every line, and per format what it leaves
// free (words and cells it does not read holding text, a label in a station
// line's unread first word, titles and captions it ignores, a repeat it
// drops, empty cells of an element with no length). Each variant must give
// the same LandXML as the good file; a refusal is a good file refused, other
// output a file read wrong. Every reader of every converter, over its
// example files and one printed design per reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/importers/common/tables/Converted.h"
#include "tests/importers/common/variants/VariantsOpen.h"

namespace {

using namespace ReaderInputs;

using TVary = std::function<std::string(const std::string&)>;

struct TVariant {
    const char* sName;
    // The varied file, or "" where the file has nothing to vary.
    TVary vary;
    // The file it must read as: the good file itself where null.
    TVary base = nullptr;
};

// ---- helpers for the variants

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> w;
    std::size_t i = 0;
    while (true) {
        i = s.find_first_not_of(' ', i);
        if (i == std::string::npos) break;
        const std::size_t e = std::min(s.find(' ', i), s.size());
        w.push_back(s.substr(i, e - i));
        i = e;
    }
    return w;
}

std::vector<std::string> Cells(const std::string& s) {
    std::vector<std::string> c;
    std::size_t i = 0;
    while (true) {
        const std::size_t e = s.find('\t', i);
        c.push_back(s.substr(i, e == std::string::npos ? std::string::npos : e - i));
        if (e == std::string::npos) break;
        i = e + 1;
    }
    return c;
}
std::string JoinCells(const std::vector<std::string>& c) {
    std::string s;
    for (std::size_t k = 0; k < c.size(); ++k) s += (k ? "\t" : "") + c[k];
    return s;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Every line changed by f (its break kept); "" when f changed none.
std::string EachLine(const std::string& sText, const std::function<std::string(const std::string&)>& f) {
    TLines l = SplitLines(sText);
    bool bAny = false;
    for (std::string& t : l.text) {
        std::string c = f(t);
        bAny = bAny || c != t;
        t = std::move(c);
    }
    return bAny ? l.Joined() : "";
}

// The breaks of the file, all made b.
std::string WithBreaks(const std::string& sText, const std::string& b) {
    TLines l = SplitLines(sText);
    for (std::string& s : l.breaks)
        if (!s.empty()) s = b;
    return l.Joined();
}

// A line put in before line n (0-based) with the file's own break.
std::string Inserted(const std::string& sText, std::size_t n, const std::string& sLine) {
    TLines l = SplitLines(sText);
    if (n > l.text.size()) return "";
    const std::string b = l.breaks.empty() || l.breaks[0].empty() ? "\n" : l.breaks[0];
    l.text.insert(l.text.begin() + static_cast<std::ptrdiff_t>(n), sLine);
    l.breaks.insert(l.breaks.begin() + static_cast<std::ptrdiff_t>(n), b);
    return l.Joined();
}
// Before the first line for which f answers true.
std::string InsertedBefore(const std::string& sText, const std::function<bool(const std::string&)>& f,
                           const std::string& sLine) {
    const TLines l = SplitLines(sText);
    for (std::size_t n = 0; n < l.text.size(); ++n)
        if (f(l.text[n])) return Inserted(sText, n, sLine);
    return "";
}

// ---- the variants of every file

const std::vector<TVariant>& Common() {
    static const std::vector<TVariant> v = {
        {"LF line ends", [](const std::string& s) { return WithBreaks(s, "\n"); }},
        {"CR LF line ends", [](const std::string& s) { return WithBreaks(s, "\r\n"); }},
        {"CR line ends", [](const std::string& s) { return WithBreaks(s, "\r"); }},
        {"trailing blanks on every line",
         [](const std::string& s) { return EachLine(s, [](const std::string& t) { return t + "   "; }); }},
    };
    return v;
}

// ---- the variants a format allows, by converter and file

struct TFormatVariant {
    const char* sConverter;
    const char* sFile;
    TVariant variant;
};

// Hulda GRD: the line after "*" gives the station in its second word.
std::string GrdStationLines(const std::string& sText, const std::function<std::string(const std::string&)>& f) {
    TLines l = SplitLines(sText);
    for (std::size_t n = 1; n < l.text.size(); ++n)
        if (l.text[n - 1] == "*") l.text[n] = f(l.text[n]);
    return l.Joined();
}
// Hulda's horizontal report: the rows of an arc without transitions.
std::string HuldaArcRows(const std::string& sText, const std::string& sA, const std::string& sL) {
    return EachLine(sText, [&](const std::string& t) {
        std::vector<std::string> c = Cells(t);
        if (c.size() < 17 || c[7].empty() || !c[0].empty() || !c[15].empty()) return t;
        c[0] = sA;
        c[1] = sL;
        c[15] = sA;
        c[16] = sL;
        return JoinCells(c);
    });
}

const std::vector<TFormatVariant>& FormatVariants() {
    using S = const std::string&;
    static const std::vector<TFormatVariant> v = {
        // The station line's first word is not read: a label.
        {"hulda",
         "hulda/road1.grd",
         {"a label in the station line's first word",
          [](S s) { return GrdStationLines(s, [](S t) { return "P" + t; }); }}},
        // Only a point line's first two words are read.
        {"hulda",
         "hulda/road1.grd",
         {"a code after a point's offset and height",
          [](S s) {
              return EachLine(s, [](S t) {
                  const auto w = Words(t);
                  return w.size() == 2 && IsNumber(w[0]) && IsNumber(w[1]) && t.find('.') < t.find(' ') ? t + " E1" : t;
              });
          }}},
        // A vertex with no curve: its curve starts and ends at the vertex and
        // its radius cell stays empty.
        {"hulda",
         "hulda/road1_vt.txt",
         {"a last vertex with its curve cells filled but no radius",
          [](S s) {
              return EachLine(s, [](S t) {
                  return t == "756.000\t103.140\t\t\t\t\t"
                             ? std::string("756.000\t103.140\t\tcircle\t756.000\t756.000\t0.000")
                             : t;
              });
          }}},
        // An arc without transitions: A cells empty or 0, L cells 0.
        {"hulda",
         "printed/road_hz.txt",
         {"an arc without transitions, A cells empty and L cells 0.000",
          [](S s) { return HuldaArcRows(s, "", "0.000"); }}},
        {"hulda",
         "printed/road_hz.txt",
         {"an arc without transitions, A and L cells 0.000", [](S s) { return HuldaArcRows(s, "0.000", "0.000"); }}},
        // NYL: a line of fewer than three words is ignored.
        {"mavro", "mavro/track.nyl", {"a title of one word", [](S s) { return Inserted(s, 0, "PROFILE"); }}},
        {"mavro", "mavro/track.nyl", {"a title of two words", [](S s) { return Inserted(s, 0, "TRACK 1"); }}},
        // TIT: lines before a record's first line that do not start with "10" are skipped.
        {"mavro",
         "mavro/track.tit",
         {"a title line before the first record",
          [](S s) {
              return InsertedBefore(
                  s, [](S t) { return t.starts_with("10"); }, "1  TRACK 1 PLAN");
          }}},
        // VER: word 4 is not read.
        {"nuvel",
         "nuvel/tunel.ver",
         {"text in the unread fourth word",
          [](S s) {
              return EachLine(s, [](S t) {
                  const auto w = Words(t);
                  return w.size() == 4 && w[3] == "0" ? t.substr(0, t.rfind(' ')) + " PV" : t;
              });
          }}},
        {"nuvel",
         "printed/a.ver",
         {"text in the unread fourth word",
          [](S s) {
              return EachLine(s, [](S t) {
                  const auto w = Words(t);
                  return w.size() == 4 && IsNumber(w[0]) ? t.substr(0, t.rfind(' ')) + " PV" : t;
              });
          }}},
    };
    return v;
}

std::vector<TVariant> VariantsOf(const TInput& in) {
    std::vector<TVariant> all = Common();
    for (const TFormatVariant& f : FormatVariants())
        if (f.sConverter == std::string(in.sConverter) && f.sFile == std::string(in.sFile)) all.push_back(f.variant);
    return all;
}

using TOpenKey = std::tuple<std::string, std::string, std::string, int, std::string>;

const std::map<TOpenKey, const TVariantOpen*>& Open() {
    static const std::map<TOpenKey, const TVariantOpen*> all = [] {
        std::map<TOpenKey, const TVariantOpen*> m;
        for (const TVariantOpen& o : kVariantsOpen) m[{o.sConverter, o.sSlot, o.sFile, o.nFilter, o.sVariant}] = &o;
        return m;
    }();
    return all;
}

bool Listing() { return std::getenv("KT_TABLES_LIST") != nullptr; }

class Variants : public ConvertedTest, public ::testing::WithParamInterface<TInput> {};

TEST_P(Variants, AVariantTheFormatAllowsReadsAsTheGoodFile) {
    const TInput& in = GetParam();
    const std::string sClean = TextOf(in);
    ASSERT_FALSE(sClean.empty()) << in.sFile;
    std::unique_ptr<IImporter> importer = in.def().makeImporter();
    const std::string sWhere = Where(in);
    ReadBefore(*importer, in);
    const std::string sWant = Outcome(*importer, in, sClean).sOut;
    ASSERT_FALSE(sWant.empty()) << sWhere << ": the good file is refused: " << Boxes();

    std::set<std::string> seen;
    int nOpen = 0;
    for (const TVariant& v : VariantsOf(in)) {
        const std::string sVaried = v.vary(sClean);
        ASSERT_FALSE(sVaried.empty()) << sWhere << ": the file has nothing to vary as '" << v.sName << "'";
        if (sVaried == sClean) continue;  // its line ends already
        const auto it = Open().find({in.sConverter, SlotName(in.eSlot), in.sFile, in.nFilter, v.sName});
        const TVariantOpen* open = it != Open().end() ? it->second : nullptr;
        if (open) seen.insert(v.sName);
        const std::string sBase = v.base ? Outcome(*importer, in, v.base(sClean)).sOut : sWant;
        const bool bChild = open && std::string(open->sWhy).starts_with("crash");
        const TOutcome got = Outcome(*importer, in, sVaried, bChild);
        const bool bSound = !got.bRaised && !got.bCrashed && got.sOut == sBase && !sBase.empty();
        const std::string sCase = sWhere + ", " + v.sName;
        if (!bSound && Listing())
            std::cout << "    {\"" << in.sConverter << "\", \"" << SlotName(in.eSlot) << "\", \"" << in.sFile << "\", "
                      << in.nFilter << ", \"" << v.sName << "\", \""
                      << (got.sOut.empty() && !got.bCrashed && !got.bRaised ? "refused: " + Escaped(Boxes())
                                                                            : Judged(got))
                      << "\"},\n";
        if (open) {
            ++nOpen;
            if (bSound)
                ADD_FAILURE() << sCase << ": listed in kVariantsOpen (" << open->sWhy
                              << ") but now reads as the good file: take it off the list";
            continue;
        }
        if (got.bCrashed)
            ADD_FAILURE() << sCase << ": ended the process";
        else if (got.bRaised)
            ADD_FAILURE() << sCase << ": raised past the reader's Entry procedure";
        else if (sBase.empty())
            ADD_FAILURE() << sCase << ": the file it must read as is refused";
        else if (got.sOut.empty())
            ADD_FAILURE() << sCase << ": refused: " << Boxes();
        else if (!bSound)
            ADD_FAILURE() << sCase << ": converted to other output; " << FirstDifference(sBase, got.sOut);
    }
    for (const TVariantOpen& o : kVariantsOpen)
        if (o.sConverter == std::string(in.sConverter) && o.sSlot == std::string(SlotName(in.eSlot)) &&
            o.sFile == std::string(in.sFile) && o.nFilter == in.nFilter && !seen.count(o.sVariant))
            ADD_FAILURE() << sWhere << ": '" << o.sVariant << "' is listed in kVariantsOpen but is no variant of it";
    std::cout << "[ VARIANTS ] " << sWhere << ": " << VariantsOf(in).size() << " variants";
    if (nOpen > 0) std::cout << ", " << nOpen << " skipped as still open (kVariantsOpen)";
    std::cout << "\n";
}

std::string TestName(const ::testing::TestParamInfo<TInput>& info) { return InputName(info.param); }

INSTANTIATE_TEST_SUITE_P(Readers, Variants, ::testing::ValuesIn(Inputs()), TestName);

// Every format variant names a file of the inputs.
TEST(FormatVariants, NameFilesOfTheInputs) {
    for (const TFormatVariant& f : FormatVariants()) {
        bool bFound = false;
        for (const TInput& in : Inputs())
            bFound = bFound || (f.sConverter == std::string(in.sConverter) && f.sFile == std::string(in.sFile));
        EXPECT_TRUE(bFound) << f.sConverter << " " << f.sFile << ": " << f.variant.sName;
    }
}

TEST(FormatVariants, KeepTheBreaksOfTheFile) {
    EXPECT_EQ(WithBreaks("a\r\nb\rc\nd", "\n"), "a\nb\nc\nd");
    EXPECT_EQ(WithBreaks("a\nb\n", "\r"), "a\rb\r");
    EXPECT_EQ(Inserted("a\r\nb\r\n", 1, "x"), "a\r\nx\r\nb\r\n");
    EXPECT_EQ(EachLine("a\r\n\r\nb", [](const std::string& t) { return t + " "; }), "a \r\n \r\nb ");
}

}  // namespace
