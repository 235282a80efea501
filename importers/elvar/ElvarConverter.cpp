#include "importers/elvar/ElvarConverter.h"

#include "importers/common/CommonEntry.h"
#include "importers/elvar/Entry.h"

namespace Elvar {

bool clsElvarImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
  return Entry::ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsElvarImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
  return Entry::ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsElvarImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
  return Entry::ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsElvarImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
  return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t clsElvarImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
  return Entry::GetLinearUnitsDefault(sPath, nFilterIndex);
}

TConverterDef ConverterDef() {
  TConverterDef def;
  def.values.eType = 15;
  def.values.sName = "Elvar";
  def.values.sDescription = "Elvar Converter";
  def.values.nFormatsSupport = 4;  // rail: single and double track
  def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
  def.hook.nFilesToRead = 1 | 2;
  def.sFilter1 = "(*.xml)|*.xml|";
  def.sFilter2 = "(*.xml)|*.xml|";
  def.sFilter3 = "(*.xml)|*.xml|";
  def.makeImporter = [] { return std::make_unique<clsElvarImporter>(); };
  return def;
}

}  // namespace Elvar
