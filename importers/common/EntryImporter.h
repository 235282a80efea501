#pragma once
// The wizard's importer interface over a converter's Entry procedures, for
// converters whose importer only forwards to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/API.h"
#include "framework/core/ST.h"

#include "framework/wizard/IImporter.h"
#include "importers/common/EntryTrap.h"

namespace CommonEntry {

// A converter's five Entry procedures.
struct TEntryProcs {
    bool (*ImportHzAligment)(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t) = nullptr;
    bool (*ImportVtAligment)(TVtElements&, const std::string&, int16_t) = nullptr;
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

// A plan import: hz emptied to slot 0, sName the file title, then read(hz),
// trapped as "ImportHzAligment".
template <class F>
bool ImportPlan(THzElements& hz, std::string& sName, const std::string& sPath, F&& read) {
    hz.assign(1, THzElement{});
    return Trapped("ImportHzAligment", [&] {
        sName = ST::GetFileTitle(sPath);
        return read(hz);
    });
}

}  // namespace CommonEntry
