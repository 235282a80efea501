// Horizontal geometry (lines, curves, spirals) and stringline polylines.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"
#include "framework/landxml/CLandXML.h"
#include "framework/landxml/LxFormat.h"
#include "framework/landxml/LxWriter.h"
#include "framework/landxml/Unicode.h"

namespace CLandXML {
namespace {

// A window limit equal to NO_VALUE counts as absent; the writers below then keep the first or last
// element of the list as that limit.
bool Given(double d) { return d != NO_VALUE; }

// Only the coordinates and the azimuth are taken over. The writers use the start of the next
// element as the end of the current one, so neighbouring elements meet at exactly the same
// numbers.
TPoint StartOf(const THzElement& el) {
    TPoint p;
    p.dX = el.dStartX;
    p.dY = el.dStartY;
    p.dAzimuth = el.dStartAzimuth;
    return p;
}

// Writes one element: its start tag at the current level, point lines one
// level deeper, its end tag. Returns the result of the end tag.
class ElementLines {
public:
    // The indentation is read once, at construction, so an object has to be built at the level its
    // element belongs to.
    ElementLines() : tabs(static_cast<std::size_t>(MainLevel()), '\t') {}

    void Open(std::string_view sStartTag) {
        line = tabs;
        line += sStartTag;
        WriteLn(line);
    }
    // The parameters come as X, Y but the text has Y first: X 10 and Y 20 give "20.000000
    // 10.000000".
    void Point(std::string_view sName, double dX, double dY) {
        line = tabs;
        line += "\t<";
        line += sName;
        line += '>';
        LxFormat::AppendNE(line, dX, dY);
        line += "</";
        line += sName;
        line += '>';
        WriteLn(line);
    }
    void Point(std::string_view sName, const TPoint& p) { Point(sName, p.dX, p.dY); }
    bool Close(std::string_view sName) {
        line = tabs;
        line += "</";
        line += sName;
        line += '>';
        return WriteLn(line);
    }

private:
    std::string tabs;
    // Rebuilt from tabs for each line; keeping it as a member lets one buffer serve the whole
    // element.
    std::string line;
};

// The sign is dropped because it only tells the turning direction, which goes into the rot
// attribute: -300 gives "300.000000".
std::string Radius(double dRadius) { return IsInfiniteRadius(dRadius) ? "INF" : LxFormat::Dbl(std::fabs(dRadius)); }

bool WriteLine(const THzElement& el, const TPoint& ptEnd) {
    std::string tag = "<Line";
    LxWriter::AppendAttrNum(tag, "staStart", el.dStartChainage);
    tag += '>';
    ElementLines e;
    e.Open(tag);
    e.Point("Start", el.dStartX, el.dStartY);
    e.Point("End", ptEnd);
    return e.Close("Line");
}

bool WriteCurve(const THzElement& el, const TPoint& ptEnd) {
    // The signed radius is passed on here, since start, end and size alone would fit a centre on
    // either side of the chord.
    const TPoint center = Alg::GetArcCenter(StartOf(el), ptEnd, el.dRadius, el.dLength);
    std::string tag = "<Curve";
    LxWriter::AppendAttrNum(tag, "staStart", el.dStartChainage);
    LxWriter::AppendAttrRaw(tag, "rot", el.dRadius > 0 ? "cw" : "ccw");
    LxWriter::AppendAttrRaw(tag, "crvType", "arc");
    LxWriter::AppendAttrNum(tag, "radius", std::fabs(el.dRadius));
    if (el.dLength <= 0.001) LxWriter::AppendAttrNum(tag, "length", std::fabs(el.dLength));
    tag += '>';
    ElementLines e;
    e.Open(tag);
    e.Point("Start", el.dStartX, el.dStartY);
    e.Point("Center", center);
    e.Point("End", ptEnd);
    return e.Close("Curve");
}

// Inside the window the end point and end radius are derived with the help of the next element.
// For the last element of the window both are computed from the spiral itself, even when the list
// goes on after it.
bool WriteClothoid(const THzElements& hz, int32_t i, bool bLast) {
    const THzElement& el = hz[static_cast<std::size_t>(i)];
    TPoint ptEnd;
    double dEndRadius = 0.0;
    if (bLast) {
        dEndRadius = Alg::GetSpiralEndRadius(el, NO_VALUE, NO_VALUE, true);
        ptEnd = Alg::GetCoordOnSpiral(el.dLength, el, NO_VALUE, NO_VALUE);
        // Needs dEndRadius from above, and must be set before the turning angle is tested below.
        ptEnd.dAzimuth = Alg::GetSpiralTangentAngle(el.dLength, el, dEndRadius);
    } else {
        // A valid index: i is below last here, and the caller keeps last at or below UBound(hz).
        const THzElement& next = hz[static_cast<std::size_t>(i) + 1];
        ptEnd = StartOf(next);
        dEndRadius = Alg::GetSpiralEndRadius(el, next.dRadius, next.dStartAzimuth, true);
    }
    // A spiral that turns by more than PI_HALF is written as two elements. The tangents at its
    // ends meet ever farther away as the turn nears half a circle, so each piece gets an
    // intersection point of its own. The first piece ends at the start point and start radius of
    // the second, and the answer is the result of the second.
    if (GM::AngleDiff(el.dStartAzimuth, ptEnd.dAzimuth) > GM::PI_HALF) {
        const auto pieces = Alg::GetSpiralData(el, dEndRadius);
        TagSpiralClothoid(pieces[0], StartOf(pieces[1]), pieces[1].dRadius);
        return TagSpiralClothoid(pieces[1], ptEnd, dEndRadius);
    }
    return TagSpiralClothoid(el, ptEnd, dEndRadius);
}

// A cubic parabola takes its radii from its neighbours: the first element of
// the list starts at an infinite radius, the last of the window ends at its
// own radius. Its end is the next element's start; at the end of the list it
// can only be computed for a parabola that leaves a straight.
bool WriteCubicParabola(const THzElements& hz, int32_t i, bool bLast) {
    const THzElement& el = hz[static_cast<std::size_t>(i)];
    const int32_t n = UBound(hz);
    // Here 0.0 stands for an infinite radius, whether the parabola is first in the list or follows
    // a straight; it is written as "INF" below.
    const double dStartRadius = i == 1 ? 0.0 : std::fabs(hz[static_cast<std::size_t>(i) - 1].dRadius);
    double dEndRadius = 0.0;
    TPoint ptEnd;
    // Tested against the end of the list, not of the window: a following element outside the
    // window still gives the exact end point.
    if (i < n) {
        const THzElement& next = hz[static_cast<std::size_t>(i) + 1];
        dEndRadius = bLast ? std::fabs(el.dRadius) : std::fabs(next.dRadius);
        ptEnd = StartOf(next);
    } else {
        const bool bFromTangent = i == 1 || hz[static_cast<std::size_t>(i) - 1].dRadius == 0.0;
        if (!bFromTangent)
            Err::Raise(
                Err::kSubscriptOutOfRange,
                "Subscript out of range: the cubic parabola at the end of the alignment has no following element");
        dEndRadius = std::fabs(el.dRadius);
        // The caller sends only elements with a negative dA here, hence the absolute value.
        ptEnd = Alg::GetCoordOnCubicParabolaAt(el.dLength, std::fabs(el.dA), true, el, el);
    }
    const TPoint pi = Alg::GetCurvePI(ptEnd, el);
    std::string tag = "<Spiral";
    LxWriter::AppendAttrNum(tag, "staStart", el.dStartChainage);
    tag += " desc=\"\"";
    LxWriter::AppendAttrNum(tag, "length", el.dLength);
    LxWriter::AppendAttrRaw(tag, "radiusStart", dStartRadius == 0.0 ? "INF" : LxFormat::Dbl(dStartRadius));
    LxWriter::AppendAttrRaw(tag, "radiusEnd", dEndRadius == 0.0 ? "INF" : LxFormat::Dbl(dEndRadius));
    LxWriter::AppendAttrRaw(tag, "rot", el.dRadius >= 0 ? "cw" : "ccw");
    LxWriter::AppendAttrRaw(tag, "spiType", "cubic");
    tag += '>';
    ElementLines e;
    e.Open(tag);
    e.Point("Start", el.dStartX, el.dStartY);
    e.Point("PI", pi);
    e.Point("End", ptEnd);
    return e.Close("Spiral");
}

}  // namespace

bool TagSpiralClothoid(const THzElement& el, const TPoint& ptEnd, double dEndRadius) {
    const TPoint pi = Alg::GetCurvePI(ptEnd, el);
    const bool bStartInf = IsInfiniteRadius(el.dRadius);
    const bool bEndInf = IsInfiniteRadius(dEndRadius);
    // Only one infinite end makes a tangent transition; two finite ends and two infinite ends both
    // give "CurveToCurve".
    const char* sDesc = bStartInf && !bEndInf   ? "TangentToCurve"
                        : bEndInf && !bStartInf ? "CurveToTangent"
                                                : "CurveToCurve";
    std::string tag = "<Spiral";
    LxWriter::AppendAttrNum(tag, "staStart", el.dStartChainage);
    LxWriter::AppendAttrRaw(tag, "desc", sDesc);
    LxWriter::AppendAttrNum(tag, "length", el.dLength);
    LxWriter::AppendAttrRaw(tag, "radiusStart", Radius(el.dRadius));
    LxWriter::AppendAttrRaw(tag, "radiusEnd", Radius(dEndRadius));
    LxWriter::AppendAttrRaw(tag, "rot", el.dRadius >= 0 ? "cw" : "ccw");
    LxWriter::AppendAttrRaw(tag, "spiType", "clothoid");
    LxWriter::AppendAttrNum(tag, "constant", el.dA);
    tag += '>';
    ElementLines e;
    e.Open(tag);
    e.Point("Start", el.dStartX, el.dStartY);
    e.Point("PI", pi);
    e.Point("End", ptEnd);
    return e.Close("Spiral");
}

// Writes the elements the window touches, in list order. dStart is set before the loop and dEnd by
// each element that is not skipped; both keep their old values when the list is empty. The answer
// is the result of the last element written, or false when none was.
bool TagCoordGeomRegular(double& dStart, double& dEnd, const THzElements& hz, double dChStart, double dChEnd) {
    return LxWriter::Trap("CLandXML.TagCoordGeomRegular", [&] {
        const int32_t n = UBound(hz);
        int32_t last = n;
        // Elements are counted from 1, so a last index below 1 means there is nothing to write.
        if (last < 1) return false;
        int32_t first = 1;
        if (Given(dChStart) && dChStart > hz[1].dStartChainage) first = Alg::FindHzElementIndex(dChStart, hz);
        // An element that starts at the window's end, a hair past it by rounding, is in it.
        if (Given(dChEnd) && dChEnd + Alg::kSameStation < hz[static_cast<std::size_t>(last)].dStartChainage)
            last = std::min(Alg::FindHzElementIndex(dChEnd + Alg::kSameStation, hz), n);
        // Asked again because the lookup may have changed last.
        if (last < 1) return false;
        dStart = hz[static_cast<std::size_t>(first)].dStartChainage;

        bool bResult = false;
        for (int32_t i = first; i <= last; ++i) {
            const THzElement& el = hz[static_cast<std::size_t>(i)];
            // An element without length is skipped unless it has a description, which can hold the
            // markup of a spiral to be copied out below.
            if (el.dLength == 0.0 && el.sDescription.empty()) continue;
            dEnd = el.dStartChainage + el.dLength;
            const bool bLast = i == last;
            // The order of these tests matters. A zero radius makes a line whatever eKind says,
            // then a zero dA makes an arc, so a spiral gets through only with both values
            // non-zero. Among the remaining kinds the sign of dA decides: positive is a clothoid,
            // negative a cubic parabola.
            if (el.dRadius == 0.0 || el.eKind == hkLine) {
                bResult = WriteLine(
                    el, bLast ? Alg::GetCoordOnLine(el.dLength, el) : StartOf(hz[static_cast<std::size_t>(i) + 1]));
            } else if (el.dA == 0.0 || el.eKind == hkArc) {
                bResult = WriteCurve(
                    el, bLast ? Alg::GetCoordOnArc(el.dLength, el) : StartOf(hz[static_cast<std::size_t>(i) + 1]));
            } else if (el.eKind == hkSpiralBloss || el.eKind == hkSpiralCubic) {
                // The whole Spiral element as it was read: markup, written as it stands.
                if (!el.sDescription.empty())
                    bResult = WriteLn(std::string(static_cast<std::size_t>(MainLevel()), '\t') +
                                      Unicode::ToUTF8(el.sDescription));
            } else if (el.dA > 0.0) {
                bResult = WriteClothoid(hz, i, bLast);
            } else {
                bResult = WriteCubicParabola(hz, i, bLast);
            }
        }
        return bResult;
    });
}

// Writes the window as a chain of IrregularLine elements, each spanning at most 24 steps of the
// list. dStart comes from the first element, dEnd from the last piece only.
bool TagCoordGeomIrrLn(double& dStart, double& dEnd, const THzElements& hz, double dChStart, double dChEnd) {
    return LxWriter::Trap("TagCoordGeomIrrLn", [&] {
        int32_t last = UBound(hz);
        if (last < 1) return false;
        int32_t first = 1;
        if (Given(dChStart) && dChStart > hz[1].dStartChainage) first = Alg::FindHzElementIndex(dChStart, hz);
        // The element after the one found is included too, so the window is widened at its end.
        if (Given(dChEnd) && dChEnd < hz[static_cast<std::size_t>(last)].dStartChainage)
            last = Alg::FindHzElementIndex(dChEnd, hz) + 1;
        if (first > last) return false;  // a window that ends before it starts
        dStart = hz[static_cast<std::size_t>(first)].dStartChainage;

        const auto at = [&](int32_t k) -> const THzElement& { return hz[static_cast<std::size_t>(k)]; };
        std::string line;
        std::string tabs;
        bool bResult = false;
        int32_t a = first;
        for (;;) {
            // With first 1 and last 60 the pieces run 1 to 25, 25 to 49 and 49 to 60.
            const int32_t c = a + 24 >= last ? last : a + 24;
            line = "<IrregularLine";
            LxWriter::AppendAttrNum(line, "staStart", at(a).dStartChainage);
            line += '>';
            WriteLnIndent(line);
            // Read after WriteLnIndent, so that the content lines take the level that call leaves
            // behind.
            tabs.assign(static_cast<std::size_t>(MainLevel()), '\t');

            line = tabs;
            line += "<Start>";
            LxFormat::AppendNE(line, at(a).dStartX, at(a).dStartY);
            line += "</Start>";
            WriteLn(line);

            TPoint ptEnd;
            // The last element has no successor in the window, so its end is computed from its
            // length. An earlier piece ends at the start of element c, where the next piece
            // begins.
            if (c == last) {
                ptEnd = Alg::GetCoordOnLine(at(last).dLength, at(last));
                dEnd = at(last).dStartChainage + at(last).dLength;
            } else {
                ptEnd = StartOf(at(c));
            }
            line = tabs;
            line += "<End>";
            LxFormat::AppendNE(line, ptEnd.dX, ptEnd.dY);
            line += "</End>";
            WriteLn(line);

            // Numbers only: nothing in the point list needs escaping.
            line = tabs;
            line += "<PntList2D>";
            if (a < c) {
                // The upper limit is included, so a shared vertex appears in both pieces. The last
                // piece also gets the computed end: 49 to 60 gives 12 starts and one end, 13
                // points.
                for (int32_t k = a; k <= c; ++k) {
                    LxFormat::AppendNE(line, at(k).dStartX, at(k).dStartY);
                    line += ' ';
                }
                if (c == last) {
                    LxFormat::AppendNE(line, ptEnd.dX, ptEnd.dY);
                    line += ' ';
                }
            } else {
                // Reached only when the window holds a single element, because each later piece
                // begins below last; its start and end make the two points.
                LxFormat::AppendNE(line, at(a).dStartX, at(a).dStartY);
                line += ' ';
                LxFormat::AppendNE(line, ptEnd.dX, ptEnd.dY);
            }
            line += "</PntList2D>";
            WriteLn(line);

            bResult = WriteLnOutdent("</IrregularLine>");
            if (c == last) break;
            // Starting again at c, not c + 1, keeps the pieces joined.
            a = c;
        }
        return bResult;
    });
}

}  // namespace CLandXML
