// The body of every converter's target (targets/Converter.cpp hands it the
// converter's definition). The first input byte picks the
// entry procedure and the filter index, so every format and version a slot's
// filter selects is reachable from one target; the rest of the input is the
// file.
//
// first byte b: procedure = b % (number of procedures the converter asks for:
// plan, profile, cross sections, stringlines, then the linear-unit probe of
// the plan file); filter index = (b / 8) % (filters of that slot) + 1; the
// file's extension is that of pattern (b / 32) % (patterns of the filter), as
// readers that choose by extension (Arbel's RTF listings, Bosko's LandXML)
// see the one the user's file has. Every combination is reachable while a
// converter has at most 8 procedures and 4 filters per slot.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzConverter.h"

#include "framework/core/clsConversionInfo.h"
#include "framework/converter/IImporter.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

namespace {

enum class Proc { Hz, Vt, Cr, StrLn, Units };

struct TSlot {
    Proc proc;
    // Extensions of each filter's patterns ("" for "*.*").
    std::vector<std::vector<std::string>> extensions;
};

// "Desc (*.a;*.b)|*.a;*.b|Desc|*.c": the patterns are every second piece.
TSlot Slot(Proc proc, const std::string& filter) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= filter.size()) {
        std::size_t bar = filter.find('|', from);
        if (bar == std::string::npos) bar = filter.size();
        if (bar > from) pieces.push_back(filter.substr(from, bar - from));
        from = bar + 1;
    }
    TSlot slot{proc, {}};
    for (std::size_t n = 1; n < pieces.size(); n += 2) {
        std::vector<std::string> extensions;
        const std::string& patterns = pieces[n];
        for (std::size_t at = 0; at <= patterns.size();) {
            std::size_t end = patterns.find(';', at);
            if (end == std::string::npos) end = patterns.size();
            const std::string pattern = patterns.substr(at, end - at);
            const std::size_t dot = pattern.find('.');
            extensions.push_back(dot == std::string::npos || pattern.compare(dot, 2, ".*") == 0 ? ""
                                                                                                : pattern.substr(dot));
            at = end + 1;
        }
        slot.extensions.push_back(extensions);
    }
    if (slot.extensions.empty()) slot.extensions.push_back({".txt"});
    return slot;
}

std::vector<TSlot> Slots(const TConverterDef& def) {
    const int bits = def.hook.nFilesToRead;
    std::vector<TSlot> s;
    if (bits & eFilesHz) s.push_back(Slot(Proc::Hz, def.sFilter1));
    if (bits & eFilesVt) s.push_back(Slot(Proc::Vt, def.sFilter2));
    if (bits & eFilesCr) s.push_back(Slot(Proc::Cr, def.sFilter3));
    if (bits & eFilesStrLnAligment) s.push_back(Slot(Proc::StrLn, def.sFilter1));
    if (bits & eFilesStrLnCr) s.push_back(Slot(Proc::StrLn, def.sFilter3));
    s.push_back(Slot(Proc::Units, def.sFilter1));
    return s;
}

}  // namespace

namespace Fuzz {

int RunConverter(TConverterDef (*makeDef)(), const uint8_t* data, size_t size) {
    // One converter per process: its definition and slots are made once.
    static const TConverterDef def = makeDef();
    static const std::vector<TSlot> slots = Slots(def);
    if (size < 1) return 0;
    Fresh();
    const TSlot& slot = slots[data[0] % slots.size()];
    const std::size_t nFilter = (data[0] / 8) % slot.extensions.size() + 1;
    const auto& extensions = slot.extensions[nFilter - 1];
    const std::string path = WriteInput(Bytes(data + 1, size - 1), extensions[(data[0] / 32) % extensions.size()]);
    auto importer = def.makeImporter();
    switch (slot.proc) {
        case Proc::Hz: {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            if (importer->ImportHzAligment(hz, staEq, sName, path, static_cast<int16_t>(nFilter))) {
                FuzzCheck::Check(hz);
                FuzzCheck::Check(staEq);
            }
            FuzzCheck::Continuity(hz);
            break;
        }
        case Proc::Vt: {
            TVtElements vt;
            if (importer->ImportVtAligment(vt, path, static_cast<int16_t>(nFilter))) FuzzCheck::Check(vt);
            FuzzCheck::Continuity(vt);
            break;
        }
        case Proc::Cr: {
            TCrossSections cr;
            if (importer->ImportCrAligment(cr, path, static_cast<int16_t>(nFilter))) FuzzCheck::Check(cr);
            break;
        }
        case Proc::StrLn: {
            TStringLines strLns;
            if (importer->ImportStrLnAligment(strLns, path)) FuzzCheck::Check(strLns);
            break;
        }
        case Proc::Units:
            importer->GetLinearUnitsDefault(path, static_cast<int16_t>(nFilter));
            break;
    }
    return 0;
}

}  // namespace Fuzz
