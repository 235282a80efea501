// The cant file as the rail converters read it (clsSuperelevation::Import).
// First byte: the job's linear unit (0 no conversion, else an eLinearUnits code).
#include <cstddef>
#include <cstdint>

#include "framework/crosssection/clsSuperelevation.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::Fresh();
    clsSuperelevation sup;
    const int32_t unit = data[0] % 9;
    if (!sup.Import(Fuzz::WriteInput(Fuzz::Bytes(data + 1, size - 1), ".xml"), unit)) return 0;
    FuzzCheck::Finite(sup.Gauge(), "gauge");
    FuzzCheck::Finite(sup.SuperelevationBase(), "superelevation base");
    for (const TCantStation& s : sup.Stations()) {
        FuzzCheck::Finite(s.station, "cant station");
        FuzzCheck::Finite(s.appliedCant, "applied cant");
        FuzzCheck::Finite(s.appliedCantLeft, "applied cant left");
        FuzzCheck::Finite(s.appliedCantRight, "applied cant right");
        FuzzCheck::Finite(s.widthExcess, "width excess");
    }
    return 0;
}
