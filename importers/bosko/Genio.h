#pragma once
// GENIO string files: the FORMAT statement that fixes the columns of the
// point lines, string headers, point blocks and the angle unit. The reading
// loop is Entry::ReadBosko (Entry.h); the conversion of one string into
// stringlines is Entry::ChangeGenio2StringLines.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LineFile.h"

namespace Bosko {

// One field group of a FORMAT record, e.g. 3F12.3.
struct TGenioField {
    int32_t nRepeat = 1;    // 1..255
    std::string sType;      // one letter; only "A" is treated apart
    int32_t nWidth = 0;     // 1..255 characters
    int32_t nDecimals = 0;  // below the width; not used when reading
};

// One record of a FORMAT statement: one file line of each point block.
struct TGenioRecord {
    std::vector<TGenioField> Fields;
    int32_t nTotalWidth = 0;
};

// The FORMAT statement in force; no records until the file gives one.
struct TGenioFormat {
    std::vector<TGenioRecord> Records;
    bool Empty() const { return Records.empty(); }
};

// One string of the file. Points are kept as the values read from their
// fields (without the header's offsets), nDimension values a point, one
// point after the other; a 12-dimension string also keeps the texts of its
// horizontal and vertical point codes (dimensions 8 and 9), untrimmed.
struct TGenioLine {
    std::string sLabel;
    std::string sSubReference;
    int32_t nDimension = 0;
    double dXOffset = 0.0;
    double dYOffset = 0.0;
    std::vector<double> Values;
    std::vector<std::string> Codes;  // 12 dimensions: 2 a point

    int32_t PointCount() const {
        return nDimension > 0 ? static_cast<int32_t>(Values.size() / static_cast<std::size_t>(nDimension)) : 0;
    }
    void ClearPoints() {
        Values.clear();
        Codes.clear();
    }
    // Appends one point from its field texts (at least nDimension of them).
    void AppendPoint(const std::string_view* texts);
};

namespace Genio {

inline constexpr int32_t kMaxDimension = 16;
inline constexpr int32_t kMaxOptionPosition = 64;

// Value of a number field's text: one whole number, "." as decimal point;
// a blank text gives 0. Anything else raises 13 (Type mismatch): a value
// read in part or as 0 would move a point without a word.
double FieldValue(std::string_view sText);

// Reads the text between the parentheses of a FORMAT line into format.
// 0 read; 1 an empty text; 255 a statement that cannot be used. A refusal is
// reported (source "ReadFormat") and leaves the format in force as it was.
int32_t ReadFormat(std::string_view sText, TGenioFormat& format);

// Option positions of a comma header (1-based; slot 0 stays empty): answers
// the index of the last position. Raises 10100 for an n=value whose n is not
// a number from 1 to 64, or when the parts run past position 64.
int32_t ReadOptionFields(std::string_view sText, std::vector<std::string>& options);

// Reads a string header (the line after "080" without one leading ",") into
// line: label, sub-reference, offsets and dimension. The offsets start at 0;
// a comma header that leaves the label, sub-reference or dimension empty
// keeps the previous string's; a fixed-column header reads each field whose
// first column the text reaches, and its dimension is 0 when not given.
// 0 read; 1 incomplete; 255 refused. Failures are reported (source
// "ReadLineHeader"). nSkipDimension is set to the dimension given when it is
// usable for finding the string's end (2..16), else 0.
int32_t ReadLineHeader(std::string_view sText, TGenioLine& line, int32_t& nSkipDimension);

// Angle factor of a "017" unit (compared ignoring case): RADI and NORM 1,
// GRAD pi/200, DEGR pi/180. Any other unit shows the critical box
// "<unit> angular input format not supported!" titled "Bosko" and answers
// nothing.
std::optional<double> GetAngleFactor(std::string_view sUnit);

// Point blocks of the file read through the current format.
class PointReader {
public:
    PointReader(Platform::LineReader& reader, const TGenioFormat& format) : m_reader(reader), m_format(format) {}

    // Reads the points of a string of line.nDimension values a point into
    // line, up to its terminating point (first two values 0), the next
    // string header (kept for TakeHeader) or the end of the file. Answers the number of points, or -255 when a block
    // does not hold whole points (reported, source "ReadLine").
    int32_t ReadLine(TGenioLine& line);
    // Reads and drops the point blocks of a string that is not used, up to
    // its terminating point or the next string header. nDimension 0: the dimension is not known and
    // each block counts as one point.
    void SkipLine(int32_t nDimension);
    // The string header that ended the last ReadLine or SkipLine, if one did.
    std::optional<std::string> TakeHeader() { return std::exchange(m_sHeader, std::nullopt); }

private:
    enum class Block { Read, End, Failed };
    // The field texts of one point block (one file line per record).
    Block ReadFields(std::vector<std::string_view>& fields);
    // The values of one point: further blocks are read while the first does
    // not hold nDimension values, unless it is a terminating point.
    // bRead: the values are the string's (a number that does not read
    // refuses the file); else they are passed over as they stand.
    Block ReadDimensions(int32_t nDimension, std::vector<std::string_view>& values, bool bRead);
    int32_t ReadPoints(TGenioLine& line);
    // Of a string whose points carry their chainage (6 and 12 values): drops
    // the point just appended when it repeats the one before, raises when
    // its chainage goes back or it differs at the chainage before.
    void KeepInPlace(TGenioLine& line) const;

    Platform::LineReader& m_reader;
    const TGenioFormat& m_format;
    std::deque<std::string> m_lines;  // the lines the field texts point into (stable when it grows)
    std::size_t m_nLinesUsed = 0;
    std::optional<std::string> m_sHeader;
};

}  // namespace Genio
}  // namespace Bosko
