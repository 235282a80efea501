/*
 * Reads plan, profile and unit from LandXML. The plan and profile imports each make a fresh
 * parser, select its elements before parsing, then have it put the result in slot 0 of the shared
 * store and take it from there. Their bodies run inside CommonEntry::Trapped, which is given
 * ReportReadFailure for failures. The next read reuses the slot, so results must be taken straight
 * after the parse.
 */
#include "importers/elvar/Entry.h"

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/clsAppModel.h"
#include "platform/XmlStream.h"
#include "xmlreader/XmlParser.h"
#include "importers/common/EntryTrap.h"

namespace Elvar::Entry {

void ReportReadFailure(std::string_view sSource) {
    ErrRecord err = API::CurrentError();
    // The read procedure raises a parse failure under its own name; all but a
    // file that could not be opened were shown by the reader's fatal-error box.
    const bool bShown = err.sSource == "LandXmlRead.ParseFile" && err.lNumber != Platform::kXmlErrCannotOpen;
    // Renamed only after bShown is worked out, because that test needs the source the reader
    // raised.
    err.sSource = std::string(sSource);
    if (bShown)
        API::LogError(err);
    else
        API::ErrHandler(err);
}

void TakePlan(const XmlParser& parser, THzElements& hz, TStaEquations& staEq) {
    parser.SetHzAligmentTo(0);
    parser.SetStaEquationsTo(0);
    hz = CAligmentsDatas::GetAligmentHz(0);
    staEq = CAligmentsDatas::GetStationEquations(0);
}

// An Alignment without geometry passes here; the UBound test in ImportHzAligment then answers
// false without a raise.
void RequireAlignment(const XmlParser& parser, const std::string& sPath) {
    if (!parser.Base().MetAlignment())
        Err::Raise(Err::kOwnMessage, AppModel().GetToken("E_LANDXML_NO_ALIGNMENT") + "\r\n" + sPath);
}

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped(
        "ImportHzAligment",
        [&]() -> bool {
            XmlParser parser;
            parser.SetElementToParse(xpAlignment);
            LandXmlRead::ParseFile(sPath, parser);
            RequireAlignment(parser, sPath);
            TakePlan(parser, hz, staEq);
            sName = parser.GetAligmentName();
            // The outputs are already assigned at this point, so a false answer caused by
            // HasFaults() can leave geometry in hz.
            return UBound(hz) >= 1 && !parser.HasFaults();
        },
        &ReportReadFailure);
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped(
        "ImportVtAligment",
        [&]() -> bool {
            XmlParser parser;
            parser.SetElementToParse(xpProfile);
            LandXmlRead::ParseFile(sPath, parser);
            parser.SetVtAligmentTo(0);
            vt = CAligmentsDatas::GetAligmentVt(0);
            // No RequireAlignment call comes before this, so an empty profile gives a plain false.
            return UBound(vt) >= 1 && !parser.HasFaults();
        },
        &ReportReadFailure);
}

bool ImportCrAligment(TCrossSections& /*cr*/, const std::string& /*sPath*/, int16_t /*nFilterIndex*/) {
    // Reports directly, outside Trapped, and leaves cr untouched.
    API::ErrHandler(ErrRecord(Err::kNotAvailable, "", "ImportCrAligment"));
    return false;
}

int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped(
        "GetLinearUnitsDefault", [&]() -> int16_t { return static_cast<int16_t>(LandXmlRead::ReadLinearUnits(sPath)); },
        &ReportReadFailure);
}

}  // namespace Elvar::Entry
