/*
 * Holds the alignments in one vector shared by the whole program and hands their parts in and out
 * by alignment number. A setter stores its part and raises the matching bit in nType; the getters
 * that go through WithPart test that bit before they copy the part out. A slot has to exist first,
 * so InitAligments and AddAligment come before the setters. Work done inside Trap or TrapVoid
 * ends, on failure, in a report under the routine's own name and, for a getter, an empty fallback
 * value.
 */
#include "framework/alignment/CAligmentsDatas.h"

#include <utility>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/ErrReport.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrNumbers.h"

namespace CAligmentsDatas {

namespace {

// Slots 0..count; empty until the first InitAligments.
std::vector<TAligment>& Store() {
    // Built on the first call and kept until the program ends. References into it die when
    // AddAligment grows the vector or InitAligments resets it, so none may be kept across those
    // calls.
    static std::vector<TAligment> aligments;
    return aligments;
}

TAligment& At(int nAligment) { return Checked::At(Store(), nAligment); }

[[noreturn]] void RaiseAbsent(const char* sDescription) { Err::Raise(Err::kNotAvailable, sDescription); }

// Reads a part that the presence bit says is there, else raises 20000.
TAligment& WithPart(int nAligment, int16_t nBit, const char* sAbsent) {
    // The index is checked before the bit, so a number outside the store gives the subscript error
    // and not the "There are not ..." text. The reference points into the store; the getters'
    // lambdas return by value, which is what makes the caller's copy.
    TAligment& a = At(nAligment);
    if ((a.nType & nBit) == 0) RaiseAbsent(sAbsent);
    return a;
}

}  // namespace

// Dropping the slots also releases the store's share of each cant table and tunnel; callers that
// still hold one keep it alive.
void InitAligments() { Store().assign(1, TAligment{}); }

int GetAligmentsCount() {
    const auto n = Store().size();
    // A store never initialised and one with just slot 0 both count as 0. With 256 slots the
    // answer is 255; one more raises the overflow.
    if (n <= 1) return 0;
    if (n - 1 > 255) Err::Raise(Err::kOverflow, "Overflow");
    return static_cast<int>(n - 1);
}

void AddAligment() {
    // Slot 0 must exist before the first real alignment. On an empty store two slots are made, so
    // the new alignment gets index 1 and not 0.
    if (Store().empty()) Store().emplace_back();
    Store().emplace_back();
}

int16_t GetAligmentType(int nAligment) { return At(nAligment).nType; }

bool ExistAlignment(int32_t nMask, int nAligment) {
    if (nAligment < 0 || nAligment >= static_cast<int>(Store().size())) return false;
    // With two bits in nMask both parts must be present. A mask of 0 is true for any slot that
    // exists, slot 0 included.
    return (Store()[static_cast<size_t>(nAligment)].nType & nMask) == nMask;
}

std::string GetAligmentName(int nAligment) {
    return AlignmentErr::Trap("GetAligmentName", std::string(), [&] { return At(nAligment).sName; });
}

void SetAligmentName(int nAligment, const std::string& sName) {
    AlignmentErr::TrapVoid("SetAligmentName", [&] { At(nAligment).sName = sName; });
}

THzElements GetAligmentHz(int nAligment) {
    return AlignmentErr::Trap("GetAligmentHz", THzElements(), [&] {
        return WithPart(nAligment, atHorizontal, "There are not Hz aligment to return").Hz;
    });
}

void SetAligmentHz(int nAligment, const THzElements& hz) {
    AlignmentErr::TrapVoid("SetAligmentHz", [&] {
        TAligment& a = At(nAligment);
        // The bit is ORed in so that the other parts stay marked. An empty list also counts as
        // stored: the getter then returns it without an error.
        a.nType |= atHorizontal;
        a.Hz = hz;
    });
}

THzElement GetAligmentHzWithChainage(int nAligment, double dChainage) {
    return AlignmentErr::Trap("GetAligmentHzWithChainage", THzElement(), [&] {
        const TAligment& a = WithPart(nAligment, atHorizontal, "There are not Hz aligment to return");
        // An index outside the list raises here, inside the trap, and so ends as a report and the
        // zeroed element.
        return Checked::At(a.Hz, Alg::FindHzElementIndex(dChainage, a.Hz));
    });
}

TVtElements GetAligmentVt(int nAligment) {
    return AlignmentErr::Trap("GetAligmentVt", TVtElements(), [&] {
        return WithPart(nAligment, atVertical, "There are not Vt aligment to return").Vt;
    });
}

void SetAligmentVt(int nAligment, const TVtElements& vt) {
    AlignmentErr::TrapVoid("SetAligmentVt", [&] {
        TAligment& a = At(nAligment);
        a.nType |= atVertical;
        a.Vt = vt;
    });
}

void SetAligmentVt(int nAligment, TVtElements&& vt) {
    AlignmentErr::TrapVoid("SetAligmentVt", [&] {
        TAligment& a = At(nAligment);
        a.nType |= atVertical;
        // At runs before the move, so a bad index leaves the caller's list intact; after a
        // successful call its content must not be relied on.
        a.Vt = std::move(vt);
    });
}

size_t GetAligmentVtSize(int nAligment) {
    // This test covers both the range and the bit, which is why the next line can index without a
    // check and why absence is not reported.
    if (!ExistAlignment(atVertical, nAligment)) return 0;
    return Store()[static_cast<size_t>(nAligment)].Vt.size();
}

void GetStartEndAligmentVt(int nAligment, double& dStart, double& dEnd) {
    AlignmentErr::TrapVoid("GetStartEndAligmentVt", [&] {
        const TVtElements& vt = At(nAligment).Vt;
        // Both elements are looked up before either output is written, so a failure cannot leave
        // just one of them changed. A last element at 1200 with length 50 gives dEnd = 1250.
        const TVtElement& first = Checked::At(vt, 1);
        const TVtElement& last = Checked::At(vt, UBound(vt));
        dStart = first.dChainage;
        dEnd = last.dChainage + last.dLength;
    });
}

TStaEquations GetStationEquations(int nAligment) {
    return AlignmentErr::Trap("GetStationEquations", TStaEquations(), [&] {
        return WithPart(nAligment, atStationEquations, "There are not Station equation to return").StaEquations;
    });
}

void SetStationEquations(int nAligment, const TStaEquations& staEq) {
    AlignmentErr::TrapVoid("SetStationEquations", [&] {
        TAligment& a = At(nAligment);
        a.nType |= atStationEquations;
        a.StaEquations = staEq;
    });
}

bool ExistStationEquations(int nAligment) {
    if (nAligment < 0 || nAligment >= static_cast<int>(Store().size())) return false;
    const TAligment& a = Store()[static_cast<size_t>(nAligment)];
    // The bit alone is not enough, because SetStationEquations raises it for an empty list too.
    // Equations count from index 1, hence the upper bound above 0.
    return (a.nType & atStationEquations) != 0 && UBound(a.StaEquations) > 0;
}

TCrossSections GetAligmentCr(int nAligment) {
    return AlignmentErr::Trap("GetAligmentCr", TCrossSections(), [&] {
        return WithPart(nAligment, atCrossSections, "There are not Cr aligment to return").Cr;
    });
}

void SetAligmentCr(int nAligment, const TCrossSections& cr) {
    AlignmentErr::TrapVoid("SetAligmentCr", [&] {
        TAligment& a = At(nAligment);
        a.nType |= atCrossSections;
        a.Cr = cr;
    });
}

std::shared_ptr<clsSuperelevation> GetAligmentSup(int nAligment) {
    return AlignmentErr::Trap("GetAligmentSup", std::shared_ptr<clsSuperelevation>(), [&] {
        return WithPart(nAligment, atSuperelevation, "There are not Sup aligment to return").Sup;
    });
}

void SetAligmentSup(int nAligment, std::shared_ptr<clsSuperelevation> oSup) {
    AlignmentErr::TrapVoid("SetAligmentSup", [&] {
        TAligment& a = At(nAligment);
        // The bit is set for a null pointer as well; GetAligmentSup then answers null without
        // reporting an error.
        a.nType |= atSuperelevation;
        a.Sup = std::move(oSup);
    });
}

std::shared_ptr<clsTunnel> GetAligmentTnl(int nAligment) {
    return AlignmentErr::Trap("GetAligmentTnl", std::shared_ptr<clsTunnel>(), [&] {
        return WithPart(nAligment, atTunnel, "There are not tunnel aligment to return").Tnl;
    });
}

void SetAligmentTnl(int nAligment, std::shared_ptr<clsTunnel> oTunnel) {
    AlignmentErr::TrapVoid("SetAligmentTnl", [&] {
        TAligment& a = At(nAligment);
        a.nType |= atTunnel;
        a.Tnl = std::move(oTunnel);
    });
}

TStringLines GetAligmentStrLn(int nAligment) {
    return AlignmentErr::Trap("GetAligmentStrLn", TStringLines(), [&] {
        return WithPart(nAligment, atStringLines, "There are not StrLn aligment to return").StrLns;
    });
}

void SetAligmentStrLn(int nAligment, const TStringLines& strLns) {
    AlignmentErr::TrapVoid("SetAligmentStrLn", [&] {
        TAligment& a = At(nAligment);
        a.nType |= atStringLines;
        a.StrLns = strLns;
    });
}

bool GetAligmentStrLnWithName(TStringLine& strLn, int nAligment, const std::string& sName) {
    if (sName.empty()) return false;
    return AlignmentErr::Trap("GetAligmentStrLnWithName", false, [&] {
        const TAligment& a = At(nAligment);
        // Having no stringlines is an ordinary "not found" here, so the bit is tested by hand
        // instead of through WithPart, which would raise and be reported.
        if ((a.nType & atStringLines) == 0) return false;
        const TStringLines& s = a.StrLns;
        for (int i = 1; i <= s.nCount; ++i) {
            const TStringLine& line = Checked::At(s.Lines, i);
            if (line.sName == sName) {
                // strLn is written on a match only, so the caller's value survives a failed
                // search. Among equal names the lowest index wins.
                strLn = line;
                return true;
            }
        }
        return false;
    });
}

}  // namespace CAligmentsDatas
