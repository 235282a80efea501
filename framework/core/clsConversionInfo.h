#pragma once
#include <cstdint>
#include <string>

// Bits of the input files a converter asks for.
enum eFilesToRead : int16_t {
    eFilesHz = 1,             // horizontal alignment file
    eFilesVt = 2,             // vertical alignment file
    eFilesCr = 4,             // cross-section file
    eFilesStrLnAligment = 8,  // one alignment file read as stringlines, in place of Hz and Vt
    eFilesStrLnCr = 0x20,     // a stringline file in the cross-section row (road jobs)
};

// The data of this conversion.
class clsConversionInfo {
public:
    std::string sJobName;      // from -n; empty otherwise
    int16_t nFilesToRead = 0;  // eFilesToRead bits, set by the hook class

    // The user running the program: the LandXML author.
    std::string GetCreator() const;
    // The LandXML project name: the job name when there is one, else "<" +
    // the names of the ticked input files joined by " + " + ">". The text is
    // raw; the LandXML writer escapes it once when it writes the attribute.
    std::string GetRoadDataName() const;
};
