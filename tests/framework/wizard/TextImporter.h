#pragma once
// A small importer of plain text files, for the tests of the shared wizard:
// a converter made of it runs the whole wizard without any real format.
//
// Plan file: "NAME n", "UNIT code", "START chainage x y azimuth-degrees",
//            then "L length" or "A signed-radius length" per element,
//            "EQ ahead back internal" per station equation.
// Profile:   "V chainage height [signed-radius curve-length]" per vertex.
// Sections:  "LAYER name point-name point-name ...", "S chainage",
//            "P layer-index offset height [point-name]".
// Stringlines: "STRLN name" then "P chainage x y z" per point.
// "#" starts a comment line; "FAIL" anywhere makes the import answer false
// after reading the rest.
#include "framework/converter/IImporter.h"

class TextImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;

    // What the wizard asked, for the tests.
    struct TCall {
        std::string sProcedure;
        std::string sPath;
        int16_t nFilterIndex = 0;
    };
    static std::vector<TCall>& Calls();
};

// The values of the test converter "Ktest" with the given job families and
// input-file bits.
TConverterDef TextConverter(int16_t nFormats, int16_t nFilesToRead, const std::string& sName = "Ktest");
