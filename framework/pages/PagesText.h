#pragma once
#include <QString>
#include <cstdint>
#include <string>

class ErrRecord;

// What the page controls use of the application core, in Qt's terms.
namespace Pages {

// Language text of a token (the token itself when the file lacks it).
QString Tok(const char* sToken);
QString Q(const std::string& s);
std::string S(const QString& s);

// Leading number of a text, "," read as "."; 0 when there is none.
double StrToDbl(const QString& sText);
// Fixed decimals, "." whatever the locale.
QString DblToStr(double dValue, int nDecimals);

// The converter's identity and run data.
int16_t JobTypesNumber();
int16_t FormatsSupport();
int32_t FilesToRead();
// File name without folder and extension.
std::string GetFileTitle(const std::string& sPath);

// Hands an error to the common error routine with its source set.
void ReportError(const ErrRecord& err);

}  // namespace Pages
