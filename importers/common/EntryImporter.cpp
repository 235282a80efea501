/*
 * Forwards the wizard's import calls to the procedures a converter put in its table. Plan, profile
 * and unit calls go straight through, so those three pointers must be set; the other two may be
 * null.
 */
#include "importers/common/EntryImporter.h"

#include "importers/common/CommonEntry.h"

namespace CommonEntry {

bool clsEntryImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName,
                                        const std::string& sPath, int16_t nFilterIndex) {
    return m_procs.ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
}

bool clsEntryImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return m_procs.ImportVtAligment(vt, sPath, nFilterIndex);
}

bool clsEntryImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    if (!m_procs.ImportCrAligment) return false;
    return m_procs.ImportCrAligment(cr, sPath, nFilterIndex);
}

bool clsEntryImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    // The namespace qualifier is needed: the bare name would find this member first and call
    // itself without end.
    if (!m_procs.ImportStrLnAligment) return CommonEntry::ImportStrLnAligment(strLns, sPath);
    return m_procs.ImportStrLnAligment(strLns, sPath);
}

int16_t clsEntryImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    return m_procs.GetLinearUnitsDefault(sPath, nFilterIndex);
}

}  // namespace CommonEntry
