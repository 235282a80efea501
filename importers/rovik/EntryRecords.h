#pragma once
// Reading the records of an SDR file that Rovik's readers use.
#include <cstddef>
#include <optional>
#include <string>

#include "framework/alignment/AlignmentTypes.h"
#include "platform/LineFile.h"

namespace Rovik::Detail {

// One record of a code the readers use, its fields parsed into elements
// that started at zero.
struct TSdrRecord {
    std::string sCode;
    THzElement hz;
    TVtElement vt;
    std::size_t nLine = 0;
    double eField[4] = {};  // half a unit of the last printed digit of each field
};

// The records of one file in order. Blank lines and records of other codes
// are passed over; a record of a used code whose field is not a number
// refuses the file (before any such record was read, as a file of another
// kind).
class clsSdrFile {
public:
    // Raises when the file cannot be opened.
    explicit clsSdrFile(const std::string& sPath);
    // The next record, or false at the end of the file.
    bool Next(TSdrRecord& rec);
    // Looks at the next record without taking it.
    const TSdrRecord* Peek();
    // Lines that were not blank, read so far.
    std::size_t Lines() const { return m_nLines; }
    const std::string& Path() const { return m_sPath; }

private:
    bool Read(TSdrRecord& rec);
    Platform::LineReader m_reader;
    std::string m_sPath;
    std::string m_sLine;
    std::optional<TSdrRecord> m_next;
    std::size_t m_nLines = 0;
    std::size_t m_nUsed = 0;  // records of a used code read
};

}  // namespace Rovik::Detail
