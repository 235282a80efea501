#include "importers/rovik/EntryRecords.h"

#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/TextRows.h"
#include "importers/rovik/Entry.h"

namespace Rovik {

namespace {

std::string_view FieldText(std::string_view sLine, int k) {
    return TextRows::Columns(sLine, 5 + 16 * static_cast<std::size_t>(k), 16);
}

// How many fields a record of a used code holds.
int FieldCount(const std::string& c) { return c == "29" ? 4 : c == "36" ? 3 : 2; }

// Fields 1 to n (16 characters each from column 5) as numbers; false when one
// of them is not one whole number ("1,000.000" is not 1).
bool Fields(std::string_view sLine, int n, double (&f)[4]) {
    for (int k = 0; k < n; ++k)
        if (!TextRows::WholeFieldNumber(FieldText(sLine, k), f[k])) return false;
    return true;
}

// Every record starts with its two-digit code.
bool IsRecordCode(std::string_view sCode) {
    return sCode.size() == 2 && sCode[0] >= '0' && sCode[0] <= '9' && sCode[1] >= '0' && sCode[1] <= '9';
}

}  // namespace

bool Entry::ParseAlignmentRecord(const std::string& sLine, THzElement& hz, TVtElement& vt, std::string& sCode) {
    sCode = sLine.substr(0, 2);
    double f[4] = {0, 0, 0, 0};
    if (sCode == "29") {
        if (!Fields(sLine, 4, f)) return false;
        hz.dStartChainage = f[0];
        hz.dStartAzimuth = f[1] * GM::kGonToRad;
        hz.dStartX = f[2];
        hz.dStartY = f[3];
    } else if (sCode == "31") {
        if (!Fields(sLine, 2, f)) return false;
        hz.dStartAzimuth = f[0] * GM::kGonToRad;
        hz.dLength = f[1];
    } else if (sCode == "32" || sCode == "33") {
        if (!Fields(sLine, 2, f)) return false;
        hz.dLength = f[0];
        hz.dRadius = f[1];
    } else if (sCode == "34" || sCode == "37") {
        if (!Fields(sLine, 2, f)) return false;
        vt.dChainage = f[0];
        vt.dHeight = f[1];
    } else if (sCode == "36") {
        if (!Fields(sLine, 3, f)) return false;
        vt.dChainage = f[0];
        vt.dHeight = f[1];
        vt.dLength = f[2];
    } else {
        return false;
    }
    return true;
}

namespace Detail {

clsSdrFile::clsSdrFile(const std::string& sPath) : m_sPath(sPath) { TextRows::OpenOrRaise(m_reader, sPath); }

bool clsSdrFile::Read(TSdrRecord& rec) {
    while (m_reader.ReadLine(m_sLine)) {
        if (TextRows::IsBlankLine(m_sLine) || m_sLine == "\x1a") continue;  // a DOS end-of-file mark too
        ++m_nLines;
        rec = TSdrRecord{};
        rec.nLine = m_reader.LineNumber();
        if (Entry::ParseAlignmentRecord(m_sLine, rec.hz, rec.vt, rec.sCode)) {
            for (int k = 0; k < FieldCount(rec.sCode); ++k)
                rec.eField[k] = TextRows::PrintedRounding(FieldText(m_sLine, k));
            ++m_nUsed;
            return true;
        }
        const std::string& c = rec.sCode;
        // A spoilt code would pass the record over unseen.
        if (!IsRecordCode(c)) TextRows::RaiseBadShapedField(m_sPath, rec.nLine, "record code", c, m_nUsed > 0);
        if (c == "29" || c == "31" || c == "32" || c == "33" || c == "34" || c == "36" || c == "37") {
            // A record of a used code is never dropped: a first or last element
            // missing leaves no gap to be seen.
            for (int k = 0; k < FieldCount(c); ++k) {
                if (!TextRows::IsWholeFieldNumber(FieldText(m_sLine, k)))
                    TextRows::RaiseBadShapedField(m_sPath, rec.nLine,
                                                  "field " + std::to_string(k + 1) + " of record " + c,
                                                  FieldText(m_sLine, k), m_nUsed > 0);
            }
        }
    }
    TextRows::RaiseIfReadFailed(m_reader);
    return false;
}

bool clsSdrFile::Next(TSdrRecord& rec) {
    if (m_next) {
        rec = std::move(*m_next);
        m_next.reset();
        return true;
    }
    return Read(rec);
}

const TSdrRecord* clsSdrFile::Peek() {
    if (!m_next) {
        TSdrRecord rec;
        if (!Read(rec)) return nullptr;
        m_next = std::move(rec);
    }
    return &*m_next;
}

}  // namespace Detail
}  // namespace Rovik
