#pragma once
#include <string>

// Numbers of the LandXML output: fixed decimals, "." as separator, no
// grouping, rounded half away from zero, whatever the locale. Formatted with
// std::to_chars: the output of large documents is mostly numbers.
namespace LxFormat {

// Appends the value with nDecimals decimals (0 to 17). A value that is not a
// finite number raises the overflow error: it has no place in the document.
void AppendDbl(std::string& out, double dValue, int nDecimals = 6);
std::string Dbl(double dValue, int nDecimals = 6);

// Appends "north east": the point's Y, one blank, its X.
void AppendNE(std::string& out, double dX, double dY);

}  // namespace LxFormat
