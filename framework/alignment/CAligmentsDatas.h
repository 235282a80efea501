#pragma once
// The alignment store: the numbered alignments of one conversion. Slot 0 is
// the LandXML reader's scratch slot; alignments 1..count are the job's.
//
// Getters hand out copies (the cant table and tunnel profile set are shared
// references). A getter asked for a part that was never stored reports error
// 20000 through the error routine (logged only) and answers an empty value;
// no operation but the four marked "raises" passes an error to its caller.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace CAligmentsDatas {

// Drops every alignment: slot 0 only, all zero; count 0.
void InitAligments();
// Number of alignments besides slot 0. Raises overflow above 255.
int GetAligmentsCount();
// Appends an empty alignment; its index is the new count.
void AddAligment();
// Presence mask. Raises the subscript error for an index outside the store.
int16_t GetAligmentType(int nAligment);

// True when the alignment exists and its mask holds every bit of nMask.
bool ExistAlignment(int32_t nMask, int nAligment);

std::string GetAligmentName(int nAligment);
void SetAligmentName(int nAligment, const std::string& sName);

THzElements GetAligmentHz(int nAligment);
void SetAligmentHz(int nAligment, const THzElements& hz);
// Copy of the stored horizontal element that holds the chainage; an all-zero
// element when there is none.
THzElement GetAligmentHzWithChainage(int nAligment, double dChainage);

TVtElements GetAligmentVt(int nAligment);
void SetAligmentVt(int nAligment, const TVtElements& vt);
void SetAligmentVt(int nAligment, TVtElements&& vt);
// Size of the stored vertical list (element 0 included) without copying it;
// 0 when the alignment or its vertical part is absent.
size_t GetAligmentVtSize(int nAligment);
// First chainage and last chainage + length of the vertical elements; both
// outputs stay unchanged when the list has no element 1.
void GetStartEndAligmentVt(int nAligment, double& dStart, double& dEnd);

TStaEquations GetStationEquations(int nAligment);
void SetStationEquations(int nAligment, const TStaEquations& staEq);
// Bit 0x80 set and at least one equation; any failure answers false silently.
bool ExistStationEquations(int nAligment);

TCrossSections GetAligmentCr(int nAligment);
void SetAligmentCr(int nAligment, const TCrossSections& cr);

// The stored objects themselves (shared), or null when absent.
std::shared_ptr<clsSuperelevation> GetAligmentSup(int nAligment);
void SetAligmentSup(int nAligment, std::shared_ptr<clsSuperelevation> oSup);
std::shared_ptr<clsTunnel> GetAligmentTnl(int nAligment);
void SetAligmentTnl(int nAligment, std::shared_ptr<clsTunnel> oTunnel);

TStringLines GetAligmentStrLn(int nAligment);
void SetAligmentStrLn(int nAligment, const TStringLines& strLns);
// Copies the first stringline named exactly sName into strLn.
bool GetAligmentStrLnWithName(TStringLine& strLn, int nAligment, const std::string& sName);

// Turns vertical intersection points into element form, in place. False for
// a list without elements. Traps nothing: a curve point of length 0 raises
// 9999 "Unknown vertical element".
bool ConvertVerticalDataToOrdexData(TVtElements& vt, bool bCircLength);

// How a vertical intersection point was printed: the rounding of its
// station, its height and its curve's radius or length (0 without a curve).
struct TVtRounding {
    double dChainage = 0.0;
    double dHeight = 0.0;
    double dCurve = 0.0;
};

// As above, with the printed rounding of each point (1-based, one per point
// of vt; ignored when the counts differ): touching curves that overlap by no
// more than what the rounding of their own printed values makes of their
// tangents touch, as do those within a station's tolerance. Of two such
// curves the shorter is kept whole and the longer gives way: it starts later
// on its own curve, or the one before ends where it starts; where neither
// can be cut to meet the other, the later one goes on whole from where the
// one before ends. Any other element before gives way to the next.
bool ConvertVerticalDataToOrdexData(TVtElements& vt, bool bCircLength, const std::vector<TVtRounding>& rounding);

}  // namespace CAligmentsDatas
