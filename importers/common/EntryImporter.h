#pragma once
// The wizard's importer interface over a converter's Entry procedures: every
// converter names its procedures here instead of writing an IImporter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/converter/IImporter.h"

namespace CommonEntry {

// A converter's five Entry procedures.
struct TEntryProcs {
    bool (*ImportHzAligment)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t) = nullptr;
    bool (*ImportVtAligment)(TVtElements&, const std::string&, int16_t) = nullptr;
    // Null: answers false (tunnel jobs read no cross-section file).
    bool (*ImportCrAligment)(TCrossSections&, const std::string&, int16_t) = nullptr;
    // Null: the common refusal (ImportStrLnAligment in CommonEntry.h).
    bool (*ImportStrLnAligment)(TStringLines&, const std::string&) = nullptr;
    int16_t (*GetLinearUnitsDefault)(const std::string&, int16_t) = nullptr;
};

class clsEntryImporter : public IImporter {
public:
    explicit clsEntryImporter(const TEntryProcs& procs) : m_procs(procs) {}
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;

private:
    TEntryProcs m_procs;
};

// The importer factory of a TConverterDef over these procedures.
inline std::function<std::unique_ptr<IImporter>()> ImporterOf(const TEntryProcs& procs) {
    return [procs] { return std::make_unique<clsEntryImporter>(procs); };
}

}  // namespace CommonEntry
