/*
 * Splits a listing into lines, joins them again, and runs an importer on a file to get its
 * geometry as text. A test changes the lines from LinesOf, writes what Joined returns to a file
 * and passes that path to Imported, so comparing two strings compares two imports. Imported resets
 * static alignment data on each call, so calls must not overlap.
 */
#pragma once
// What the listing tables share: a listing's lines, and what a reader made
// of a file as text that two equal imports share.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/converter/IImporter.h"

namespace ListingImport {

enum class ESlot { Plan, Profile, Sections };

inline std::vector<std::string> LinesOf(const std::string& sText) {
    std::vector<std::string> lines;
    std::istringstream in(sText);
    std::string s;
    while (std::getline(in, s)) {
        // Joined ends each line with CR LF, so a CR kept here would be doubled.
        if (!s.empty() && s.back() == '\r') s.pop_back();
        lines.push_back(s);
    }
    return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// What a reader made of a file, as text that two equal imports share.
inline std::string Imported(IImporter& importer, ESlot eSlot, const std::string& sPath, int16_t nFilter, bool& bOk) {
    // Clears what an earlier import left in the static data, so a result does not depend on the
    // imports before it.
    CAligmentCheck::InitAligmentCheck();
    CAligmentsDatas::InitAligments();
    CAligmentsDatas::AddAligment();
    std::ostringstream out;
    // 17 significant digits tell any two different doubles apart, so rounding in print cannot hide
    // a difference.
    out.precision(17);
    switch (eSlot) {
        case ESlot::Plan: {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            // Whatever elements are in hz get written even if the import fails, so callers must
            // check bOk besides the text.
            bOk = importer.ImportHzAligment(hz, staEq, sName, sPath, nFilter);
            for (const THzElement& e : hz)
                out << e.dStartChainage << ' ' << e.dStartX << ' ' << e.dStartY << ' ' << e.dStartAzimuth << ' '
                    << e.dRadius << ' ' << e.dA << ' ' << e.dLength << '\n';
            break;
        }
        case ESlot::Profile: {
            TVtElements vt;
            bOk = importer.ImportVtAligment(vt, sPath, nFilter);
            for (const TVtElement& e : vt)
                out << e.dChainage << ' ' << e.dHeight << ' ' << e.dGrade << ' ' << e.dRadius << ' ' << e.dLength
                    << '\n';
            break;
        }
        case ESlot::Sections: {
            TCrossSections cr;
            bOk = importer.ImportCrAligment(cr, sPath, nFilter);
            for (const TCrossSection& s : cr.Sections) {
                // Each section is one line; a layer without points leaves no trace in it.
                out << s.dChainage << ':';
                for (const TCrSectionLayer& l : s.Layers)
                    for (const TCrPoint& p : l.Points)
                        out << ' ' << int(l.nLayer) << '/' << p.dOffset << '/' << p.dHeight;
                out << '\n';
            }
            break;
        }
    }
    return out.str();
}

}  // namespace ListingImport
