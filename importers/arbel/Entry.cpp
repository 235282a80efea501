/*
 * Picks the reader for a plan or profile file by its extension and, for profiles, by its first
 * line. The choice and the read both run inside CommonEntry::Trapped, so a failure raised in
 * either becomes a false answer. The Detail helpers split and classify record lines and load RTF
 * text.
 */
#include "importers/arbel/Entry.h"

#include <algorithm>
#include <filesystem>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/arbel/EntryText.h"
#include "importers/common/PageLines.h"
#include "importers/common/TextRows.h"
#include "platform/RtfText.h"
#include "importers/common/EntryTrap.h"

namespace Arbel {

namespace Detail {

// Commas count as blank, so a row of empty cells such as ", ,," is blank too, as is an empty line.
bool IsBlank(std::string_view sLine) { return sLine.find_first_not_of(" \t,") == std::string_view::npos; }

std::vector<std::string> CutRecordFields(std::string_view sLine) {
    std::string s(sLine);
    // A form feed would otherwise stay inside a field. Empty fields are kept so later columns hold
    // their index.
    std::replace(s.begin(), s.end(), '\f', ' ');
    return TextRows::SplitKeepingEmpty(s, ',');
}

TextRows::ELine RecordLineKind(const std::vector<std::string>& fields) {
    return TextRows::CellLineKindOf(fields, TextRows::TRowForm{});
}

// Drops trailing blanks only: "*PLT \t" gives "*PLT", and a line of blanks gives "".
std::string HeaderOf(std::string_view sLine) {
    const std::size_t n = sLine.find_last_not_of(" \t");
    return std::string(sLine.substr(0, n == std::string_view::npos ? 0 : n + 1));
}

std::string LoadListingText(const std::string& sPath) {
    std::string sText, sError;
    if (!Platform::LoadRtfText(sPath, sText, sError)) Err::Raise(Err::kPathFileAccess, sError);
    return sText;
}

}  // namespace Detail

namespace Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        // Set before the read, so the name changes even when the read fails.
        sName = ST::GetFileTitle(sPath);
        if (ST::ExtensionIs(sPath, "RTF")) return ReadPlaRtf(hz, sPath);
        return ReadPlt(hz, sPath);
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        if (ST::ExtensionIs(sPath, "RTF")) return ReadAlzRtf(vt, sPath);
        std::string sFirst;
        {
            // This scope ends the peeking reader before the chosen one opens the same path from
            // the start.
            Platform::LineReader reader;
            Detail::OpenOrRaise(reader, sPath);
            if (!reader.ReadLine(sFirst)) return false;  // an empty file: no message
        }
        // A case-sensitive prefix test, so "*ALZ1" matches too, while a leading space leads to the
        // listing reader.
        if (sFirst.starts_with("*ALZ")) return ReadAlz(vt, sPath);
        return ReadAlzListing(vt, sPath);
    });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Entry
}  // namespace Arbel
