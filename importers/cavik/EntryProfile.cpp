// REB gradient records (kind 021): points, then vertical elements.
#include <algorithm>
#include <cmath>

#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "importers/cavik/Entry.h"
#include "importers/common/AddVtAligmentChainage.h"
#include "importers/common/RowFaults.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/TextRows.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/VtElements.h"

namespace Cavik::Entry {

namespace {

// Record lines this short (blanks around not counted) hold no point.
constexpr std::size_t kGradientRecordMax = 12;
// The curve-kind field; a record that ends before it describes a circle.
constexpr std::size_t kKindColumn = 34;
constexpr uint8_t kCircle = 3;

TVtPoint GradientPoint(std::string_view sLine, std::size_t nLine) {
    RequireRecordNumber(sLine, 6, 10, nLine, "station");
    RequireRecordNumber(sLine, 16, 9, nLine, "height");
    // A blank radius or curve kind gives 0, as the format has it.
    RequireRecordNumber(sLine, 25, 9, nLine, "radius", EBlank::Zero);
    TVtPoint p;
    p.dChainage = RecordNumber(sLine, 6, 10, 1000.0);
    p.dHeight = RecordNumber(sLine, 16, 9, 1000.0);
    // Column 24 is the height's last digit; the radius follows it.
    p.dRadius = std::fabs(RecordNumber(sLine, 25, 9, 1000.0));
    std::string_view sRight = sLine;
    while (!sRight.empty() && (sRight.back() == ' ' || sRight.back() == '\t')) sRight.remove_suffix(1);
    if (sRight.size() >= kKindColumn) {
        RequireRecordNumber(sLine, kKindColumn, 2, nLine, "curve kind", EBlank::Zero);
        const double dKind = std::round(RecordNumber(sLine, kKindColumn, 2, 1.0));
        if (dKind < 0.0 || dKind > 255.0) Err::Raise(Err::kOverflow, "Overflow");
        if (dKind > 1.0) Err::Raise(Err::kNotAvailable, " Not valid kind of Vt aligment");
        p.nKind = static_cast<uint8_t>(dKind);
    } else {
        p.nKind = kCircle;
    }
    if (p.dRadius > 0.0 && p.dRadius <= 1.0) p.dRadius = 0.0;  // no curve at such a point
    p.eChainage = RecordRounding(sLine, 6, 10, 1000.0);
    p.eHeight = RecordRounding(sLine, 16, 9, 1000.0);
    p.eRadius = RecordRounding(sLine, 25, 9, 1000.0);
    return p;
}

// Tangent lengths and length of the curve at point k, between the grade
// that comes in (point k-1) and the grade that leaves (point k).
struct TCurve {
    double dTin = 0.0;
    double dTout = 0.0;
    double dLength = 0.0;
};

TCurve CurveAt(const TVtPoints& p, std::size_t k) {
    TCurve t;
    const double gi = p[k - 1].dGrade;
    const double go = p[k].dGrade;
    if (p[k].nKind == kCircle) {
        GM::GetCircCurveTangents(t.dTin, t.dTout, gi, go, p[k].dRadius);
        t.dLength = t.dTin + t.dTout;
    } else {
        t.dLength = std::fabs((gi - go) * p[k].dRadius);
        t.dTin = t.dTout = t.dLength / 2.0;
    }
    return t;
}

// A grade line may come out a little negative where two curves' tangents
// meet; beyond this the curves overlap.
constexpr double kMeetTolerance = 0.001;

TextRows::TPrintedVertex Printed(const TVtPoint& p) { return {{p.dChainage, p.eChainage}, {p.dHeight, p.eHeight}}; }

// How far the tangents of the curve at point k may reach beyond where
// they meet a grade line or another curve: they are worked out from rounded
// grades and a rounded radius, from the point's rounded station.
double TangentRounding(const TVtPoints& p, std::size_t k) {
    const TCurve t = CurveAt(p, k);
    return TextRows::VertexTangentRounding(Printed(p[k - 1]), Printed(p[k]), Printed(p[k + 1]),
                                           {p[k].dRadius, p[k].eRadius}, std::max(t.dTin, t.dTout));
}

// Tangents that overlap a grade line or one another by no more than the
// rounding makes them are taken as meeting.
bool Overlaps(double dLength, double dRounding) {
    return dLength < -std::max(kMeetTolerance, TextRows::Allowance(dRounding));
}

void RaiseOverlap(const TVtPoints& p, std::size_t k) {
    Err::Raise(Err::kOwnMessage, "The vertical curves of the gradient overlap before the point at station " +
                                     ST::DblToStr(p[k].dChainage, 3) + ".");
}

}  // namespace

int32_t ReadVtFromFile(const std::string& sPath, const TAxisChoice& axis, TVtPoints& points, ErrRecord* pErr) {
    points.assign(1, TVtPoint{});
    try {
        Platform::LineReader nFile;
        TextRows::OpenOrRaise(nFile, sPath);
        if (axis.bChosen && !PositionAtAxis(nFile, "021", axis.sAxis)) return 0;
        std::string sLine;
        SkippedLines::TSkipped pages, repeats;
        while (nFile.ReadLine(sLine)) {
            const ERecordLine eLine = RecordLineOf(sLine, "021", nFile.LineNumber(), points.size() > 1);
            if (eLine == ERecordLine::Page) pages.Add(nFile.LineNumber());
            if (eLine != ERecordLine::Record && eLine != ERecordLine::End) continue;
            const std::string_view sKind = RecordKind(sLine);
            if (TextRows::TrimBlanks(sLine).size() <= kGradientRecordMax) {
                if (points.size() == 1) Err::Raise(Err::kNoValidFile, "Not valid file");
                // A short gradient record would drop its point without a
                // word; a short "000" line only is passed over.
                if (sKind == "021")
                    TextRows::RaiseBadElementValue("", nFile.LineNumber(), "gradient record", sLine,
                                                   "ends before its fields (12 characters or fewer)");
                continue;
            }
            if (axis.bChosen && GetAxisName(sLine) != axis.sAxis) break;
            if (sKind == "000") break;
            points.push_back(GradientPoint(sLine, nFile.LineNumber()));
            const std::size_t n = points.size() - 1;
            // A record written twice adds nothing.
            if (n >= 2) {
                const TVtPoint &a = points[n - 1], &b = points[n];
                if (a.dChainage == b.dChainage && a.dHeight == b.dHeight && a.dRadius == b.dRadius &&
                    a.nKind == b.nKind) {
                    points.pop_back();
                    repeats.Add(nFile.LineNumber());
                    continue;
                }
            }
            if (n >= 2) {
                TVtPoint& prev = points[n - 1];
                const std::string sStep = ProfileSteps::VertexStepFault(Printed(prev), Printed(points[n]));
                if (!sStep.empty())
                    Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nFile.LineNumber()) + ": " + sStep +
                                                     " The gradient cannot be read.");
                prev.dGrade = Checked::Div(points[n].dHeight - prev.dHeight, points[n].dChainage - prev.dChainage);
            }
        }
        TextRows::RaiseIfReadFailed(nFile);
        pages.Log(sPath, "not a record");
        repeats.Log(sPath, "the record before written again");
        return static_cast<int32_t>(points.size() - 1);
    } catch (...) {
        ErrRecord err = API::CurrentError();
        err.sSource = "ReadVtFromFile";
        API::LogError(err);
        if (pErr) *pErr = err;
        return err.lNumber == Err::kNotAvailable ? -2 : -1;
    }
}

bool ReadVt(TVtPoints& p, TVtElements& vt) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ReadVt", [&]() -> bool {
        const std::size_t n = p.size() - 1;
        if (n < 1) Err::Raise(Err::kNoValidFile, "Not valid file: no gradient point");
        // A curve needs a grade on either side: at the first and the last
        // point there is none, and the grade lines run to the point.
        for (std::size_t k : {std::size_t{1}, n}) {
            if (p[k].dRadius == 0.0) continue;
            API::LogMsg("ReadVt: the vertical curve of radius " + ST::DblToStr(p[k].dRadius, 3) +
                        " at the end point at station " + ST::DblToStr(p[k].dChainage, 3) + " is left out");
            p[k].dRadius = 0.0;
        }
        auto append = [&vt](const TVtElement& el) {
            TVtElement e = el;
            e.nNumber = UBound(vt) + 1;
            if (CommonEntry::AddVtAligmentChainage(e, vt) < 0)
                Err::Raise(Err::kOwnMessage, "Error to record datas in container");
        };
        double c = p[1].dChainage, g = p[1].dGrade, z = p[1].dHeight;
        for (std::size_t k = 1; k < n; ++k) {
            const TVtPoint& pk = p[k];
            const TVtPoint& pn = p[k + 1];
            if (pk.dRadius == 0.0) {
                TVtElement e{0, c, z, g, 0.0, 0.0, 0.0};
                // From c: a curve before may have run past the point by rounding.
                if (pn.dRadius == 0.0) {
                    e.dLength = pn.dChainage - c;
                    z = pn.dHeight;
                    g = pn.dGrade;
                } else {
                    e.dLength = pn.dChainage - c - CurveAt(p, k + 1).dTin;
                    if (Overlaps(e.dLength, pk.eChainage + TangentRounding(p, k + 1))) RaiseOverlap(p, k + 1);
                    g = pk.dGrade;
                    // Overlapped by rounding: the curve starts where the line would.
                    if (e.dLength < 0.0) continue;
                    z = e.dHeight + e.dGrade * e.dLength;
                }
                c = e.dChainage + e.dLength;
                append(e);
                continue;
            }
            const TCurve t = CurveAt(p, k);
            TVtElement v{0, c, z, g, 0.0, pk.dGrade < p[k - 1].dGrade ? -pk.dRadius : pk.dRadius, t.dLength};
            if (pk.nKind == kCircle) v.dLength = -t.dLength;
            // The curve before ran past this curve's start (touching curves
            // whose tangents overlap by rounding): the two meet, the shorter
            // kept whole on its vertex. A shorter curve before ends where this
            // one starts; else this one starts on its own circle or parabola
            // where that one ended.
            const double dStart = pk.dChainage - t.dTin;
            const double dOverlap = c - dStart;
            if (dOverlap > kMeetTolerance) {
                TVtElement whole = v;
                whole.dChainage = dStart;
                whole.dHeight = pk.dHeight - t.dTin * p[k - 1].dGrade;
                whole.dGrade = p[k - 1].dGrade;
                const TVtElement& before = vt.back();
                const double dBefore = std::fabs(before.dLength);
                if (t.dLength < dBefore) {
                    // Overlaps are judged against each curve's own tangents,
                    // so the one before cannot be cut away whole.
                    if (dOverlap >= dBefore || before.dRadius == 0.0) RaiseOverlap(p, k);
                    VtElements::CutToMeet(vt, dStart);
                    v = whole;
                } else {
                    if (dOverlap >= t.dLength) RaiseOverlap(p, k);
                    v = VtElements::StartLater(whole, dOverlap);
                }
            }
            c = v.dChainage + std::fabs(v.dLength);
            g = pk.dGrade;
            if (pk.nKind == kCircle)
                z = pk.dHeight + t.dTout * pk.dGrade;
            else
                z = pk.dHeight + pk.dGrade * t.dLength / 2.0;
            append(v);
            TVtElement e{0, c, z, g, 0.0, 0.0, 0.0};
            if (pn.dRadius == 0.0) {
                e.dLength = pn.dChainage - c;
                if (Overlaps(e.dLength, TangentRounding(p, k) + pn.eChainage)) RaiseOverlap(p, k + 1);
                g = pn.dGrade;
                // Overlapped by rounding: the next element starts where the curve ends.
                if (e.dLength < -kMeetTolerance) continue;
                if (std::fabs(e.dChainage - pn.dChainage) > kMeetTolerance) {
                    c = pn.dChainage;
                    z = e.dHeight + e.dGrade * e.dLength;
                    append(e);
                } else {
                    c = pn.dChainage;
                    z = pn.dHeight;
                }
            } else {
                e.dLength = pn.dChainage - CurveAt(p, k + 1).dTin - c;
                if (Overlaps(e.dLength, TangentRounding(p, k) + TangentRounding(p, k + 1))) RaiseOverlap(p, k + 1);
                g = pk.dGrade;
                if (e.dLength > kMeetTolerance) {
                    c += e.dLength;
                    z = e.dHeight + e.dGrade * e.dLength;
                    append(e);
                }
            }
        }
        // Past the last point only where the last curve ran past it by rounding.
        if (c > p[n].dChainage + kMeetTolerance)
            append(TVtElement{0, c, z, 0.0, 0.0, 0.0, 0.0});
        else
            append(TVtElement{0, p[n].dChainage, p[n].dHeight, 0.0, 0.0, 0.0, 0.0});
        return true;
    });
}

}  // namespace Cavik::Entry
