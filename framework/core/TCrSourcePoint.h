#pragma once
#include <string>
#include <string_view>

// A cross-section point as an importer hands it over to the cross-section
// routines. Importers keep these in 1-based lists: slot 0 is not a point.
struct TCrSourcePoint {
    // The code is a fixed-length text of eight characters; "xxxxxxxx" means
    // the point has none.
    static constexpr std::size_t kCodeLength = 8;
    static constexpr std::string_view kNoCode = "xxxxxxxx";

    double dOffset = 0.0;
    double dHeight = 0.0;
    std::string sCode = std::string(kNoCode);
    double dValue = 0.0;  // carried along; the cross-section routines never read it

    // Stores a code as the fixed-length field would: cut to eight characters
    // or padded with blanks.
    void SetCode(std::string_view code) {
        sCode.assign(code.substr(0, kCodeLength));
        sCode.resize(kCodeLength, ' ');
    }
};
