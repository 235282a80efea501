/*
 * Builds the message for a row that refuses its file and picks the error number it is raised with.
 * The functions for shape, row order and shaped fields share one switch: a flag saying whether the
 * file has already shown its kind. When it is set, the row's own error is raised; otherwise the
 * reason is logged and kNoValidFile is raised. None of these functions returns to its caller.
 */
#include "importers/common/RowFaults.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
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

void RaiseBadShapedField(const std::string& sPath, std::size_t nLine, std::string_view sField, std::string_view sText,
                         bool bAnyElement) {
    // This call does not return, so the lines below run only while no element has been read.
    if (bAnyElement) RaiseBadElementField(sPath, nLine, sField, sText);
    const std::string sWhy = ST::GetFileName(sPath) + " line " + std::to_string(nLine) + ": the " +
                             std::string(sField) + " '" + std::string(TrimBlanks(sText)) + "' is not a number";
    // Logged before raising, since nothing after the raise is reached.
    API::LogMsg(sWhy + "; the file is not of this kind");
    Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhy);
}

void RaiseRowShape(const std::string& sPath, std::size_t nLine, std::string_view sKind, std::size_t nHeld,
                   std::string_view sNeeded, bool bAnyElement) {
    const std::string sWhy = "Line " + std::to_string(nLine) + " is not a valid " + std::string(sKind) +
                             " row: it holds " + std::to_string(nHeld) + " values, " + std::string(sNeeded) + " needed";
    // The row's own error carries no file name; only the log line below adds it.
    if (bAnyElement) Err::Raise(Err::kSubscriptOutOfRange, sWhy);
    API::LogMsg(ST::GetFileName(sPath) + ": " + sWhy + "; the file is not of this kind");
    Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhy);
}

void RaiseRowFault(const std::string& sPath, const std::string& sWhy, bool bShownOfKind) {
    if (bShownOfKind) Err::Raise(Err::kOwnMessage, sWhy);
    API::LogMsg(ST::GetFileName(sPath) + " " + sWhy + " The file is not of this kind.");
    Err::Raise(Err::kNoValidFile, "Not a valid file: " + sWhy);
}

}  // namespace TextRows
