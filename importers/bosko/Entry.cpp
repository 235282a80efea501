/*
 * Routes a track's stringline file to the LandXML or GENIO reader by its extension alone, and
 * looks up a default linear unit for LandXML only.
 */
#include "importers/bosko/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "xmlreader/XmlParser.h"

namespace Bosko::Entry {

bool ImportHzAligment(THzElements& /*hz*/, TStaEquations& /*staEq*/, std::string& /*sName*/,
                      const std::string& /*sPath*/, int16_t /*nFilterIndex*/) {
    return false;
}

bool ImportVtAligment(TVtElements& /*vt*/, const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return false; }

bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    if (ST::ExtensionIs(sPath, "XML")) return ReadBoskoXml(strLns, sPath);
    // An empty file is refused without a message.
    if (!CommonEntry::Trapped("ReadBosko", [&] { return TextRows::HoldsText(sPath); })) return false;
    // ReadBosko reports an error when it finds no first line, so the text check has to come before
    // it to keep an empty file quiet.
    return ReadBosko(strLns, sPath);
}

int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t /*nFilterIndex*/) {
    if (!ST::ExtensionIs(sPath, "XML")) return luNone;
    return CommonEntry::Trapped("GetLinearUnitsDefault", [&]() -> int16_t {
        const int32_t nUnit = LandXmlRead::ReadLinearUnits(sPath);
        // The range test comes before the narrowing: 65537 gives 0 here, where a bare cast to 16
        // bits would give 1.
        return nUnit >= luMillimeter && nUnit <= luMile ? static_cast<int16_t>(nUnit) : int16_t{0};
    });
}

}  // namespace Bosko::Entry
