/*
 * Builds the type-mismatch error for a bad element field and raises it; the not-a-number case only
 * supplies its reason, so both share one wording.
 */
#include "importers/common/ElementField.h"

#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "importers/common/TextRows.h"

namespace TextRows {

void RaiseBadElementValue(const std::string& sPath, std::size_t nLine, std::string_view sField, std::string_view sText,
                          std::string_view sWhy) {
    const std::string sWhere = (sPath.empty() ? "line " : ST::GetFileName(sPath) + " line ") + std::to_string(nLine);
    Err::Raise(Err::kTypeMismatch, "Type mismatch: " + sWhere + ": the " + std::string(sField) + " '" +
                                       std::string(TrimBlanks(sText)) + "' " + std::string(sWhy));
}

void RaiseBadElementField(const std::string& sPath, std::size_t nLine, std::string_view sField,
                          std::string_view sText) {
    RaiseBadElementValue(sPath, nLine, sField, sText, "is not a number");
}

}  // namespace TextRows
