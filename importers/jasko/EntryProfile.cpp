// Jasko's profile block: one line per element, given by its end; the
// elements are stored by their start, followed by a closing vertex.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/EntryImporter.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "importers/jasko/DecimalText.h"
#include "importers/jasko/Entry.h"

namespace Jasko::Entry {

namespace {

using TextRows::Columns;

// One profile line's fields.
struct TProfileLine {
    int nType = 0;
    TDecimal endCh, length;
    double dEndCh = 0.0, dEndHeight = 0.0, dLength = 0.0;
    double dEndChRounding = 0.0, dLengthRounding = 0.0, dEndHeightRounding = 0.0;  // half a unit of their last digit
    double dValue = 0.0;   // grade in percent (type 1) or parabola parameter (type 2)
    double dVertex = 0.0;  // type 2: chainage where the parabola's grade is 0
};

class CProfileBlock {
public:
    CProfileBlock(TVtElements& vt, const std::string& sPath) : m_vt(vt), m_sPath(sPath) {}

    void Line(const std::string& sLine, std::size_t nLine) {
        const auto number = [&](std::string_view sField, std::string_view sWhat) {
            double d = 0.0;
            if (!FieldNumber(sField, d)) TextRows::RaiseBadElementField(m_sPath, nLine, sWhat, sField);
            return d;
        };
        TProfileLine f;
        f.nType = static_cast<int>(number(Columns(sLine, 1, 1), "element type"));
        if (f.nType == 0) Err::Raise(Err::kOwnMessage, "Cubic elements not implemented.");
        f.dEndCh = number(Columns(sLine, 6, 23), "end chainage");
        f.dEndHeight = number(Columns(sLine, 29, 13), "end height");
        f.dLength = number(Columns(sLine, 42, 23), "length");
        const std::optional<TDecimal> endCh = ParseDecimal(Columns(sLine, 6, 23));
        const std::optional<TDecimal> length = ParseDecimal(Columns(sLine, 42, 23));
        if (!endCh)
            TextRows::RaiseBadElementValue(m_sPath, nLine, "end chainage", Columns(sLine, 6, 23),
                                           "has too many digits");
        if (!length)
            TextRows::RaiseBadElementValue(m_sPath, nLine, "length", Columns(sLine, 42, 23), "has too many digits");
        f.endCh = *endCh;
        f.length = *length;
        f.dEndChRounding = TextRows::PrintedRounding(Columns(sLine, 6, 23));
        f.dEndHeightRounding = TextRows::PrintedRounding(Columns(sLine, 29, 13));
        f.dLengthRounding = TextRows::PrintedRounding(Columns(sLine, 42, 23));
        // The last two fields may run into each other: they are the two words
        // from column 65 on.
        const std::vector<std::string> words = TextRows::SplitWords(TextRows::ColumnsFrom(sLine, 65));
        const std::size_t nNeeded = (f.nType == 2) ? 2 : (f.nType == 1 ? 1 : 0);
        for (std::size_t k = 0; k < nNeeded; ++k) {
            const char* sWhat = f.nType == 2 ? (k == 0 ? "parabola parameter" : "vertex chainage") : "grade";
            (k == 0 ? f.dValue : f.dVertex) = number(words.size() > k ? std::string_view(words[k]) : "", sWhat);
        }
        Store(f, nLine);
    }

    // The vertex that closes the profile at the end of the last element.
    void Close() {
        const TVtElement& last = m_vt.back();
        TVtElement v;
        v.nNumber = last.nNumber + 1;
        v.dChainage = last.dChainage + last.dLength;
        v.dHeight = m_dEndHeight;
        m_vt.push_back(v);
    }

private:
    void Store(const TProfileLine& f, std::size_t nLine) {
        const bool bFirst = UBound(m_vt) < 1;
        TVtElement e;
        e.nNumber = static_cast<int32_t>(m_vt.size());
        e.dLength = f.dLength;
        // Rounded as the file's digits say: end chainage minus length, exactly.
        e.dChainage = RoundHalfEven(Subtract(f.endCh, f.length), 4);
        if (!bFirst) {
            // An element of no length ends where the one before ends: with
            // another height beyond what both printed heights allow, the
            // profile steps there.
            if (ProfileSteps::SameStation(m_dEndCh, f.dEndCh) &&
                std::fabs(f.dEndHeight - m_dEndHeight) >
                    TextRows::Allowance(m_dEndHeightRounding + f.dEndHeightRounding))
                ProfileSteps::RaiseStep("Line " + std::to_string(nLine), m_dEndCh, m_dEndHeight, f.dEndCh,
                                        f.dEndHeight);
            // An element may start before the end of the one before by what
            // the printed end chainages and length make; it then starts
            // there, its end as printed. Stations never go back.
            if (e.dChainage < m_dEndCh) {
                const double dRounding = m_dEndChRounding + f.dEndChRounding + f.dLengthRounding;
                if (m_dEndCh - e.dChainage > std::max(0.001, TextRows::Allowance(dRounding)))
                    Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the element starts at " +
                                                     ST::DblToStr(e.dChainage, 4) + ", before the end " +
                                                     ST::DblToStr(m_dEndCh, 4) + " of the element before it.");
                e.dChainage = m_dEndCh;
                e.dLength = f.dEndCh - m_dEndCh;
            }
        }
        const double l = e.dLength;
        double dEndGrade = 0.0;
        switch (f.nType) {
            case 1:
                e.dGrade = f.dValue / 100.0;
                dEndGrade = e.dGrade;
                break;
            case 2: {
                const double r = f.dValue;
                e.dGrade = -Checked::Div(f.dVertex - e.dChainage, r);
                dEndGrade = e.dGrade + Checked::Div(l, r);
                // The sign of the change of grade along the element.
                e.dRadius = (l / r > 0.0) ? std::fabs(r) : -std::fabs(r);
                break;
            }
            default:
                LogLine(m_sPath, nLine,
                        "profile element type " + std::to_string(f.nType) +
                            " is read as a grade line between its end heights");
                if (!bFirst && l != 0.0) e.dGrade = Checked::Div(f.dEndHeight - m_dEndHeight, l);
                dEndGrade = e.dGrade;
                break;
        }
        if (bFirst) {
            // The start height from the end height back along the element.
            const double dCurve = (f.nType == 2) ? l * l / (2.0 * f.dValue) : 0.0;
            e.dHeight = RoundHalfEven(Checked::Finite(f.dEndHeight - dEndGrade * l + dCurve), 4);
        } else {
            e.dHeight = m_dEndHeight;
        }
        m_vt.push_back(e);
        m_dEndHeight = f.dEndHeight;
        m_dEndCh = f.dEndCh;
        m_dEndChRounding = f.dEndChRounding;
        m_dEndHeightRounding = f.dEndHeightRounding;
    }

    TVtElements& m_vt;
    const std::string& m_sPath;
    double m_dEndHeight = 0.0;  // as the file writes it, at the end of the element read last
    double m_dEndCh = 0.0;      // the same for its end chainage, and how far that may be off
    double m_dEndChRounding = 0.0;
    double m_dEndHeightRounding = 0.0;
};

// The fields a profile line is read by, to tell a line written twice.
std::string ReadFields(std::string_view sLine) {
    std::string s;
    for (const auto& [nFirst, nWidth] : {std::pair<std::size_t, std::size_t>{1, 1}, {6, 23}, {29, 13}, {42, 23}}) {
        s += TextRows::TrimBlanks(Columns(sLine, nFirst, nWidth));
        s += '|';
    }
    for (const std::string& w : TextRows::SplitWords(TextRows::ColumnsFrom(sLine, 65))) s += w + '|';
    return s;
}

bool ReadProfile(TVtElements& vt, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine;
    if (!FindBlock(reader, sPath, "  4", sLine)) return false;
    double dCount = 0.0;
    std::size_t nCount = 0;
    if (!FieldNumber(Columns(sLine, 10, 4), dCount) || !TextRows::IntegerOf(dCount, nCount))
        RaiseNotValid(sPath, reader.LineNumber(), "the profile block gives no element count");
    CProfileBlock block(vt, sPath);
    std::size_t nRead = 0;
    std::string sBefore;  // the element line before, as read
    const auto repeats = [&](const std::string& s) { return nRead > 0 && ReadFields(s) == sBefore; };
    while (nRead < nCount && reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;  // a page line, wherever it stands
        if (sLine[0] == ' ') {
            EndBlockOrRaise(sLine, sPath, reader.LineNumber());
            // The header counts the block's elements: a block that ends
            // short of them lost the rest (a row moved below its end).
            Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                                             ": the profile block ends after " + std::to_string(nRead) + " of its " +
                                             std::to_string(nCount) + " elements: the file cannot be read.");
        }
        // An element line written twice adds nothing.
        if (repeats(sLine)) {
            LogLine(sPath, reader.LineNumber(), "repeats the element line before and is passed over");
            continue;
        }
        ++nRead;
        sBefore = ReadFields(sLine);
        block.Line(sLine, reader.LineNumber());
    }
    if (nRead < nCount)
        Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + ": the file ends after " + std::to_string(nRead) +
                                         " of the " + std::to_string(nCount) +
                                         " elements its profile block counts: the file cannot be read.");
    if (UBound(vt) < 1) RaiseNotValid(sPath, reader.LineNumber(), "the profile block holds no element");
    // After the counted elements the block ends: an element line there
    // (one more than the header counts) would be lost.
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        if (repeats(sLine)) {
            LogLine(sPath, reader.LineNumber(), "repeats the element line before and is passed over");
            continue;
        }
        if (sLine[0] != ' ')
            Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                                             ": an element line after the " + std::to_string(nCount) +
                                             " elements the profile block counts: the file cannot be read.");
        EndBlockOrRaise(sLine, sPath, reader.LineNumber());
        break;
    }
    TextRows::RaiseIfReadFailed(reader);
    block.Close();
    return true;
}

}  // namespace

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    if (CommonEntry::Trapped("ImportVtAligment", [&] { return ReadProfile(vt, sPath); })) return true;
    vt.assign(1, TVtElement{});  // nothing of a refused block is kept
    return false;
}

}  // namespace Jasko::Entry
