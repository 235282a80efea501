#pragma once
// Cavik's importer: REB data records. Plan elements come from records of
// kind "040" (files *.040, *.d40), gradient points from records of kind
// "021" (*.021, *.d21). A file may hold several axes one after the other;
// the centre-line choice (EntryCavik.h) picks one before either reader reads.
//
// Record lines are fixed columns: 1-3 kind, 4-5 axis, 6-15 station, then the
// kind's own fields. A record whose station field holds a "." is written with
// decimal points; otherwise every field is an integer of the value times a
// fixed power of ten. The coding is decided record by record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/ErrRecord.h"
#include "platform/LineFile.h"

namespace Cavik {

// What the centre-line choice answers: no choice (the file holds fewer than
// two axes: everything is read), or one axis, the blank axis included.
struct TAxisChoice {
    bool bChosen = false;
    std::string sAxis;
};

namespace Entry {

// ---- the importer procedures ------------------------------------------------

// Plan of one axis from a plan-record file; sName becomes the file title,
// staEq is left as passed (REB plan records carry no station equations).
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Gradient of one axis from a gradient-record file, as vertical elements.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// REB lengths are metres: 3, whatever the file.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- record lines -------------------------------------------------------------

// Axis of a line: "" for a line of six characters or fewer, else columns 4-5
// without surrounding blanks. The one definition every step uses.
std::string GetAxisName(std::string_view sLine);
// Record kind of a line (columns 1-3); "D40" and "D21" read as "040" and "021".
std::string_view RecordKind(std::string_view sLine);
// The station field (columns 6-15) holds a "." : the record is in decimal form.
bool IsDecimalRecord(std::string_view sLine);
// What a line of a record file is to a reader of records of kind sKind
// ("040" or "021"), asked of every line before a field of it is read: a page
// line (blank, a rule, a caption, a page count), a record of another kind,
// one of sKind, or an end-of-axis "000" record. A line that starts as a
// record does but whose code (columns 1-3) is no record code is a spoilt
// record: it raises 13 naming line nLine and its code, never passed over.
// A record of sKind whose axis field holds anything but letters, digits
// and blanks raises the same way, naming its axis.
enum class ERecordLine { Page, Other, Record, End };
// Before the file has shown a record (bShown false) such a line says the
// file is of another kind: not a valid file (10011), the line in the log.
ERecordLine RecordLineOf(std::string_view sLine, std::string_view sKind, std::size_t nLine, bool bShown);

// Columns nFirst..nFirst+nWidth-1 (nWidth 0: to the end of the line) read as
// one number, blanks anywhere in them passed over, "." the decimal point; a
// blank field gives 0. Divided by dFactor when the record is integer-coded.
// Anything else ("5,000.000", "12x") is no number: RequireRecordNumber
// refuses it first.
double RecordNumber(std::string_view sLine, std::size_t nFirst, std::size_t nWidth, double dFactor);
// Half a unit of the last digit of that field as RecordNumber takes it.
double RecordRounding(std::string_view sLine, std::size_t nFirst, std::size_t nWidth, double dFactor);
// A record field (as RecordNumber takes it) that is not one whole number
// raises 13 naming the line and sName: a record's field that does not read
// refuses the file rather than becoming 0 or a part of itself. A blank field
// is a value left out and refuses the file the same way, but where the
// format gives a blank field the value 0 (EBlank::Zero).
enum class EBlank { Refused, Zero };
void RequireRecordNumber(std::string_view sLine, std::size_t nFirst, std::size_t nWidth, std::size_t nLine,
                         std::string_view sName, EBlank eBlank = EBlank::Refused);

// ---- axes ---------------------------------------------------------------------

struct TAxisInfo {
    std::string sName;
    double dStart = 0.0;
    double dEnd = 0.0;
};
// Entries 1..nCount; entry 0 stays empty.
struct TAxisList {
    int32_t nCount = 0;
    std::vector<TAxisInfo> Entries{TAxisInfo{}};
};

// Lists the axes of the records of kind sKind from where the file stands, in
// one pass: a new entry whenever a record's axis differs from the record
// before (the first record always starts one, a blank axis too). An axis
// whose records start again after another axis's refuses the file (raised
// 9999 naming the line and the axis): read as one axis it would lose them. Stations are the first and last record's
// station text, read with "," as "." and divided by 1000 when it has no ".".
// Puts the file back where it stood and answers the count; after an error it
// logs it (source "SearchAllAligmentInFile"), copies it to pErr when given
// and answers -1.
int32_t SearchAllAligmentInFile(Platform::LineReader& nFile, std::string_view sKind, TAxisList& list,
                                ErrRecord* pErr = nullptr);
// Moves the file to the first record of kind sKind whose axis is sAxis, from
// where it stands; the next line read is that record. False (the file at its
// end) when no such record comes.
bool PositionAtAxis(Platform::LineReader& nFile, std::string_view sKind, const std::string& sAxis);

// ---- plan records (kind 040) --------------------------------------------------

// Reads the plan records from where nFile stands into hz (slot 0 kept, from
// slot 1). With an axis chosen the file is first moved to that axis and the
// reading stops at the first record of another axis; without, it reads every
// axis. A full-length "000" record or the end of the file ends the reading.
// Failures are reported (source "ReadHz") and answered false; a file without
// a single plan record to read is not a valid file (10011).
// sPath names the file in the log of the lines passed over.
bool ReadHz(Platform::LineReader& nFile, const TAxisChoice& axis, THzElements& hz, const std::string& sPath = {});

// ---- gradient records (kind 021) ----------------------------------------------

// One gradient point: station, height, curve radius (a magnitude; 0 no
// curve), curve kind (0 or 1 parabola, 3 circle), grade to the next point.
struct TVtPoint {
    double dChainage = 0.0;
    double dHeight = 0.0;
    double dRadius = 0.0;
    uint8_t nKind = 0;
    double dGrade = 0.0;
    // Half a unit of the last printed digit of the station, height and radius.
    double eChainage = 0.0, eHeight = 0.0, eRadius = 0.0;
};
using TVtPoints = std::vector<TVtPoint>;  // 1-based

// Reads the points of the chosen axis of sPath (opened here). Answers the
// number of points, -2 after a refused curve kind, -1 after any other error;
// errors are logged (source "ReadVtFromFile") and, when pErr is given,
// copied there.
int32_t ReadVtFromFile(const std::string& sPath, const TAxisChoice& axis, TVtPoints& points, ErrRecord* pErr = nullptr);
// Builds the vertical elements (grade lines, parabolic or circular curves
// and a closing point) from the points. False after an error (the elements
// appended so far stay).
bool ReadVt(TVtPoints& points, TVtElements& vt);

}  // namespace Entry
}  // namespace Cavik
