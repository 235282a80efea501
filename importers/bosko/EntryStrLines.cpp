// GENIO strings into stringlines: polylines, strings with their own
// chainages (6 dimensions) and geometry strings (12 dimensions), split into
// linked pieces at gap marks.
#include <array>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/bosko/Entry.h"
#include "platform/LargeBlocks.h"
#include "xmlreader/ReaderAlg.h"

namespace Bosko::Entry {

namespace {

constexpr int32_t kNoData = 10100;
constexpr int32_t kPointError = 10101;
constexpr int32_t kLineError = 10102;
constexpr int32_t kGapError = 10103;

// Answers of one piece.
enum ePiece : int32_t {
    pcEnded = 0,
    pcGap = 1,
    pcNothingLeft = 2,
    pcTooFewPoints = 10,
    pcShortPoint = 11,
    pcUnknownKind = 12,
    pcNoHzElement = 13,  // a 12-dimension piece in which no point starts an element
    pcFailed = 255,
};

constexpr double kStraightRadius = 999999.9;

// The points of a string as the conversion sees them: offsets added to X and
// Y; a gap mark is the sign of a coordinate, cleared by dropping it.
class Points {
public:
    Points(TGenioLine& line, bool bGapMarks) : m_line(line), m_d(line.nDimension), m_bGapMarks(bGapMarks) {}

    int32_t Last() const { return m_line.PointCount() - 1; }
    double Raw(int32_t k, int32_t d) const { return m_line.Values[Index(k, d)]; }
    double X(int32_t k) const { return Raw(k, 0) + m_line.dXOffset; }
    double Y(int32_t k) const { return Raw(k, 1) + m_line.dYOffset; }
    double Z(int32_t k) const { return Raw(k, 2); }
    TPoint P(int32_t k) const {
        TPoint p;
        p.dX = X(k);
        p.dY = Y(k);
        return p;
    }
    const std::string& HzCode(int32_t k) const { return m_line.Codes[static_cast<std::size_t>(k) * 2]; }
    const std::string& VtCode(int32_t k) const { return m_line.Codes[static_cast<std::size_t>(k) * 2 + 1]; }

    // A point negative in both X and Y, or the last point with a negative X,
    // carries no mark: its signs are dropped.
    void DetectnullValues(int32_t k) {
        if (!m_bGapMarks) return;
        if ((X(k) < 0 && Y(k) < 0) || (k == Last() && X(k) < 0)) {
            Clear(k, 0);
            Clear(k, 1);
        }
    }
    // A negative X on point k and a negative Y on point k + 1 mark a gap
    // between them; both marks are cleared.
    bool DetectGap(int32_t k) {
        if (!m_bGapMarks || k >= Last()) return false;
        if (X(k) < 0 && Y(k + 1) < 0) {
            Clear(k, 0);
            Clear(k + 1, 1);
            return true;
        }
        return false;
    }

private:
    std::size_t Index(int32_t k, int32_t d) const {
        return static_cast<std::size_t>(k) * static_cast<std::size_t>(m_d) + static_cast<std::size_t>(d);
    }
    void Clear(int32_t k, int32_t d) {
        double& v = m_line.Values[Index(k, d)];
        if (v < 0) v = -v;
    }

    TGenioLine& m_line;
    int32_t m_d;
    bool m_bGapMarks;
};

// As long as the piece has no vertical element, a null height adds none.
void AddVtElement(TVtElements& vt, double dChainage, double dHeight, double dLength) {
    if (vt.size() <= 1 && GM::IsNullValue(dHeight)) return;
    TVtElement e;
    e.nNumber = static_cast<int32_t>(vt.size());
    e.dChainage = dChainage;
    e.dHeight = dHeight;
    e.dLength = dLength;
    vt.push_back(e);
}

THzElement& AddHzElement(THzElements& hz, double dChainage, const TPoint& p, double dAzimuth, double dLength) {
    THzElement& e = hz.emplace_back();
    e.nNumber = static_cast<int32_t>(hz.size()) - 1;
    e.dStartChainage = dChainage;
    e.dStartX = p.dX;
    e.dStartY = p.dY;
    e.dStartAzimuth = dAzimuth;
    e.dLength = dLength;
    return e;
}

// The straight element from point k to point k + 1 once the marks of k + 1
// are cleared; bGap tells whether a gap follows k + 1.
double AddStraight(Points& pts, int32_t k, double dChainage, THzElements& hz, bool& bGap) {
    pts.DetectnullValues(k + 1);
    bGap = pts.DetectGap(k + 1);
    const TPoint a = pts.P(k), b = pts.P(k + 1);
    const double dLength = GM::Distance(a, b);
    AddHzElement(hz, dChainage, a, GM::Azimuth(a, b), dLength);
    return dLength;
}

int32_t FillPolyline(Points& pts, int32_t nDimension, THzElements& hz, TVtElements& vt, int32_t& nStart,
                     double& dChainage) {
    const int32_t nLast = pts.Last();
    double ch = dChainage;
    for (int32_t k = nStart; k < nLast; ++k) {
        bool bGap = false;
        const double dLength = AddStraight(pts, k, ch, hz, bGap);
        if (nDimension > 2) AddVtElement(vt, ch, pts.Z(k), dLength);
        ch += dLength;
        if (bGap) {
            nStart = k + 2;
            dChainage = ch + GM::Distance(pts.P(k + 1), pts.P(k + 2));
            if (nDimension > 2) AddVtElement(vt, ch, pts.Z(k + 1), 0.0);
            return pcGap;
        }
    }
    if (nDimension > 2) AddVtElement(vt, ch, pts.Z(nLast), 0.0);
    return pcEnded;
}

int32_t Fill6D(Points& pts, THzElements& hz, TVtElements& vt, int32_t& nStart, double& dChainage) {
    const int32_t nLast = pts.Last();
    int32_t nEnd = nLast;
    int32_t nAnswer = pcEnded;
    for (int32_t k = nStart; k < nLast; ++k) {
        bool bGap = false;
        const double dLength = AddStraight(pts, k, pts.Raw(k, 3), hz, bGap);
        AddVtElement(vt, pts.Raw(k, 3), pts.Z(k), dLength);
        if (bGap) {
            nEnd = k + 1;
            nStart = k + 2;
            dChainage = pts.Raw(k + 2, 3);
            nAnswer = pcGap;
            break;
        }
    }
    // The piece's last point closes it with an element of length 0.
    AddHzElement(hz, pts.Raw(nEnd, 3), pts.P(nEnd), 0.0, 0.0);
    AddVtElement(vt, pts.Raw(nEnd, 3), pts.Z(nEnd), 0.0);
    return nAnswer;
}

double Sign(double d) { return d < 0 ? -1.0 : 1.0; }

double GetSpiralParameter(std::string_view sCode, double dR1, double dR2, double dLength) {
    return sCode.starts_with("S") ? Alg::GetClothoidParameter(dR1, dR2, dLength) : 0.0;
}

// One point of a 12-dimension string: the horizontal element it starts or
// closes, and its vertical element.
class Geometry12D {
public:
    Geometry12D(Points& pts, double dAngleFactor, THzElements& hz, TVtElements& vt)
        : m_pts(pts), m_dFactor(dAngleFactor), m_hz(hz), m_vt(vt) {}

    void Point(int32_t k) {
        Horizontal(k);
        Vertical(k);
    }

private:
    void Horizontal(int32_t k) {
        const std::string hc = ST::Trim(m_pts.HzCode(k));
        if (!IsGeometryPointCode(hc)) return;
        const double dChainage = m_pts.Raw(k, 3);
        if (hc == "PAC" || hc == "PAT") {
            if (m_hz.size() > 1) m_hz.back().dLength = dChainage - m_hz.back().dStartChainage;
            return;
        }
        const double dRadius = GetRadiusOfPoint(hc, m_pts.Raw(k, 5));
        if (m_hz.size() > 1) {
            THzElement& p = m_hz.back();
            const double L = dChainage - p.dStartChainage;
            p.dLength = L;
            if (std::fabs(std::fabs(p.dRadius) - INFINITE_RADIUS) <= 0.0001) {
                p.dRadius = Sign(dRadius) * INFINITE_RADIUS;
            } else if (std::fabs(std::fabs(p.dRadius) - kStraightRadius) <= 0.001) {
                p.dRadius = Sign(dRadius) * INFINITE_RADIUS;
            }
            p.dA = GetSpiralParameter(hc, p.dRadius, dRadius, L);
            // A transition between opposite curves turns at its inflection
            // point: it becomes two, one on each side.
            if (k > 0 && m_pts.HzCode(k - 1).starts_with("CS") && hc.starts_with("SC") &&
                (p.dRadius < 0) != (dRadius < 0)) {
                const double L1 = std::fabs(L * dRadius) / (std::fabs(dRadius) + std::fabs(p.dRadius));
                p.dLength = L1;
                const THzElement before = p;
                const TPoint at = Alg::GetCoordOnSpiral(L1, before, NO_VALUE, NO_VALUE);
                THzElement& q = AddHzElement(m_hz, before.dStartChainage + L1, at, at.dAzimuth, L - L1);
                q.dRadius = Sign(dRadius) * INFINITE_RADIUS;
                q.dA = before.dA;
            }
        }
        TPoint start = m_pts.P(k);
        THzElement& e = AddHzElement(m_hz, dChainage, start, m_pts.Raw(k, 4) * m_dFactor, 0.0);
        e.dRadius = dRadius;
    }

    void Vertical(int32_t k) {
        const std::string vc = ST::Trim(m_pts.VtCode(k));
        if (!IsGeometryPointCode(vc) || vc.starts_with("V")) return;
        TVtElement e;
        e.nNumber = static_cast<int32_t>(m_vt.size());
        e.dChainage = m_pts.Raw(k, 3);
        e.dHeight = m_pts.Z(k);
        e.dGrade = m_pts.Raw(k, 6);
        if (m_vt.size() > 1) {
            TVtElement& prev = m_vt.back();
            prev.dLength = e.dChainage - prev.dChainage;
            const double dGradeChange = e.dGrade - prev.dGrade;
            if ((vc == "PCC" || vc == "PT" || vc == "PRC" || vc == "PAC") && dGradeChange != 0.0)
                prev.dRadius = prev.dLength / dGradeChange;
        }
        m_vt.push_back(e);
    }

    Points& m_pts;
    double m_dFactor;
    THzElements& m_hz;
    TVtElements& m_vt;
};

int32_t Fill12D(Points& pts, double dAngleFactor, THzElements& hz, TVtElements& vt, int32_t& nStart,
                double& dChainage) {
    const int32_t nLast = pts.Last();
    Geometry12D geometry(pts, dAngleFactor, hz, vt);
    int32_t nAnswer = pcEnded;
    for (int32_t k = nStart; k <= nLast; ++k) {
        geometry.Point(k);
        if (k == nLast) break;
        pts.DetectnullValues(k + 1);
        if (pts.DetectGap(k + 1)) {
            geometry.Point(k + 1);
            nStart = k + 2;
            dChainage = pts.Raw(k + 2, 3);
            nAnswer = pcGap;
            break;
        }
    }
    return hz.size() > 1 ? nAnswer : pcNoHzElement;
}

// One piece of the string from nStart; on a gap nStart and dChainage give the
// next piece.
int32_t FillPlaAndAlz(TGenioLine& line, Points& pts, THzElements& hz, TVtElements& vt, int32_t& nStart,
                      double& dChainage, double dAngleFactor) {
    const char* sSource = "FillPlaAndAlz";
    hz.assign(1, THzElement{});
    vt.assign(1, TVtElement{});
    try {
        if (line.PointCount() < 2) return pcTooFewPoints;
        if (nStart >= pts.Last()) Err::Raise(kGapError, "End line and continue procesing gaps " + line.sLabel);
        // At most one element a point: the lists never grow by copying.
        const std::size_t nMost = static_cast<std::size_t>(pts.Last() - nStart) + 3;
        Platform::ReserveLarge(hz, nMost);
        Platform::ReserveLarge(vt, nMost);
        pts.DetectnullValues(nStart);
        if (line.nDimension < 2) Err::Raise(kLineError, "Not known king of line");
        if (line.nDimension == 6) {
            sSource = "Fill6D";
            return Fill6D(pts, hz, vt, nStart, dChainage);
        }
        if (line.nDimension == 12) {
            sSource = "Fill12D";
            return Fill12D(pts, dAngleFactor, hz, vt, nStart, dChainage);
        }
        return FillPolyline(pts, line.nDimension, hz, vt, nStart, dChainage);
    } catch (...) {
        ErrRecord err = API::CurrentError();
        if (err.lNumber == Err::kOverflow) throw;  // the file's fault, not the piece's
        err.sSource = sSource;
        if (err.lNumber == kGapError) {
            err.lNumber = Err::kNotAvailable;  // the chain just ends: logged only
            API::ErrHandler(err);
            return pcNothingLeft;
        }
        API::ErrHandler(err);
        if (err.lNumber == kLineError) return pcUnknownKind;
        if (err.lNumber == kPointError) return pcShortPoint;
        return pcFailed;
    }
}

int16_t AddStrLine(THzElements& hz, TVtElements& vt, const TGenioLine& line, TStringLines& strLns) {
    // A full set fails the string alone (not numbered as an overflow, which fails the file).
    if (strLns.nCount >= INT16_MAX) Err::Raise(kLineError, "Overflow: more than 32767 stringlines");
    // Filled before it joins the set: a stringline that fails is never counted.
    TStringLine s;
    s.sName = line.sLabel;
    s.bGeometry = line.nDimension == 6 || line.nDimension == 12;
    if (hz.size() > 1) {
        s.dStartChainage = hz[1].dStartChainage;
        s.dEndChainage = Checked::Finite(hz.back().dStartChainage + hz.back().dLength);
    }
    s.Hz = std::move(hz);
    s.Vt = std::move(vt);
    hz.assign(1, THzElement{});
    vt.assign(1, TVtElement{});
    if (strLns.Lines.empty()) strLns.Lines.resize(1);
    strLns.Lines.resize(static_cast<std::size_t>(strLns.nCount) + 1);
    strLns.Lines.push_back(std::move(s));
    ++strLns.nCount;
    return strLns.nCount;
}

}  // namespace

bool IsGeometryPointCode(std::string_view sCode) {
    static constexpr std::array<std::string_view, 14> kCodes = {"PBC", "PBT", "PC",  "PT", "TS",  "CS",  "SC",
                                                                "ST",  "PCC", "PRC", "SS", "PAC", "PAT", "TT"};
    std::string_view c = sCode;
    if (c.size() == 4) c = c.substr(0, 2);
    std::size_t n = 0;
    while (n < c.size() && ((c[n] >= 'A' && c[n] <= 'Z') || (c[n] >= 'a' && c[n] <= 'z'))) ++n;
    if (n == 0) return false;
    const std::string_view letters = c.substr(0, n);
    for (std::string_view code : kCodes)
        if (letters == code) return true;
    return false;
}

double GetRadiusOfPoint(std::string_view sCode, double dRadius) {
    std::string_view c = sCode;
    if (c.size() == 4) c = c.substr(0, 2);
    if (c.ends_with("T")) return 0.0;
    if (c.starts_with("TS")) return INFINITE_RADIUS;
    if ((c.starts_with("SS") || c.starts_with("CS")) && std::fabs(dRadius - kStraightRadius) <= 0.1)
        return INFINITE_RADIUS;
    return dRadius;
}

bool RoomForStringLine(const TStringLines& strLns, const std::string& sName, bool& bTold, const char* sSource) {
    if (strLns.nCount < INT16_MAX) return true;
    if (!bTold) {
        bTold = true;
        API::ErrHandler(ErrRecord(
            Err::kOverflow,
            "More than " + std::to_string(INT16_MAX) + " stringlines: " + sName + " and the ones after it are left out",
            sSource));
    }
    return false;
}

int32_t ChangeGenio2StringLines(TStringLines& strLns, TGenioLine& line, double dAngleFactor, bool bGapMarks) {
    Points pts(line, bGapMarks);
    int16_t nHead = 0;
    int16_t nLastAdded = 0;
    try {
        int32_t nStart = 0;
        double dChainage = 0.0;
        THzElements hz;
        TVtElements vt;
        int32_t nAnswer = FillPlaAndAlz(line, pts, hz, vt, nStart, dChainage, dAngleFactor);
        if (nAnswer == pcTooFewPoints) return 1;
        if (nAnswer == pcNoHzElement)
            Err::Raise(kLineError, "No point of line " + line.sLabel + " starts a horizontal element");
        if (nAnswer > 4) Err::Raise(kLineError, "Error procesing line " + line.sLabel);
        // A gap that leaves only the last point: one piece, that point dropped.
        if (nAnswer == pcGap && nStart >= pts.Last()) nAnswer = pcEnded;
        nHead = AddStrLine(hz, vt, line, strLns);
        if (nAnswer != pcGap) return 0;
        strLns.Lines[static_cast<std::size_t>(nHead)].nState = -1;
        strLns.Lines[static_cast<std::size_t>(nHead)].nNextPiece = static_cast<int16_t>(nHead + 1);
        nLastAdded = nHead;
        do {
            nAnswer = FillPlaAndAlz(line, pts, hz, vt, nStart, dChainage, dAngleFactor);
            if (nAnswer == pcNothingLeft) break;
            if (nAnswer > 5) Err::Raise(kGapError, "Error procesing gaps in line " + line.sLabel);
            nLastAdded = AddStrLine(hz, vt, line, strLns);
            TStringLine& piece = strLns.Lines[static_cast<std::size_t>(nLastAdded)];
            piece.nState = nHead;
            piece.nNextPiece = static_cast<int16_t>(nLastAdded + 1);
        } while (nAnswer != pcEnded);
        strLns.Lines[static_cast<std::size_t>(nLastAdded)].nNextPiece = -1;
        return 0;
    } catch (...) {
        // The pieces already added stay; the last of them ends the chain.
        if (nLastAdded > 0) strLns.Lines[static_cast<std::size_t>(nLastAdded)].nNextPiece = -1;
        // A number beyond range cannot be left out like a faulty string:
        // the reader refuses the file.
        if (API::CurrentError().lNumber == Err::kOverflow)
            Err::Raise(Err::kOverflow, "Overflow in line " + line.sLabel, "ChangeGenio2StringLines");
        API::ReportCurrentException("ChangeGenio2StringLines");
        return -1;
    }
}

}  // namespace Bosko::Entry
