#include "xmlreader/XmlParser.h"

#include "framework/core/ErrRecord.h"
#include "platform/XmlStream.h"

namespace LandXmlRead {

void ParseFile(const std::string& sPath, Platform::XmlContentHandler& handler) {
  auto fatal = Platform::ParseXmlFile(std::filesystem::path(sPath), handler);
  if (!fatal) return;
  std::string sWhere;
  if (fatal->nLine > 0) sWhere = " (line " + std::to_string(fatal->nLine) + ", column " + std::to_string(fatal->nColumn) + ")";
  Err::Raise(static_cast<int32_t>(fatal->nNumber), sPath + ": " + fatal->sMessage + sWhere, "LandXmlRead.ParseFile");
}

int32_t ReadLinearUnits(const std::string& sPath) {
  XmlParserBaseClass handler;
  handler.SetElementToParse(0);
  ParseFile(sPath, handler);
  return handler.GetLinearUnits();
}

}  // namespace LandXmlRead
