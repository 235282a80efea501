#pragma once
#include <cstdint>
#include <string>

// Bits of the job families a converter supports.
enum eFormatsSupport : int16_t {
    eFormatsRoad = 1,
    eFormatsTunnel = 2,
    eFormatsRail = 4,  // single and double track
    eFormatsPLA = 8,
    eFormatsDTM = 16,
};

// The converter's identity, filled once by the page controller when it is
// created and kept by the application model.
class clsConverterInfo {
public:
    int32_t eType = 0;            // numeric converter type
    std::string sName;            // window caption, settings section, registration "Name="
    std::string sDescription;     // project description, registration "Description="
    int16_t nFormatsSupport = 0;  // eFormatsSupport bits
    std::string sVersion;         // left empty
    int16_t nJobTypesNumber = 0;  // job types offered; 1 skips the job-type page

    // Job types that a set of eFormatsSupport bits offers: one for road, one
    // for tunnel, two for rail (single and double track).
    static int16_t JobTypesNumberOf(int16_t nFormats) {
        int16_t n = 0;
        if (nFormats & eFormatsRoad) n += 1;
        if (nFormats & eFormatsTunnel) n += 1;
        if (nFormats & eFormatsRail) n += 2;
        return n;
    }
};
