/*
 * Turns the lines and arcs of a design profile from entry boxes into table rows, and from table
 * rows into XML and back. A row is text throughout; numbers are parsed only to compute or check.
 * Filling the table stores the found nodes in the caller's TCurrentProfile, and saving writes
 * through those handles, so a fill has to come first and the nodes must still exist. Errors are
 * raised inside and end as a message box plus an empty or false result in the outer functions,
 * except in BuildElementRow, whose caller gets the error itself.
 */
#include "editors/tunnel/TunnelElements.h"

#include <cmath>

#include "editors/tunnel/TovinSupport.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "platform/Ui.h"

namespace Elements {

namespace {

using Global::TPoint;

TPoint ReadPoint(const std::string& x, const std::string& y) { return {ST::StrToDbl(x), ST::StrToDbl(y)}; }

// "Y X": the first blank at the 2nd character or later splits it.
bool SplitPointText(const std::string& text, std::string& y, std::string& x) {
    // Searching from index 1 keeps a leading blank from splitting the text. "12.5 30.25" gives y
    // "12.5" and x "30.25".
    const std::size_t p = text.size() > 1 ? text.find(' ', 1) : std::string::npos;
    if (p == std::string::npos) return false;
    y = text.substr(0, p);
    x = text.substr(p + 1);
    return true;
}

// An absent child leaves x and y as they were, which in a new row means empty cells. A child that
// is present but cannot be split raises.
void ReadPointInto(pugi::xml_node parent, const char* child, std::string& x, std::string& y) {
    pugi::xml_node n = parent.child(child);
    if (!n) return;
    if (!SplitPointText(n.text().get(), y, x))
        Err::Raise(Err::kInvalidProcedureCall,
                   std::string("Invalid procedure call or argument: point text of ") + child);
}

// Setting bit 0x20 lowers ASCII letters, so "CCW" and "ccw" both match.
bool IsCcw(const std::string& rot) {
    return rot.size() == 3 && (rot[0] | 0x20) == 'c' && (rot[1] | 0x20) == 'c' && (rot[2] | 0x20) == 'w';
}

}  // namespace

// Empty cells keep their tab, so a cell's position in the text is always its column number.
std::string JoinRow(const TElementRow& row) {
    std::string s = row[0];
    for (std::size_t i = 1; i < row.size(); ++i) s += "\t" + row[i];
    return s;
}

// Works in the boxes first and copies them to a row only after the checks pass. Values computed
// before an error therefore stay in the boxes.
TElementRow BuildElementRow(TElementRow& b, bool bArcMode, const std::string& sTypeText) {
    if (b[0].empty() || b[2].empty() || b[3].empty() || b[4].empty() || b[5].empty())
        Err::Raise(Tovin::kNotFillAll, "Fill all boxes");
    TPoint S = ReadPoint(b[2], b[3]);
    TPoint E = ReadPoint(b[4], b[5]);
    if (!bArcMode) {
        const double L = std::sqrt((S.X - E.X) * (S.X - E.X) + (S.Y - E.Y) * (S.Y - E.Y));
        b[7] = Global::FormatDecimals(L, 6);
        // Tests the formatted text rather than L, so a line whose length prints as zero is refused
        // as well.
        if (ST::StrToDbl(b[7]) == 0) Err::Raise(Tovin::kLength0, "Line of length 0");
    } else {
        // With only a radius given, the centre lies on the chord's perpendicular bisector, at
        // distance d from its midpoint M, to the right for a positive radius. Start (0,0), end
        // (0,24) and radius 13 give h = 12 and d = 5, hence centre (5,12); radius -13 gives
        // (-5,12).
        if (!b[8].empty() && b[9].empty() && b[10].empty()) {
            const double dx = E.X - S.X, dy = E.Y - S.Y;
            const double a = Global::DirectionAngle(dx, dy);
            const double h = std::sqrt(dx * dx + dy * dy) / 2;
            const TPoint M{(S.X + E.X) / 2, (S.Y + E.Y) / 2};
            const double r = ST::StrToDbl(b[8]);
            const double a2 = Global::NormalizeAngle(r >= 0 ? a + Global::PI_2 : a - Global::PI_2);
            // fabs keeps the root real when the radius is shorter than half the chord. Radius 3
            // with h = 5 gives d = 4 and a centre about 6.4 from the start, which the distance
            // check below rejects.
            const double d = std::sqrt(std::fabs(r * r - h * h));
            b[9] = Global::FormatDecimals(M.X + d * std::sin(a2), 6);
            b[10] = Global::FormatDecimals(M.Y + d * std::cos(a2), 6);
        } else if (b[8].empty() && !b[9].empty() && !b[10].empty()) {
            // With only a centre given, the radius is its distance from the start, and the side of
            // the chord it lies on decides the sign.
            const TPoint C = ReadPoint(b[9], b[10]);
            const double dS = Global::Distance(S, C), dE = Global::Distance(E, C);
            if (std::fabs(dS - dE) > 0.0001) Err::Raise(Tovin::kNotOkArc, "Centre not equidistant");
            b[8] = Global::FormatDecimals(Global::PointSide(S, E, C) == -1 ? -dS : dS, 6);
        }
        // Reads the boxes again so that the checks apply to the formatted values the row will
        // hold, and also to a radius and centre that were both typed.
        const TPoint C = ReadPoint(b[9], b[10]);
        const double r = ST::StrToDbl(b[8]);
        if (std::fabs(std::fabs(r) - Global::Distance(S, C)) > 0.0001)
            Err::Raise(Tovin::kNotOkArc, "Start off the arc");
        if (std::fabs(std::fabs(r) - Global::Distance(E, C)) > 0.0001) Err::Raise(Tovin::kNotOkArc, "End off the arc");
        S = ReadPoint(b[2], b[3]);
        E = ReadPoint(b[4], b[5]);
        // The sign of the radius picks which way round the sweep is measured: theta itself when
        // positive, the rest of the full turn otherwise. A theta of 1.5 PI fails for a positive
        // radius but passes for a negative one, as a sweep of 0.5 PI. The small tolerance admits
        // an exact half turn.
        const double theta = Global::AngleAtVertex(E, C, S);
        if (theta == 0) Err::Raise(Tovin::kArc180, "Arc without sweep");
        if (r > 0 && theta - Global::PI > 0.000001) Err::Raise(Tovin::kArc180, "Arc over half a turn");
        if (r <= 0 && Global::TWO_PI - theta - Global::PI > 0.000001)
            Err::Raise(Tovin::kArc180, "Arc over half a turn");
    }
    // Copies only the cells of the chosen mode, so a length left in the boxes does not reach an
    // arc's row, nor a radius or centre a line's.
    TElementRow row;
    row[0] = b[0];
    row[1] = sTypeText;
    for (int i = 2; i <= 6; ++i) row[i] = b[i];
    if (!bArcMode) {
        row[7] = b[7];
    } else {
        row[8] = b[8];
        row[9] = b[9];
        row[10] = b[10];
    }
    return row;
}

std::string GenerateElementString(TElementRow& boxes, bool bArcMode, const std::string& sTypeText) {
    try {
        return JoinRow(BuildElementRow(boxes, bArcMode, sTypeText));
    } catch (...) {
        Global::ShowCurrentError("GenerateElementString");
    }
    return {};
}

// Each geometry is its own chain: its first element has no predecessor to meet, and the last end
// is not compared with the first start. The search stops at the first break.
bool CheckElements(pugi::xml_node libraryRoot) {
    try {
        for (pugi::xml_node geom : Xml::SelectDescendants("TunnelCoordGeom", libraryRoot)) {
            bool bHavePrevious = false;
            std::string sx, sy, ex, ey;
            TPoint prevEnd;
            int n = 0;  // the element's number, as the element table shows it
            for (pugi::xml_node el = geom.first_child(); el; el = el.next_sibling()) {
                if (el.type() != pugi::node_element) continue;
                ++n;
                ReadPointInto(el, "Start", sx, sy);
                ReadPointInto(el, "End", ex, ey);
                const TPoint s = ReadPoint(sx, sy);
                // The comparison is exact, without tolerance, so neighbouring elements must hold
                // coordinates that parse to the same numbers.
                if (bHavePrevious && (s.X != prevEnd.X || s.Y != prevEnd.Y)) {
                    // Which profile and element, so that the user finds it.
                    std::string where = Read_Language::GetToken("E_NOTOKELM_AT");
                    const std::string name = Xml::Attr(geom.parent(), "name");
                    if (auto at = where.find("%1"); at != std::string::npos) where.replace(at, 2, name);
                    if (auto at = where.find("%2"); at != std::string::npos) where.replace(at, 2, std::to_string(n));
                    Platform::ShowMessage(Read_Language::GetToken("E_NOTOKELM") + "\r\n" + where,
                                          Platform::MsgIcon::Exclamation, Platform::MsgButtons::OK);
                    return false;
                }
                prevEnd = ReadPoint(ex, ey);
                bHavePrevious = true;
            }
        }
        return true;
    } catch (...) {
        Global::ShowCurrentError("CheckElements");
    }
    return false;
}

bool FillElementsFromXMLDom(pugi::xml_node libraryRoot, const std::string& sName, const std::string& sLineText,
                            const std::string& sCurveText, std::vector<TElementRow>& rows, TCurrentProfile& current) {
    try {
        pugi::xml_node surf = Xml::FindElementByAttribute("TunnelProfSurf", "name", sName, libraryRoot);
        if (!surf) Err::Raise(Tovin::kNotFindXmlElm, "Design profile not found: " + sName);
        // Set before the geometry is looked up, so a profile without one still becomes current and
        // a later save can add it.
        current.surf = surf;
        current.geom = {};
        std::vector<pugi::xml_node> geoms = Xml::SelectDescendants("TunnelCoordGeom", surf);
        if (geoms.empty()) Err::Raise(Tovin::kNotFindXmlElm, "Geometry not found: " + sName);
        current.geom = geoms.front();
        // Cleared only after both lookups succeed; an unreadable point further on leaves the rows
        // read up to there.
        rows.clear();
        int i = 1;
        for (pugi::xml_node el = current.geom.first_child(); el; el = el.next_sibling()) {
            const std::string_view kind = el.name();
            if (el.type() != pugi::node_element || (kind != "Line" && kind != "Curve")) continue;
            TElementRow row;
            row[0] = std::to_string(i);
            row[6] = Xml::Attr(el, "desc");
            if (kind == "Line") {
                row[1] = sLineText;
                row[7] = Xml::Attr(el, "length");
            } else {
                row[1] = sCurveText;
                row[8] = Xml::Attr(el, "radius");
                // The XML holds the turn in "rot" while the table holds it as the radius sign:
                // radius "5" with "ccw" becomes "-5", and saving separates the two again.
                if (IsCcw(Xml::Attr(el, "rot"))) row[8].insert(0, 1, '-');
                ReadPointInto(el, "Center", row[9], row[10]);
            }
            ReadPointInto(el, "Start", row[2], row[3]);
            ReadPointInto(el, "End", row[4], row[5]);
            rows.push_back(std::move(row));
            ++i;
        }
        return true;
    } catch (...) {
        Global::ShowCurrentError("FillElementsFromXMLDom");
    }
    return false;
}

// Changes only the document in memory. Without a current profile there is nothing to write, and
// that counts as success.
bool SaveElementsToXMLDom(TCurrentProfile& current, const std::vector<TElementRow>& rows,
                          const std::string& sLineText) {
    try {
        if (!current.surf) return true;
        const std::string sName = Xml::Attr(current.surf, "name");
        if (current.geom) current.surf.remove_child(current.geom);
        // The removed node's handle must not be used again, so it is cleared until the new
        // geometry is complete.
        current.geom = {};
        pugi::xml_node geom = current.surf.append_child("TunnelCoordGeom");
        Xml::AddAttribute("name", sName, geom);
        for (const TElementRow& r : rows) {
            // Any type text other than sLineText is written as a curve, so the caller must pass
            // the same text the rows were made with.
            if (r[1] == sLineText) {
                pugi::xml_node line = geom.append_child("Line");
                Xml::AddAttribute("desc", r[6], line);
                Xml::AddAttribute("length", r[7], line);
                line.append_child("Start").text().set((r[3] + " " + r[2]).c_str());
                line.append_child("End").text().set((r[5] + " " + r[4]).c_str());
            } else {
                const double radius = ST::StrToDbl(r[8]);
                pugi::xml_node arc = geom.append_child("Curve");
                arc.append_attribute("rot") = radius >= 0 ? "cw" : "ccw";
                arc.append_attribute("crvType") = "arc";
                arc.append_attribute("radius") = Global::FormatDecimals(std::fabs(radius), 6).c_str();
                Xml::AddAttribute("desc", r[6], arc);
                arc.append_child("Start").text().set((r[3] + " " + r[2]).c_str());
                arc.append_child("Center").text().set((r[10] + " " + r[9]).c_str());
                arc.append_child("End").text().set((r[5] + " " + r[4]).c_str());
            }
        }
        current.geom = geom;
        return true;
    } catch (...) {
        Global::ShowCurrentError("SaveElementsToXMLDom");
    }
    return false;
}

}  // namespace Elements
