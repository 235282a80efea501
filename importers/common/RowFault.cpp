/*
 * Raises a row's fault either as its own message or, before the file has shown its kind, as an
 * invalid file with the reason logged first.
 */
#include "importers/common/RowFault.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"

namespace TextRows {

void RaiseRowFault(const std::string& sPath, const std::string& sWhy, bool bShownOfKind) {
    if (bShownOfKind) Err::Raise(Err::kOwnMessage, sWhy);
    API::LogMsg(ST::GetFileName(sPath) + " " + sWhy + " The file is not of this kind.");
    Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhy);
}

}  // namespace TextRows
