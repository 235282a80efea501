#pragma once
// The wizard's importer interface over a converter's Entry procedures, for
// converters whose importer is nothing but those five procedures.
#include <memory>
#include <string>

#include "framework/wizard/IImporter.h"

namespace CommonEntry {

struct TEntryProcs {
    bool (*ImportHzAligment)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t);
    bool (*ImportVtAligment)(TVtElements&, const std::string&, int16_t);
    bool (*ImportCrAligment)(TCrossSections&, const std::string&, int16_t);
    bool (*ImportStrLnAligment)(TStringLines&, const std::string&);
    int16_t (*GetLinearUnitsDefault)(const std::string&, int16_t);
};

class clsEntryImporter : public IImporter {
public:
    explicit clsEntryImporter(const TEntryProcs& procs) : m_procs(procs) {}
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override {
        return m_procs.ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
    }
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override {
        return m_procs.ImportVtAligment(vt, sPath, nFilterIndex);
    }
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override {
        return m_procs.ImportCrAligment(cr, sPath, nFilterIndex);
    }
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override {
        return m_procs.ImportStrLnAligment(strLns, sPath);
    }
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override {
        return m_procs.GetLinearUnitsDefault(sPath, nFilterIndex);
    }

private:
    TEntryProcs m_procs;
};

}  // namespace CommonEntry
