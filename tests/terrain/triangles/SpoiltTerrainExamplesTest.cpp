// The examples of Vexlo and Wendo, each printed number spoilt in turn, and
// the drawings cut after each line: every copy is refused, naming the line,
// or reads to the same surface (the number was not used; the cut lost
// nothing) or to nothing at all (the programs then write nothing). A copy
// read to another surface is a wrong file converted without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DxfTestUtil.h"
#include "terrain/dxf/DxfReader.h"
#include "terrain/triangles/VordaDtmReader.h"

namespace {

const std::filesystem::path kExamples = std::filesystem::path(KT_SOURCE_DIR) / "examples";

// The lines are kept without their line ends, and Joined puts the same end after each. A text
// whose last line had none gains one, which is why the reference readings go through Joined as
// well.
struct Text {
    std::vector<std::string> lines;
    std::string end = "\n";  // the file's line end

    std::string Joined(std::size_t count) const {
        std::string out;
        for (std::size_t i = 0; i < count && i < lines.size(); ++i) out += lines[i] + end;
        return out;
    }
    // Works on a copy, so the example stays whole for the next spoiling. n has to be below the
    // number of lines.
    std::string With(std::size_t n, const std::string& line) const {
        Text t = *this;
        t.lines[n] = line;
        return t.Joined(t.lines.size());
    }
};

Text Lines(const std::string& text) {
    Text t;
    // A single CR LF anywhere makes CR LF the end of all lines when the text is joined again.
    if (text.find("\r\n") != std::string::npos) t.end = "\r\n";
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t at = text.find('\n', from);
        // A last line without a line end runs to the end of the text; from then passes the size
        // and the loop stops. Empty text gives no lines.
        if (at == std::string::npos) at = text.size();
        std::string line = text.substr(from, at - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        t.lines.push_back(line);
        from = at + 1;
    }
    return t;
}

// The spoilt forms of a printed number ("4200000.000", "+00020000"): value
// marks, left out, grouped thousands, a letter for its last digit, blanks of
// its width. Forms that would not change it are left out.
std::vector<std::pair<std::string, std::string>> Spoilings(const std::string& number, bool keepSign) {
    // With keepSign, "+00020000" becomes "+********", "+-------", "+nan", "+", nine blanks,
    // "+00,020,000" and "+0002000O". Without it the first four forms lose the sign too. The blanks
    // always replace the sign, and the last two forms always keep it.
    const std::size_t sign = !number.empty() && (number[0] == '+' || number[0] == '-') ? 1 : 0;
    const std::string head = keepSign ? number.substr(0, sign) : "";
    std::vector<std::pair<std::string, std::string>> out = {
        {"stars", head + "********"},
        {"dashes", head + "-------"},
        {"nan", head + "nan"},
        {"empty", head},
        {"blanks", std::string(number.size(), ' ')},
    };
    std::size_t intEnd = sign;
    while (intEnd < number.size() && std::isdigit(static_cast<unsigned char>(number[intEnd]))) ++intEnd;
    // Shorter whole parts take no comma and would come out unchanged. In "4200000.000" intEnd is
    // 7, so commas go before the digits at 1 and 4, giving "4,200,000.000".
    if (intEnd - sign >= 4) {
        std::string grouped = number.substr(0, sign);
        for (std::size_t k = sign; k < intEnd; ++k) {
            if (k > sign && (intEnd - k) % 3 == 0) grouped += ',';
            grouped += number[k];
        }
        out.push_back({"grouped", grouped + number.substr(intEnd)});
    }
    const std::size_t last = number.find_last_of("0123456789");
    if (last != std::string::npos) {
        std::string letter = number;
        const char digit = number[last];
        // Digits with a lookalike letter get that letter, the others an x. A parser that stops at
        // the first bad character would still read a plausible number from it.
        letter[last] = digit == '0' ? 'O' : digit == '1' ? 'l' : digit == '5' ? 'S' : digit == '8' ? 'B' : 'x';
        out.push_back({"letter", letter});
    }
    return out;
}

std::string Num(double v) {
    char buffer[40];
    // Seventeen significant digits tell any two different doubles apart, so even the smallest
    // change of a coordinate changes the text.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string Point(const DXF::PointC& p) {
    std::string s = p.Layer() + " " + Num(p.x) + " " + Num(p.y) + " " + Num(p.z);
    // Attributes are part of the text, so a changed tag or value counts as another drawing.
    for (const auto& a : p.entityAttributes.items) s += " " + a.tag + "=" + a.value;
    return s + "\n";
}

// What the conversion takes of a drawing; empty when it holds nothing of the kinds read.
std::string Drawing(const DxfReader& r, std::uint32_t kinds) {
    std::string s;
    // Kinds that were not asked for stay out of the text, so their numbers cannot make a
    // difference.
    if (kinds & DTM)
        for (const DXF::DtmC& d : r.dtms) {
            s += "dtm " + d.Layer() + "\n";
            for (std::size_t v = 0; v < d.VertexCount(); ++v)
                s += Num(d.vertices[v].x) + " " + Num(d.vertices[v].y) + " " + Num(d.vertices[v].z) + "\n";
            for (std::size_t f = 0; f < d.FaceCount(); ++f)
                s += std::to_string(d.faces[f][0]) + " " + std::to_string(d.faces[f][1]) + " " +
                     std::to_string(d.faces[f][2]) + "\n";
        }
    if (kinds & POINTS)
        for (const auto& p : r.points) s += "point " + Point(p);
    if (kinds & BLOCKS)
        for (const auto& p : r.blocks) s += "insert " + Point(p);
    if (kinds & LINES)
        for (const auto& l : r.lines) s += "line " + Point(l.GetStart()) + Point(l.GetEnd());
    if (kinds & POLYLINES)
        for (const auto& pl : r.polylines) {
            s += "polyline " + pl.Layer() + "\n";
            for (const auto& v : pl.vertices) s += Point(v);
        }
    return s;
}

struct Drawn {
    bool read = false;
    std::string error;
    std::string drawing;
};

Drawn ReadDrawing(const std::string& text, std::uint32_t kinds) {
    DxfReader r;
    // The kinds are set before reading, and Drawing gets the same mask, so what is read and what
    // is compared agree.
    r.SetKindsRead(kinds);
    Drawn d;
    d.read = r.ReadText(text);
    d.error = r.ErrorText();
    d.drawing = Drawing(r, kinds);
    return d;
}

// Only values of these groups are spoilt. In a text group such as 8, the layer, a spoilt value
// would simply be another valid name.
bool IsNumericGroup(int code) {
    return (code >= 10 && code <= 99) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239);
}

struct DxfExample {
    const char* file;
    std::uint32_t kinds;
};
const DxfExample kDxfExamples[] = {
    {"vexlo/terreno.dxf", DTM},
    {"vexlo/puntos.dxf", POINTS | LINES | POLYLINES | BLOCKS},
};

}  // namespace

TEST(SpoiltTerrainExamples, EachNumberOfADrawingSpoiltIsRefusedOrChangesNothing) {
    for (const DxfExample& e : kDxfExamples) {
        const Text text = Lines(DxfTest::ReadFile(kExamples / e.file));
        const Drawn reference = ReadDrawing(text.Joined(text.lines.size()), e.kinds);
        ASSERT_TRUE(reference.read) << e.file << ": " << reference.error;
        // Against an empty reference, copies that lost everything would pass as unchanged.
        ASSERT_FALSE(reference.drawing.empty()) << e.file;
        std::size_t refused = 0, same = 0;
        // Group code lines, and value lines of groups that hold numbers.
        for (std::size_t n = 0; n < text.lines.size(); ++n) {
            const std::string& line = text.lines[n];
            const std::size_t b = line.find_first_not_of(" \t");
            // DXF lines alternate between group code and value, so counted from 0 the even lines
            // are codes and the odd ones values. The code before a value decides whether it is a
            // number; atoi skips the blanks in front of it.
            if (n % 2 == 1 && !IsNumericGroup(std::atoi(text.lines[n - 1].c_str()))) continue;
            if (b == std::string::npos) continue;
            const std::size_t e2 = line.find_last_not_of(" \t") + 1;
            // Only the part between the outer blanks is spoilt. For "  10" b is 2 and e2 is 4, so
            // the two leading blanks stay in the copy.
            for (const auto& [form, spoilt] : Spoilings(line.substr(b, e2 - b), false)) {
                const std::string where = std::string(e.file) + " line " + std::to_string(n + 1) + " " + form;
                const Drawn got = ReadDrawing(text.With(n, line.substr(0, b) + spoilt + line.substr(e2)), e.kinds);
                if (!got.read) {
                    ++refused;
                    EXPECT_NE(std::string::npos, got.error.find("line " + std::to_string(n + 1) + ":"))
                        << where << ": " << got.error;
                } else {
                    ++same;
                    EXPECT_EQ(reference.drawing, got.drawing) << where << " read to another drawing";
                }
            }
        }
        // If no copy were refused, the comparisons above could pass with numbers that the reader
        // never looks at.
        EXPECT_GT(refused, 0u) << e.file;
        // The counts go into the test's report, where a shift from refused to unchanged can be
        // seen although the test passes.
        RecordProperty(std::string(e.file) + " refused", static_cast<int>(refused));
        RecordProperty(std::string(e.file) + " unchanged", static_cast<int>(same));
    }
}

TEST(SpoiltTerrainExamples, ADrawingCutAfterAnyLineIsRefusedOrLosesNothing) {
    for (const DxfExample& e : kDxfExamples) {
        const Text text = Lines(DxfTest::ReadFile(kExamples / e.file));
        const Drawn reference = ReadDrawing(text.Joined(text.lines.size()), e.kinds);
        ASSERT_TRUE(reference.read) << e.file << ": " << reference.error;
        // Starts at 1 and stops before the full count, so neither the empty text nor the whole
        // drawing is taken as a cut.
        for (std::size_t n = 1; n < text.lines.size(); ++n) {
            // After line n with its line end, and in the middle of the next line.
            std::vector<std::pair<std::string, std::size_t>> cuts = {{text.Joined(n), n}};
            const std::string& next = text.lines[n];
            // Half a number can be a number itself: "100.5" is cut to "10". The reader therefore
            // cannot rely on the value looking wrong. The started line counts as the last one,
            // hence n + 1; a line of one character has no middle.
            if (next.size() >= 2) cuts.push_back({text.Joined(n) + next.substr(0, next.size() / 2), n + 1});
            for (const auto& [cut, last] : cuts) {
                const std::string where = std::string(e.file) + " cut after " + std::to_string(cut.size()) + " bytes";
                const Drawn got = ReadDrawing(cut, e.kinds);
                if (!got.read) {
                    // The message has to name the line where the text ends, so the user sees that
                    // the file was cut short.
                    EXPECT_NE(std::string::npos, got.error.find("line " + std::to_string(last) + ", the last line"))
                        << where << ": " << got.error;
                } else if (!got.drawing.empty()) {
                    EXPECT_EQ(reference.drawing, got.drawing) << where << " read to part of the drawing";
                }
            }
        }
    }
}

TEST(SpoiltTerrainExamples, EachNumberOfAVordaFileSpoiltIsRefusedOrChangesNothing) {
    ScratchFolder dir;
    // Writes the content to the same scratch file each time, reads it with a new reader and
    // returns the surface as text. The error line and text come back through the references, which
    // each call overwrites.
    auto read = [&](const std::string& content, std::size_t& errorLine, std::string& error) {
        const std::filesystem::path p = dir / "spoilt.vorda";
        DxfTest::WriteFile(p, content);
        VordaDtmReader r;
        const bool ok = r.Read(p);
        errorLine = r.ErrorLine();
        error = r.ErrorText();
        std::string s = r.SurfaceName() + "\n";
        for (std::size_t v = 0; v < r.VertexCount(); ++v)
            s += Num(r.Vertex(v).x) + " " + Num(r.Vertex(v).y) + " " + Num(r.Vertex(v).z) + "\n";
        for (std::size_t t = 0; t < r.TriangleCount(); ++t)
            s += std::to_string(r.Triangle(t)[0]) + " " + std::to_string(r.Triangle(t)[1]) + " " +
                 std::to_string(r.Triangle(t)[2]) + "\n";
        // A successful reading holds at least the line end after the surface name, so an empty
        // string can only mean a refusal.
        return ok ? s : std::string();
    };
    const Text text = Lines(DxfTest::ReadFile(kExamples / "wendo/terreno.vorda"));
    std::size_t errorLine = 0;
    std::string error;
    const std::string reference = read(text.Joined(text.lines.size()), errorLine, error);
    ASSERT_FALSE(reference.empty()) << error;
    std::size_t refused = 0;
    for (std::size_t n = 0; n < text.lines.size(); ++n) {
        const std::string& line = text.lines[n];
        // Words: two digits of index, four characters, then the printed number
        // (its sign first) up to the next blank; the header's name is no number.
        for (std::size_t at = 0; at < line.size();) {
            // The last word of a line has no blank after it; find then gives npos and min turns
            // that into the line's length.
            const std::size_t wordEnd = std::min(line.find(' ', at), line.size());
            const std::size_t from = at + 6;
            // Words of six characters or fewer hold no number and are passed over, as is the empty
            // word between two blanks. Words with index 41 are left alone because their content is
            // text.
            if (from < wordEnd && line.compare(at, 2, "41") != 0) {
                const std::string number = line.substr(from, wordEnd - from);
                // The sign stays in the forms that replace the digits, so it is the digits that
                // the reader has to refuse, not a missing sign.
                for (const auto& [form, spoilt] : Spoilings(number, true)) {
                    const std::string where = "line " + std::to_string(n + 1) + " word " + line.substr(at, 2) + " " +
                                              form + " '" + spoilt + "'";
                    const std::string got =
                        read(text.With(n, line.substr(0, from) + spoilt + line.substr(wordEnd)), errorLine, error);
                    if (got.empty()) {
                        ++refused;
                        // The reader counts lines from 1, n from 0.
                        EXPECT_EQ(n + 1, errorLine) << where << ": " << error;
                    } else {
                        EXPECT_EQ(reference, got) << where << " read to another surface";
                    }
                }
            }
            at = wordEnd + 1;
        }
    }
    EXPECT_GT(refused, 0u);
}
