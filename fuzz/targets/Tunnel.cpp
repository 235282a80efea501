// The tunnel profile file as the tunnel converters read it (clsTunnel).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/crosssection/clsTunnel.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Fresh();
    clsTunnel tunnel;
    if (!tunnel.Load(Fuzz::WriteInput(Fuzz::Bytes(data, size), ".xml"))) return 0;
    std::vector<double> chainages;
    tunnel.GetChainages(chainages);
    for (double ch : chainages) FuzzCheck::Finite(ch, "tunnel profile chainage");
    return 0;
}
