#pragma once
// How readers read numbers out of text: one function a rule, named for it,
// so that a reader says which rule its format is read by. "." is the decimal
// point whatever the locale, unless the rule says "," may be one.
//
//  whole field      the field, blanks and TABs around it aside, is one finite
//                   number or it is not a number ("12abc" is not)
//  leading number   the number the text starts with; what follows is ignored
//                   ("12.5m" is 12.5, "1,5" is 1)
//  plain number     the run-time's own reader (ST::Val): blanks anywhere
//                   ignored, &H and &O, a D exponent; a leading number
//  comma or dot     "," read as the decimal point too
//
// Numbers that become integers pass IntegerOf or IntegerOrRaise, so that one
// out of the type's range refuses its line instead of being cast.
#include <cmath>
#include <limits>
#include <string_view>

#include "framework/core/ErrRecord.h"

namespace TextRows {

// Whole field: optional sign, digits with an optional "." and exponent. False
// for anything else (empty, "1.2.3", "12abc", "nan", "inf", 1e999), dValue
// left alone.
bool WholeFieldNumber(std::string_view sField, double& dValue);
// The same, where a field holding "," and no "." takes "," as the decimal
// point. While a TOneDecimalMark stands, the file writes its decimals one
// way: the first number with one mark sets it, and a number with the other
// is none ("-3,000" among "12.500" is -3000 grouped, not -3).
bool WholeFieldNumberCommaOrDot(std::string_view sField, double& dValue);
// A file writes its decimals one way: the first number with one mark (","
// or ".", not both) sets the file's, and a number with the other one is no
// number of this file. Takes answers whether sNumber's mark is the file's (a
// text with no mark or both always is) and sets it on the first; Mark is
// the file's (0 before any).
class TDecimalMark {
public:
    bool Takes(std::string_view sNumber);
    char Mark() const { return m_c; }

private:
    char m_c = 0;
};
// The reading of one file, for WholeFieldNumberCommaOrDot on this thread
// (scopes nest: the inner one stands until it ends).
class TOneDecimalMark {
public:
    TOneDecimalMark();
    ~TOneDecimalMark();
    TOneDecimalMark(const TOneDecimalMark&) = delete;
    TOneDecimalMark& operator=(const TOneDecimalMark&) = delete;

private:
    TDecimalMark m_mark;
    TDecimalMark* m_pBefore;
};
bool IsWholeFieldNumber(std::string_view sField);
// WholeFieldNumber or raise 13 "Type mismatch: 'FIELD' is not a number".
double WholeFieldNumberOrRaise(std::string_view sField);

// A chainage read whole: one number, or kilometres "+" metres ("1+250.5",
// "0+020"), "." the decimal point. "1+2.5x" and "1.100.000" are none.
bool IsWholeChainage(std::string_view sField);

// A number with its thousands grouped by "," ("1,100.000", "-4,000",
// "12,345,678.5"): where blanks part a row's fields such a word is one
// value, which a reader that also cuts at "," would read as two.
bool IsCommaGrouped(std::string_view sWord);

// Leading number of a word: optional sign, digits with at most one ".", an
// optional exponent (an "e" without digits is not part of it). False when
// the word starts with no digit (after the sign and an optional "."), or
// the number is not finite; dValue left alone. Blanks are not skipped.
bool LeadingNumber(std::string_view sWord, double& dValue);
// After leading blanks and TABs the text starts with a leading number
// ("12", "-0.5", ".5", "3abc"): a caption is told from a value before it
// silently becomes 0.
bool HasLeadingNumber(std::string_view sField);
// The leading number after blanks and TABs, 0 when there is none. A value
// beyond the range of a double raises 6 (overflow); one too small for it is 0.
double LeadingNumberOrZero(std::string_view sField);

// Plain number: ST::Val, 0 when the text starts with none.
double PlainNumber(std::string_view sText);
// Plain number after every "," became "." (ST::StrToDbl).
double PlainNumberCommaOrDot(std::string_view sText);
// The trimmed text holds a digit and nothing but digits and "+", ",", "-",
// "." (ST::IsNumber): what a plain number is checked by first.
bool HasOnlyNumberCharacters(std::string_view sText);

// Raises 6 "Overflow: <sWhat> (<d>) is out of range" for d.
[[noreturn]] void RaiseIntegerOutOfRange(double d, std::string_view sWhat);

// d without its fraction (toward zero, as a cast does) into n as a T. False,
// n left alone, when d is not finite or lies beyond T: for a reader that
// refuses a bad field with an error of its own. Callers whose rule rounds
// pass std::round(d) or std::nearbyint(d).
template <class T>
bool IntegerOf(double d, T& n) {
    static_assert(std::numeric_limits<T>::is_integer);
    const double t = std::trunc(d);
    // Both bounds are exact as doubles for the types up to 32 bits; for 64
    // bits the upper one rounds up to 2^63 / 2^64, which is itself too large.
    if (!(t >= static_cast<double>(std::numeric_limits<T>::min()) &&
          t < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
        return false;
    n = static_cast<T>(t);
    return true;
}

// The same, raising 6 naming sWhat (e.g. "the record number on line 12")
// when d does not fit.
template <class T>
T IntegerOrRaise(double d, std::string_view sWhat) {
    T n{};
    if (!IntegerOf(d, n)) RaiseIntegerOutOfRange(d, sWhat);
    return n;
}

}  // namespace TextRows
