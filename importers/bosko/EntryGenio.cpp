// The reading loop of a GENIO string file.
#include <algorithm>
#include <optional>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/bosko/Entry.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/PageLines.h"
#include "importers/common/TextRows.h"
#include "platform/Ui.h"

namespace Bosko::Entry {

namespace {

constexpr int32_t kGenioError = 10100;

// What one file's strings share: the format, the angle unit and the reports
// that are given once per file.
class GenioFile {
public:
    GenioFile(TStringLines& strLns, Platform::LineReader& reader) : m_strLns(strLns), m_reader(reader) {}

    void Line(const std::string& sWhole) {
        // Blanks after a record's last field are no part of it (an editor's padding).
        const std::string sLine = sWhole.substr(0, sWhole.find_last_not_of(" \t") + 1);
        if (sLine.size() < 3) return;
        const std::string_view key = std::string_view(sLine).substr(0, 3);
        RefuseSpoiltCode(sLine);
        RefuseStrayPoint(sLine, key);
        std::string_view rest = std::string_view(sLine).substr(3);
        if (key == "080") {
            if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
            String(rest);
        } else if (key == "001") {
            Genio::ReadFormat(ST::GetStringBetween(sLine, "(", ")"), m_format);
        } else if (key == "017") {
            if (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
            m_bUnitGiven = true;
            m_dAngleFactor = Genio::GetAngleFactor(ST::Trim(rest));
        }
        // "003" (the dimension map, always in field order), "999" and any other key: nothing.
    }

    // The string header that ended the last string's points, to be read next.
    bool TakeNext(std::string& sLine) {
        if (!m_sNext) return false;
        sLine = std::move(*m_sNext);
        m_sNext.reset();
        return true;
    }

private:
    // A record whose code is a value mark, missing before its first comma or
    // a code of three characters that starts as a number but is none
    // ("*******,DEGR", ",C001,...", "08O,C001,...") lost its code: passed
    // over as a record of no kind, the unit or the string it gives would go
    // without a word.
    void RefuseSpoiltCode(std::string_view sLine) {
        const std::size_t nComma = sLine.find(',');
        const std::string_view sCode = sLine.substr(0, nComma);
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        const bool bNoNumber = sCode.size() == 3 && digit(sCode[0]) && !std::all_of(sCode.begin(), sCode.end(), digit);
        const bool bSpoilt =
            nComma != std::string_view::npos && (sCode.empty() || TextRows::IsValueMark(sCode) || bNoNumber);
        if (!bSpoilt) {
            const std::string_view key = sLine.substr(0, 3);
            m_bShown = m_bShown || key == "001" || key == "080" || key == "017";
            return;
        }
        const std::string sWhy = "line " + std::to_string(m_reader.LineNumber()) + ": the record code '" +
                                 std::string(sCode) + "' is not a number";
        // Before a record has shown the file to be GENIO, it is of another kind.
        if (!m_bShown) {
            API::LogMsg("Not a GENIO file: " + sWhy);
            Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhy);
        }
        Err::Raise(Err::kTypeMismatch, "Type mismatch: " + sWhy);
    }

    // A point line (its first word a value, no record code before it)
    // between strings stands out of its place: above its string's header or
    // below its terminating point, passed over it would leave the string
    // short. The points of strings not read are read and dropped with them,
    // so none reaches here once a FORMAT gives the columns.
    void RefuseStrayPoint(std::string_view sLine, std::string_view key) const {
        if (m_format.Empty() || std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return;
        const std::vector<std::string> words = TextRows::SplitWords(sLine);
        if (words.empty() || !TextRows::StartsAsValue(words[0])) return;
        Err::Raise(Err::kOwnMessage, "Line " + std::to_string(m_reader.LineNumber()) +
                                         ": a point line outside any string (above its header or below its "
                                         "terminating point): the file is refused.");
    }

    void String(std::string_view sHeader) {
        int32_t nSkipDimension = 0;
        const int32_t nHeader = Genio::ReadLineHeader(sHeader, m_line, nSkipDimension);
        // A header short of its positions lost a value (its dimension, an
        // offset): the string would go with it while the rest converts.
        // ReadLineHeader showed why; the file is refused.
        if (nHeader == 1)
            Err::Raise(Err::kNotAvailable, "Line " + std::to_string(m_reader.LineNumber()) + ": the header of line " +
                                               m_line.sLabel + " is not complete: the file is refused");
        if (m_format.Empty()) {
            // Without a FORMAT there are no columns to read the points with:
            // the point lines pass as ordinary lines.
            if (nHeader == 0 && !m_bNoFormatTold) {
                m_bNoFormatTold = true;
                API::ErrHandler(
                    ErrRecord(kGenioError,
                              "Line " + m_line.sLabel + " comes before any FORMAT statement; such lines are left out",
                              "ReadBosko"));
            }
            return;
        }
        Genio::PointReader points(m_reader, m_format);
        Points(points, nHeader, nSkipDimension);
        m_sNext = points.TakeHeader();
    }

    // Reads or drops the points of the string whose header was just read.
    void Points(Genio::PointReader& points, int32_t nHeader, int32_t nSkipDimension) {
        const bool bUsable = nHeader == 0 && !m_line.sLabel.starts_with("*") && m_line.nDimension >= 2;
        if (!bUsable) {
            // Its points are read and dropped, so none of them is taken for a record.
            points.SkipLine(nSkipDimension);
            return;
        }
        const bool bBearings = m_line.nDimension != 12 || BearingsReadable();
        if (!bBearings) {
            API::LogMsg("GENIO line " + m_line.sLabel + " left out: no usable angle unit");
            points.SkipLine(m_line.nDimension);
            return;
        }
        const int32_t nPoints = points.ReadLine(m_line);
        if (nPoints < 0) {
            points.SkipLine(m_line.nDimension);
            return;
        }
        if (nPoints == 0) return;
        if (!RoomForStringLine(m_strLns, m_line.sLabel, m_bFullTold, "ReadBosko")) return;
        ChangeGenio2StringLines(m_strLns, m_line, m_dAngleFactor.value_or(0.0));
    }

    // A 12-dimension string needs the angle unit for its bearings; without
    // one (or after an unknown one, already reported) it is left out rather
    // than read with bearings of 0.
    bool BearingsReadable() {
        if (m_dAngleFactor) return true;
        if (!m_bUnitGiven && !m_bNoUnitTold) {
            m_bNoUnitTold = true;
            Platform::MessageBoxes().Show("Line " + m_line.sLabel +
                                              " has bearings, but no angle unit (record 017) comes before it: "
                                              "such lines are left out.",
                                          "Bosko", Platform::MsgIcon::Critical, Platform::MsgButtons::OK);
        }
        return false;
    }

    TStringLines& m_strLns;
    Platform::LineReader& m_reader;
    TGenioFormat m_format;
    TGenioLine m_line;
    std::optional<double> m_dAngleFactor;
    bool m_bUnitGiven = false;
    bool m_bNoUnitTold = false;
    bool m_bNoFormatTold = false;
    bool m_bFullTold = false;
    bool m_bShown = false;  // a FORMAT, unit or string record was read
    std::optional<std::string> m_sNext;
};

}  // namespace

bool ReadBosko(TStringLines& strLns, const std::string& sPath) {
    strLns = TStringLines{};
    strLns.Lines.resize(1);
    return CommonEntry::Trapped("ReadBosko", [&]() -> bool {
        Platform::LineReader reader;
        TextRows::OpenOrRaise(reader, sPath);
        std::string sLine;
        if (!reader.ReadLine(sLine)) Err::Raise(kGenioError, "Not GENIO format file.\r\nFile: " + sPath);
        GenioFile file(strLns, reader);
        do {
            file.Line(sLine);
            while (file.TakeNext(sLine)) file.Line(sLine);
        } while (reader.ReadLine(sLine));
        TextRows::RaiseIfReadFailed(reader);
        if (strLns.nCount == 0) {
            strLns.Lines.resize(1);
            API::ErrHandler(ErrRecord(Err::kNoValidFile, "No usable line in " + sPath, "ReadBosko"));
            return false;
        }
        return true;
    });
}

}  // namespace Bosko::Entry
