/*
 * Picks the error for an unreadable field by whether an element was already read.
 */
#include "importers/common/FirstElementField.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/ElementField.h"
#include "importers/common/TextRows.h"

namespace TextRows {

void RaiseBadShapedField(const std::string& sPath, std::size_t nLine, std::string_view sField, std::string_view sText,
                         bool bAnyElement) {
    // This call never returns, so the rest runs only while no element has been read: a bad first
    // row rejects the file as another kind, a later one is a type mismatch.
    if (bAnyElement) RaiseBadElementField(sPath, nLine, sField, sText);
    const std::string sWhy = ST::GetFileName(sPath) + " line " + std::to_string(nLine) + ": the " +
                             std::string(sField) + " '" + std::string(TrimBlanks(sText)) + "' is not a number";
    API::LogMsg(sWhy + "; the file is not of this kind");
    Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhy);
}

}  // namespace TextRows
