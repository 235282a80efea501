// Jasko's plan block: two fixed-column lines per element, start azimuths from
// the end points.
#include <cmath>
#include <optional>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/alignment/StartAzimuth.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "importers/common/NumberRules.h"
#include "importers/jasko/Entry.h"

namespace Jasko::Entry {

namespace {

using TextRows::Columns;

TPoint Point(double x, double y) {
    TPoint p;
    p.dX = x;
    p.dY = y;
    return p;
}

// The fields of one plan element as its two lines give them.
struct TPlanLines {
    int nType = 0;
    double dStartCh = 0.0, dStartX = 0.0, dStartY = 0.0;
    double dEndCh = 0.0, dEndX = 0.0, dEndY = 0.0;
};

class CPlanBlock {
public:
    CPlanBlock(THzElements& hz, const std::string& sPath) : m_hz(hz), m_sPath(sPath) {}

    void Element(const std::string& s1, const std::string& s2, std::size_t nLine) {
        m_nLine = nLine;
        const std::size_t nSecond = nLine + 1;
        TPlanLines f;
        const double dType = Number(Columns(s1, 1, 1), nLine, "element type");
        f.nType = static_cast<int>(dType);
        f.dStartCh = Number(Columns(s2, 20, 18), nSecond, "start chainage");
        f.dStartX = Number(Columns(s2, 38, 18), nSecond, "start X");
        f.dStartY = Number(Columns(s2, 56, 18), nSecond, "start Y");
        f.dEndCh = Number(Columns(s2, 74, 18), nSecond, "end chainage");
        f.dEndX = Number(Columns(s2, 92, 18), nSecond, "end X");
        f.dEndY = Number(Columns(s2, 110, 18), nSecond, "end Y");

        THzElement el;
        el.dStartChainage = f.dStartCh;
        el.dStartX = f.dStartX;
        el.dStartY = f.dStartY;
        el.dLength = f.dEndCh - f.dStartCh;
        const TPoint p = Point(f.dStartX, f.dStartY), q = Point(f.dEndX, f.dEndY);
        switch (f.nType) {
            case 1:
                el.dStartAzimuth = GM::Azimuth(p, q);
                m_dCarried = 0.0;
                break;
            case 2: {
                const double r = Number(Columns(s1, 56, 23), nLine, "arc radius");
                // The file's radius is positive for a turn to the left.
                el.dRadius = -r;
                el.dStartAzimuth = Alg::StartAzimuthOrChord(Alg::ArcStartAzimuthByLength(p, q, el.dRadius, el.dLength),
                                                            p, q, [&] { return "the arc at " + Station(el); });
                m_dCarried = el.dRadius;
                break;
            }
            case 3:
                Clothoid(s1, el, p, q);
                break;
            default:
                LogLine(m_sPath, nLine, "element type " + std::to_string(f.nType) + " is read as a straight");
                el.dStartAzimuth = GM::Azimuth(p, q);
                break;
        }
        el.nNumber = static_cast<int32_t>(m_hz.size());
        m_hz.push_back(el);
    }

private:
    static std::string Station(const THzElement& el) { return ST::DblToStr(el.dStartChainage, 3); }

    void Clothoid(const std::string& s1, THzElement& el, const TPoint& p, const TPoint& q) {
        el.dA = Number(Columns(s1, 10, 23), m_nLine, "clothoid parameter");
        if (m_dCarried != 0.0) {
            el.dRadius = m_dCarried;
        } else {
            // An infinite start radius carries the turn in its sign.
            const std::string_view sSign = Columns(s1, 9, 1);
            if (sSign.size() != 1 || sSign[0] < '0' || sSign[0] > '9')
                TextRows::RaiseBadElementValue(m_sPath, m_nLine, "clothoid sign digit", sSign, "is not a digit");
            el.dRadius = sSign[0] == '0' ? INFINITE_RADIUS : -INFINITE_RADIUS;
        }
        // The direction flag is a digit or blank: anything else is a spoilt
        // value, which would turn the transition round.
        const std::string_view sFlag = Columns(s1, 8, 1);
        if (!TextRows::IsBlankLine(sFlag) && (sFlag[0] < '0' || sFlag[0] > '9'))
            TextRows::RaiseBadElementValue(m_sPath, m_nLine, "clothoid direction flag", sFlag, "is not a digit");
        const bool bStart = sFlag != "2";
        const double dEndRadius = Alg::GetSpiralEndRadius(el, NO_VALUE, NO_VALUE, bStart);
        const auto sWhat = [&] { return "the clothoid at " + Station(el); };
        const double r0 = el.dRadius;
        const double a2 = el.dA * el.dA;
        switch (Alg::ClassifySpiralRadii(r0, dEndRadius)) {
            case skFromTangent:
            case skToTangent:
                el.dStartAzimuth = Alg::StartAzimuthOrChord(
                    Alg::ClothoidStartAzimuth(p, q, r0, dEndRadius, el.dLength, el.dA), p, q, sWhat);
                break;
            default: {
                // Curve to curve: through the clothoid's origin, which the file gives.
                TPoint o;
                o.dX = Number(Columns(s1, 33, 23), m_nLine, "clothoid origin X");
                o.dY = Number(Columns(s1, 56, 23), m_nLine, "clothoid origin Y");
                const double dToOrigin = Checked::Div(a2, std::fabs(r0));
                if (std::fabs(dEndRadius) > std::fabs(r0)) {
                    // The origin lies beyond the end: the transition from the start on to it.
                    el.dStartAzimuth = Alg::StartAzimuthOrChord(
                        Alg::ClothoidStartAzimuth(p, o, r0, INFINITE_RADIUS, dToOrigin, el.dA), p, q, sWhat);
                } else {
                    // The origin lies before the start: the direction there, turned
                    // by the tangent angle at the start.
                    const double s = r0 < 0.0 ? -1.0 : 1.0;
                    const std::optional<double> o0 =
                        Alg::ClothoidStartAzimuth(o, p, s * INFINITE_RADIUS, r0, dToOrigin, el.dA);
                    if (o0) {
                        double tau = Checked::Div(dToOrigin * dToOrigin, 2.0 * a2);
                        GM::ReduceAngle(tau);
                        double az = *o0 + s * tau;
                        el.dStartAzimuth = GM::ReduceAngle(az);
                    } else {
                        el.dStartAzimuth = Alg::StartAzimuthOrChord(std::nullopt, p, q, sWhat);
                    }
                }
                break;
            }
        }
        m_dCarried = dEndRadius;
    }

    // A field of an element line: a number, or the file is refused.
    double Number(std::string_view sField, std::size_t nLine, std::string_view sWhat) const {
        double d = 0.0;
        if (!FieldNumber(sField, d)) TextRows::RaiseBadElementField(m_sPath, nLine, sWhat, sField);
        return d;
    }

    THzElements& m_hz;
    const std::string& m_sPath;
    std::size_t m_nLine = 0;  // the element's first line
    // The radius at the end of the element read last.
    double m_dCarried = 0.0;
};

bool ReadPlan(THzElements& hz, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    std::string sLine, sSecond;
    if (!FindBlock(reader, sPath, "  3", sLine)) return false;
    CPlanBlock block(hz, sPath);
    // A blank line is a page line wherever it stands: passed over.
    const auto readLine = [&](std::string& s) {
        while (reader.ReadLine(s))
            if (!TextRows::IsBlankLine(s)) return true;
        return false;
    };
    while (readLine(sLine)) {
        if (sLine[0] == ' ') {
            EndBlockOrRaise(sLine, sPath, reader.LineNumber());
            break;  // the next block's header
        }
        const std::size_t nLine = reader.LineNumber();
        if (!readLine(sSecond)) RaiseNotValid(sPath, nLine, "the file ends within a plan element");
        block.Element(sLine, sSecond, nLine);
    }
    TextRows::RaiseIfReadFailed(reader);
    if (UBound(hz) < 1) RaiseNotValid(sPath, reader.LineNumber(), "the plan block holds no element");
    return true;
}

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    // The file writes its decimals one way.
    const TextRows::TOneDecimalMark decimals;
    return CommonEntry::ImportPlan(hz, sName, sPath, [&](THzElements& list) { return ReadPlan(list, sPath); });
}

}  // namespace Jasko::Entry
