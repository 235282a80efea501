#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text and number routines shared by every reader and writer. Number text is
// locale-proof: "," is read as the decimal point and "." is always written.
// Columns are 1-based positions in the (UTF-8) text.
namespace ST {

// One token of a split line. The tokenisers fill lists from index 1; index 0
// exists and stays empty.
struct TToken {
    std::string sText;
    int nStart = 0;  // column of the first character
    int nEnd = 0;    // see the tokeniser
};

// Leading number of the text after every "," became "." (the plain number
// reader, see Val); 0 when the text starts with none. A number beyond the
// range of a Double raises error 6 (overflow).
double StrToDbl(std::string_view sText);
// The plain number reader: blanks, tabs and line feeds anywhere are ignored;
// an optional sign, digits, one "." and an exponent with E or D; &H and &O
// read hexadecimal and octal. Reading stops at the first character that
// cannot continue the number; no number gives 0.
double Val(std::string_view sText);

// The value rounded half away from zero (on its exact binary value) to
// nDecimals decimals; "." as separator, no thousands separator, at least one
// digit before the point, "-" for a negative value (-0.0001 gives "-0.000").
// Negative decimals raise error 5; a value that is not finite raises error 6.
std::string DblToStr(double dValue, int nDecimals);

// Text between the first sLeft at or after column nStart and the next sRight;
// empty when sLeft is absent, sRight is absent, or sRight follows at once.
std::string GetStringBetween(std::string_view sText, std::string_view sLeft, std::string_view sRight, int nStart = 1);
// Case-sensitive count, overlapping matches included ("aaa" holds "aa" twice).
int CountOccurrences(std::string_view sText, std::string_view sFind);

// File-name pieces; folders end at "\" or "/".
std::string GetFileName(std::string_view sPath);       // after the last separator
std::string GetFileTitle(std::string_view sPath);      // file name without its last "." and what follows
std::string GetFileExtension(std::string_view sPath);  // after the last "." of the whole path, no point
// True when the path's extension equals sExtension, ignoring case ("XML" = "xml").
bool ExtensionIs(std::string_view sPath, std::string_view sExtension);

// ASCII letters changed case, every other byte (UTF-8 sequences too) kept,
// whatever the locale: for key words and extensions, not for display text.
std::string AsciiUpper(std::string_view sText);
std::string AsciiLower(std::string_view sText);

// Splits a fixed-layout listing line at runs of one separator character; only
// the first 799 columns count. tokens[1..nCount]; a token's nEnd is the column
// before the separator that ends it, or 799 for the last. An empty line gives
// one empty token; a line ending in separators a last empty one.
void SplitBySeparator(std::string_view sLine, char cSeparator, int& nCount, std::vector<TToken>& tokens);

// Splits at every occurrence of sSeparator. A token's nEnd is the column of
// the separator that ends it (line length + 1 for the last). Tokens are stored
// while no more than nMax are stored (so up to nMax + 1); nMax comes back as
// the number stored when that is smaller, else unchanged. Empty tokens are
// dropped when bSkipEmpty.
void SplitTokens(std::string_view sLine, std::string_view sSeparator, int& nMax, std::vector<TToken>& tokens,
                 bool bSkipEmpty);

// True when the blank-trimmed text holds at least one digit and nothing but
// digits and "+", ",", "-", ".".
bool IsNumber(std::string_view sText);

// Station text k+mmm.mmm to a number: 1+234.567 gives 1234.567, 12+34 gives
// 1234, -0+100 gives -100, 1-200 gives 800; a text without "+" or "-" after
// its sign is read as a plain number. sText is trimmed in place.
double ParseChainage(std::string& sText);

// The trimmed text with sPad put in front (nWidth - length) times.
std::string PadLeft(std::string_view sText, int nWidth, std::string_view sPad);
// Runs of blanks become one blank; leading and trailing blanks go. Tabs stay.
void RemoveExtraSpaces(std::string& sText);

// Leading and trailing blanks (spaces only) removed.
std::string Trim(std::string_view sText);

// An argument list as one text, the words joined by single blanks.
std::string JoinArguments(const std::vector<std::string>& args);

}  // namespace ST
