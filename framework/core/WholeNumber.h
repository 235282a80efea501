#pragma once
// A field that must be one number as a whole: optional sign, digits with an
// optional "." and exponent, blanks and TABs around it aside. "1,100.000",
// "12.5x", "nan", "inf" and an empty field are no numbers: a value read in
// part would move a point without a word. Readers of every layer share it
// (the listing readers through TextRows, the LandXML reader directly).
#include <string_view>

namespace WholeNumber {

// dValue is left alone when the field is no number. With bComma, a field
// holding "," and no "." takes "," as the decimal point.
bool Read(std::string_view sField, double& dValue, bool bComma);

}  // namespace WholeNumber
