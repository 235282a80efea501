#include "importers/fennic/FennicConverter.h"

#include "importers/elvar/Entry.h"
#include "importers/fennic/Entry.h"

namespace Fennic {

bool clsFennicImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                         const std::string& sPath, int16_t nFilterIndex) {
  return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsFennicImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
  return Elvar::Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsFennicImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
  return Elvar::Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsFennicImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
  return Entry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsFennicImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
  return Elvar::Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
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
