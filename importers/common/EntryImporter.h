#pragma once
// The importer interface of the shared wizard over a converter's Entry
// procedures: each converter names its five procedures once instead of
// writing a class that forwards to them.
#include <memory>
#include <string>

#include "framework/wizard/IImporter.h"

struct TEntryProcs {
    bool (*ImportHzAligment)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t) = nullptr;
    bool (*ImportVtAligment)(TVtElements&, const std::string&, int16_t) = nullptr;
    bool (*ImportCrAligment)(TCrossSections&, const std::string&, int16_t) = nullptr;
    bool (*ImportStrLnAligment)(TStringLines&, const std::string&) = nullptr;
    int16_t (*GetLinearUnitsDefault)(const std::string&, int16_t) = nullptr;
};

class clsEntryImporter : public IImporter {
public:
    explicit clsEntryImporter(const TEntryProcs& procs) : m(procs) {}
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override {
        return m.ImportHzAligment(hz, staEq, sName, sPath, nFilterIndex);
    }
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override {
        return m.ImportVtAligment(vt, sPath, nFilterIndex);
    }
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override {
        return m.ImportCrAligment(cr, sPath, nFilterIndex);
    }
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override {
        return m.ImportStrLnAligment(strLns, sPath);
    }
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override {
        return m.GetLinearUnitsDefault(sPath, nFilterIndex);
    }

private:
    TEntryProcs m;
};

// The importer factory of a TConverterDef.
inline std::function<std::unique_ptr<IImporter>()> EntryImporterFactory(const TEntryProcs& procs) {
    return [procs] { return std::make_unique<clsEntryImporter>(procs); };
}
