#include "framework/crosssection/TrackProfile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/clsAppModel.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "platform/Ui.h"

namespace CAligmentsDatas {

namespace {

// Raised when the user cancels; never reported.
struct Cancelled {};

double StartOf(const THzElements& hz) { return Checked::At(hz, 1).dStartChainage; }
double EndOf(const THzElements& hz) {
    const THzElement& e = Checked::At(hz, UBound(hz));
    return e.dStartChainage + e.dLength;
}

// Height of the profile at a chainage, NO_VALUE where it has none (before
// its first element, or out of a circular curve's reach). Past the last
// element the last element continues.
double HeightAt(const TVtElements& vt, double dChainage) {
    if (UBound(vt) < 1 || dChainage < vt[1].dChainage) return NO_VALUE;
    auto it = std::upper_bound(vt.begin() + 1, vt.end(), dChainage,
                               [](double ch, const TVtElement& e) { return ch < e.dChainage; });
    const TVtElement& el = *(it - 1);
    if (el.dRadius != 0.0 && el.dLength <= 0.0) {
        // Circular curve: a chainage farther than |R| from the centre has no height.
        const double xc = el.dChainage - el.dRadius * std::sin(std::atan(el.dGrade));
        if (std::fabs(dChainage - xc) > std::fabs(el.dRadius)) return NO_VALUE;
    }
    const double h = Alg::GetHeightFromVt(vt, dChainage);
    return std::isfinite(h) ? h : NO_VALUE;
}

// One alignment projected onto another, with the index and moving element
// that make a long walk cheap.
class Projector {
public:
    Projector(const THzElements& hzFrom, const THzElements& hzTo)
        : m_hzFrom(hzFrom), m_hzTo(hzTo), m_index(hzTo, 1, UBound(hzTo)) {}
    bool operator()(double dChainage, double& dOffset, double& dChainageTo) {
        dOffset = 0.0;
        dChainageTo = 0.0;
        return Alg::ProjectChainToAnotherAligment(dChainage, m_hzFrom, m_hzTo, m_index, m_nHint, dOffset, dChainageTo);
    }

private:
    const THzElements& m_hzFrom;
    const THzElements& m_hzTo;
    Alg::clsHzStartIndex m_index;
    int32_t m_nHint = 1;
};

void Poll(IctlProgress& progress, double dValue) {
    progress.SetValue(dValue);
    if (progress.CancelPressed()) throw Cancelled{};
}

// First chainage from dFrom towards dTo (either direction) that projects:
// samples dStep apart, then bisection down to dFine. Answers false when none
// does; o and t are those of the last attempt.
bool FindCommonEnd(Projector& project, IctlProgress& progress, double dFrom, double dTo, double dStep, double dFine,
                   double& c, double& o, double& t) {
    const double dDir = dTo >= dFrom ? 1.0 : -1.0;
    double dLast = dFrom;
    for (c = dFrom; dDir * (dTo - c) >= 0.0; c += dDir * dStep) {
        Poll(progress, c);
        if (project(c, o, t)) {
            double lo = dLast, hi = c;  // lo never projected, hi does
            if (hi != dFrom) {
                while (std::fabs(hi - lo) > dFine) {
                    const double mid = 0.5 * (lo + hi);
                    if (project(mid, o, t))
                        hi = mid;
                    else
                        lo = mid;
                }
            }
            c = hi;
            project(c, o, t);
            return true;
        }
        dLast = c;
    }
    return false;
}

// Room for one point per sample over the range, the two ends and element 0,
// so the list does not move as it grows. Capped: an absurd step must not
// claim memory the walk would never fill.
void ReserveSamples(TVtElements& vt, double dRange, double dSample) {
    constexpr double kMax = 1 << 24;
    const double n = dRange / dSample + 4.0;
    if (n > 0.0) vt.reserve(static_cast<size_t>(std::min(n, kMax)));
}

}  // namespace

void AddVtPoint(TVtElements& vt, const clsSuperelevation* pSup, double dChainage, double dOffset, double& dHeight,
                uint8_t nAligment, bool bIsVtAligmentSourceChainageCL) {
    if (dHeight == NO_VALUE) return;
    if (vt.empty()) vt.resize(1);
    // Chainages stay strictly increasing.
    if (UBound(vt) >= 1 && dChainage <= vt.back().dChainage + 0.0001) return;
    if (!pSup) Err::Raise(91, "Object variable or With block variable not set");
    TVtElement e;
    e.dChainage = dChainage;
    if (pSup->IsCoplaneTrack())
        pSup->CalcHeightVtAligmentCoplane(nAligment, dChainage, dOffset, dHeight, bIsVtAligmentSourceChainageCL);
    e.dHeight = dHeight;
    if (UBound(vt) >= 1) {
        TVtElement& prev = vt.back();
        prev.dLength = dChainage - prev.dChainage;
        if (prev.dLength != 0.0) prev.dGrade = (dHeight - prev.dHeight) / std::fabs(prev.dLength);
    }
    vt.push_back(e);
}

bool CreateVtFromVt(uint8_t nAligmentTo, uint8_t nAligmentFrom, uint8_t nAligmentSup, double dStep,
                    IctlProgress& oProgress, bool bIsVtAligmentSourceChainageCL, bool bWalkSource, double dMetre) {
    // A point that cannot be placed fails every sample near it: the failures
    // are gathered and reported once, and the generation fails.
    std::optional<API::ErrorCollector> failures(std::in_place);
    auto reportFailures = [&] {
        const unsigned long n = failures->Count();
        ErrRecord first = failures->First();
        failures.reset();
        if (n == 0) return false;
        if (n > 1) first.sDescription += " (" + std::to_string(n) + " times)";
        first.sSource = "CreateVtFromVt";
        API::ErrHandler(first);
        return true;
    };
    try {
        const THzElements hzT = GetAligmentHz(nAligmentTo);
        const THzElements hzS = GetAligmentHz(nAligmentFrom);
        const TVtElements vtS = GetAligmentVt(nAligmentFrom);
        const std::shared_ptr<clsSuperelevation> pSup = GetAligmentSup(nAligmentSup);
        const CoplaneGeneration coplane;  // the plans stay as they are until the profile is stored
        // Steps are metres, whatever the job's unit.
        const double dSample = dStep * dMetre;
        const double dFine = 0.001 * dMetre;
        if (!(dSample > 0.0)) Err::Raise(Err::kInvalidProcedureCall, "Invalid procedure call or argument");
        const double dStartT = StartOf(hzT), dEndT = EndOf(hzT);
        TVtElements vtNew(1);
        double o = 0.0, t = 0.0, s = 0.0;

        auto add = [&](double ch, double off, double h) {
            AddVtPoint(vtNew, pSup.get(), ch, off, h, nAligmentTo, bIsVtAligmentSourceChainageCL);
        };

        if (bWalkSource) {
            double vs = 0.0, ve = 0.0;
            GetStartEndAligmentVt(nAligmentFrom, vs, ve);
            const double dStartS = StartOf(hzS), dEndS = EndOf(hzS);
            double a = Alg::ProjectChainToAnotherAligment(dStartT, hzT, hzS, o, t) ? t : dStartS;
            double b = Alg::ProjectChainToAnotherAligment(dEndT, hzT, hzS, o, t) ? t : dEndS;
            // The search reaches 20 m beyond the projected ends, in the job's unit.
            a -= 20.0 * dMetre;
            b += 20.0 * dMetre;
            if (a < dStartS) a = dStartS;
            if (dEndS < b) b = dEndS;
            int32_t i = Alg::FindHzElementIndex(a, hzS);
            const int32_t n = UBound(hzS);
            oProgress.SetRanges(a, b);
            ReserveSamples(vtNew, b - a, dSample);
            Projector project(hzS, hzT);

            double c = a;
            if (!FindCommonEnd(project, oProgress, a, b, dSample, dFine, c, o, t)) c = b + dFine;
            double h;
            if (vs <= c && c <= ve) {
                h = HeightAt(vtS, c);
            } else if (std::fabs(c - vs) < 0.01 * dMetre) {
                c = vs;
                h = Checked::At(vtS, 1).dHeight;
            } else {
                c = vs;
                h = NO_VALUE;
            }
            add(dStartT, o, h);

            do {
                Poll(oProgress, c);
                if (project(c, o, t)) add(t, o, vs <= c && c <= ve ? HeightAt(vtS, c) : NO_VALUE);
                c += dSample;
                const THzElement& el = Checked::At(hzS, i);
                if (el.dStartChainage + el.dLength < c) {
                    if (++i > n) break;
                    c = hzS[static_cast<size_t>(i)].dStartChainage;
                }
            } while (c <= b);

            if (!FindCommonEnd(project, oProgress, b, a, dSample, dFine, c, o, t)) c = a - dFine;
            if (vs <= c && c <= ve)
                h = HeightAt(vtS, c);
            else if (std::fabs(c - ve) < 0.01 * dMetre)
                h = Checked::At(vtS, UBound(vtS)).dHeight;
            else
                h = NO_VALUE;
            add(dEndT, o, h);
        } else {
            oProgress.SetRanges(dStartT, dEndT);
            ReserveSamples(vtNew, dEndT - dStartT, dSample);
            Projector project(hzT, hzS);
            double c = dStartT;
            int32_t i = 1;
            const int32_t n = UBound(hzT);
            do {
                Poll(oProgress, c);
                if (project(c, o, s)) add(c, o, HeightAt(vtS, s));
                c += dSample;
                const THzElement& el = Checked::At(hzT, i);
                if (el.dStartChainage + el.dLength < c) {
                    if (++i > n) break;
                    c = hzT[static_cast<size_t>(i)].dStartChainage;
                }
            } while (c <= dEndT);
            c = dEndT;
            if (project(c, o, s)) add(c, o, HeightAt(vtS, s));
        }

        if (reportFailures()) return false;
        if (UBound(vtNew) < 2) {
            std::string sText = AppModel().GetToken("MSG_VT_TRACK_NOT_CREATED");
            if (auto pos = sText.find("{0}"); pos != std::string::npos)
                sText.replace(pos, 3, GetAligmentName(nAligmentTo));
            Platform::ShowMessage(sText, Platform::MsgIcon::Exclamation);
            return false;
        }
        SetAligmentVt(nAligmentTo, std::move(vtNew));
        return true;
    } catch (const Cancelled&) {
        if (failures) failures.reset();
        return false;
    } catch (...) {
        ErrRecord err = API::CurrentError();
        if (failures) reportFailures();  // what went before, then what ended the generation
        err.sSource = "CreateVtFromVt";
        API::ErrHandler(err);
        return false;
    }
}

}  // namespace CAligmentsDatas
