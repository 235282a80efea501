/*
 * Turns a listing's field into a number and gives metres as the unit.
 */
#include "importers/ivrel/Entry.h"

#include <algorithm>

#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"

namespace Ivrel::Entry {

double FieldNumber(std::string_view sField) {
    // Commas are replaced only where no point stands: "12,5" is read as 12.5, "1,234.5" is passed
    // on unchanged.
    if (sField.find(',') != std::string_view::npos && sField.find('.') == std::string_view::npos) {
        std::string s(sField);
        std::replace(s.begin(), s.end(), ',', '.');
        return TextRows::PlainNumber(s);
    }
    return TextRows::PlainNumber(sField);
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Ivrel::Entry
