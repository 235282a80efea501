#include "importers/fennic/FennicConverter.h"

#include "importers/fennic/Entry.h"

namespace Fennic {

bool clsFennicImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                         const std::string& sPath, int16_t nFilterIndex) {
  return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsFennicImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
  return Entry::ImportStrLnAligment(strLns, sPath);
}

TConverterDef ConverterDef() {
  TConverterDef def;
  def.values.eType = 16;
  def.values.sName = "Fennic";
  def.values.sDescription = "LandXML Fennic Converter";
  def.values.nFormatsSupport = 1;  // road jobs only
  def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
  def.hook.nFilesToRead = 1 | 2 | 0x20;  // the stringline file sits in the third row
  def.sFilter1 = "(*.xml)|*.xml|";
  def.sFilter2 = "(*.xml)|*.xml|";
  def.sFilter3 = "(*.xml)|*.xml|";
  def.makeImporter = [] { return std::make_unique<clsFennicImporter>(); };
  def.bLayersExcludeGeometry = true;
  return def;
}

}  // namespace Fennic
