/*
 * Turns small keyword text files into the alignment structures the wizard works with. Each import
 * logs its call, loads the whole file, splits the lines into words and acts on the first word;
 * lines with other keywords are passed over. Horizontal, vertical and string line lists get an
 * empty element 0, so real entries count from 1, while cross sections are appended without one.
 * The call log is shared by all importers, and TextConverter wraps the importer into a converter
 * definition that the wizard can open.
 */
#include "tests/framework/wizard/TextImporter.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "platform/LineFile.h"

namespace {

// Splits at runs of white space. A blank line gives an empty vector, so callers must check for
// that before they read w[0].
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A missing word counts as 0, which is what makes trailing columns optional: "V 100 250" gives
// radius 0 and length 0.
double Num(const std::vector<std::string>& w, std::size_t i) { return i < w.size() ? ST::Val(w[i]) : 0.0; }

// The lines of a file; false when it cannot be read.
bool ReadLines(const std::string& sPath, std::vector<std::string>& lines, const char* sSource) {
    Platform::LineReader reader;
    if (!reader.Open(sPath)) {
        // The failure is reported here under the calling procedure's name, so the imports only
        // have to return false.
        API::ErrHandler(ErrRecord(Err::kNoValidFile, "Cannot read " + sPath, sSource));
        return false;
    }
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    return true;
}

// Looks for the text anywhere in a line, so it also counts inside a "#" comment or a name.
bool HasFail(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (l.find("FAIL") != std::string::npos) return true;
    return false;
}

}  // namespace

std::vector<TextImporter::TCall>& TextImporter::Calls() {
    // One list for the whole process, because the wizard makes its own importer objects that a
    // test cannot reach. It outlives each test, so the fixture clears it in SetUp.
    static std::vector<TCall> calls;
    return calls;
}

bool TextImporter::ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                                    int16_t nFilterIndex) {
    // Logged before the file is opened, so an import that fails to read is listed too.
    Calls().push_back({"ImportHzAligment", sPath, nFilterIndex});
    std::vector<std::string> lines;
    if (!ReadLines(sPath, lines, "ImportHzAligment")) return false;
    // Element 0 stays empty, so an element's nNumber equals its index.
    hz.assign(1, THzElement{});
    staEq.clear();
    TPoint pt;
    double dChainage = 0;
    for (const auto& line : lines) {
        const auto w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "NAME") {
            // Takes the rest of the line rather than w[1], to keep names with blanks whole: "NAME
            // Road A1" gives "Road A1". The offset expects a single separator after the keyword.
            sName = w.size() > 1 ? line.substr(line.find("NAME") + 5) : "";
        } else if (w[0] == "START") {
            dChainage = Num(w, 1);
            pt.dX = Num(w, 2);
            pt.dY = Num(w, 3);
            // The file holds degrees and the elements radians: 90 becomes pi/2.
            pt.dAzimuth = Num(w, 4) * std::numbers::pi / 180.0;
        } else if (w[0] == "L" || w[0] == "A") {
            THzElement el;
            el.nNumber = static_cast<int32_t>(hz.size());
            el.dStartChainage = dChainage;
            el.dStartX = pt.dX;
            el.dStartY = pt.dY;
            el.dStartAzimuth = pt.dAzimuth;
            el.dRadius = w[0] == "A" ? Num(w, 1) : 0.0;
            el.dLength = w[0] == "A" ? Num(w, 2) : Num(w, 1);
            // The end of this element becomes the start of the next, so start, radius and length
            // must be filled in before the call. With START 100, "L 50" and "A 200 30", the
            // elements start at 100 and 150 and the running chainage ends at 180.
            pt = w[0] == "A" ? Alg::GetCoordOnArc(el.dLength, el) : Alg::GetCoordOnLine(el.dLength, el);
            dChainage += el.dLength;
            hz.push_back(el);
        } else if (w[0] == "EQ") {
            // The empty entry 0 is added only with the first equation, so a file without any
            // leaves the list truly empty.
            if (staEq.empty()) staEq.assign(1, TStaEquation{});
            staEq.push_back({Num(w, 1), Num(w, 2), Num(w, 3)});
        }
    }
    // Checked last: the lists are already filled when a FAIL line makes the answer false.
    return !HasFail(lines);
}

bool TextImporter::ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    Calls().push_back({"ImportVtAligment", sPath, nFilterIndex});
    std::vector<std::string> lines;
    if (!ReadLines(sPath, lines, "ImportVtAligment")) return false;
    vt.assign(1, TVtElement{});
    for (const auto& line : lines) {
        const auto w = Words(line);
        // A vertex needs at least chainage and height; shorter lines are skipped.
        if (w.size() < 3 || w[0] != "V") continue;
        TVtElement el;
        el.nNumber = static_cast<int32_t>(vt.size());
        el.dChainage = Num(w, 1);
        el.dHeight = Num(w, 2);
        el.dRadius = Num(w, 3);
        el.dLength = Num(w, 4);
        vt.push_back(el);
    }
    try {
        // With only the empty element 0 the upper bound is 0 and there is nothing to convert.
        if (UBound(vt) >= 1) CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, false);
    } catch (...) {
        // An error in the conversion is reported and becomes a plain false, so it does not escape
        // to the caller.
        API::ReportCurrentException("ImportVtAligment");
        return false;
    }
    return !HasFail(lines);
}

bool TextImporter::ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    Calls().push_back({"ImportCrAligment", sPath, nFilterIndex});
    std::vector<std::string> lines;
    if (!ReadLines(sPath, lines, "ImportCrAligment")) return false;
    for (const auto& line : lines) {
        const auto w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "LAYER" && w.size() > 1) {
            TCrLayerDef def;
            def.sName = w[1];
            // Everything after the layer name is a point name. The size check above guarantees two
            // words, so the range is valid and may be empty.
            def.Names.assign(w.begin() + 2, w.end());
            cr.LayerDefs.push_back(def);
        } else if (w[0] == "S") {
            TCrossSection s;
            s.dChainage = Num(w, 1);
            cr.Sections.push_back(s);
        } else if (w[0] == "P" && !cr.Sections.empty()) {
            const auto nLayer = static_cast<uint8_t>(Num(w, 1));
            auto& layers = cr.Sections.back().Layers;
            // A new layer starts whenever the index differs from that of the point before. Points
            // with 1, 1, 2, 1 give three layers, 1, 2 and 1, not two.
            if (layers.empty() || layers.back().nLayer != nLayer) {
                TCrSectionLayer l;
                l.nLayer = nLayer;
                layers.push_back(l);
            }
            TCrPoint pt;
            pt.dOffset = Num(w, 2);
            pt.dHeight = Num(w, 3);
            if (w.size() > 4) pt.sName = w[4];
            layers.back().Points.push_back(pt);
        }
    }
    return !HasFail(lines);
}

bool TextImporter::ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    Calls().push_back({"ImportStrLnAligment", sPath, 0});
    std::vector<std::string> lines;
    if (!ReadLines(sPath, lines, "ImportStrLnAligment")) return false;
    strLns.Lines.assign(1, TStringLine{});
    for (const auto& line : lines) {
        const auto w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "STRLN" && w.size() > 1) {
            TStringLine s;
            s.sName = line.substr(line.find("STRLN") + 6);
            s.Hz.assign(1, THzElement{});
            s.Vt.assign(1, TVtElement{});
            strLns.Lines.push_back(s);
        } else if (w[0] == "P" && strLns.Lines.size() > 1) {
            TStringLine& s = strLns.Lines.back();
            THzElement el;
            el.nNumber = static_cast<int32_t>(s.Hz.size());
            el.dStartChainage = Num(w, 1);
            el.dStartX = Num(w, 2);
            el.dStartY = Num(w, 3);
            // Length and direction of an element are known only once the next point arrives, so
            // they are written back into the previous one. The last element keeps its defaults.
            if (s.Hz.size() > 1) {
                THzElement& prev = s.Hz.back();
                prev.dLength = el.dStartChainage - prev.dStartChainage;
                // With X as the first argument the angle is measured from the Y axis towards X. A
                // step of (10, 0) gives pi/2; a step of (-10, 0) gives -pi/2, which the next line
                // turns into 3*pi/2.
                prev.dStartAzimuth = std::atan2(el.dStartX - prev.dStartX, el.dStartY - prev.dStartY);
                if (prev.dStartAzimuth < 0) prev.dStartAzimuth += 2 * std::numbers::pi;
            }
            s.Hz.push_back(el);
            TVtElement v;
            v.nNumber = static_cast<int32_t>(s.Vt.size());
            v.dChainage = el.dStartChainage;
            v.dHeight = Num(w, 4);
            s.Vt.push_back(v);
            // Size 2 means the empty element plus the first point, so the start is set once, while
            // the end below moves on with each point.
            if (s.Hz.size() == 2) s.dStartChainage = el.dStartChainage;
            s.dEndChainage = el.dStartChainage;
        }
    }
    // The upper bound leaves out the empty entry 0: two string lines make three entries and a
    // count of 2.
    strLns.nCount = static_cast<int16_t>(UBound(strLns.Lines));
    return !HasFail(lines);
}

int16_t TextImporter::GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) {
    Calls().push_back({"GetLinearUnitsDefault", sPath, nFilterIndex});
    std::vector<std::string> lines;
    Platform::LineReader reader;
    // Unlike the imports, an unreadable file is not reported here; it gives 0, as does a file
    // without a UNIT line. The first UNIT line wins.
    if (!reader.Open(sPath)) return 0;
    for (std::string line; reader.ReadLine(line);) {
        const auto w = Words(line);
        if (w.size() > 1 && w[0] == "UNIT") return static_cast<int16_t>(Num(w, 1));
    }
    return 0;
}

TConverterDef TextConverter(int16_t nFormats, int16_t nFilesToRead, const std::string& sName) {
    TConverterDef def;
    def.values.eType = 99;
    def.values.sName = sName;
    def.values.sDescription = sName + " Converter";
    def.values.nFormatsSupport = nFormats;
    def.hook.nFilesToRead = nFilesToRead;
    def.sFilter1 = "Plan (*.pln)|*.pln|Text (*.txt)|*.txt";
    def.sFilter2 = "Profile (*.prf)|*.prf";
    def.sFilter3 = "Sections (*.sec)|*.sec";
    // Each call makes a new importer; the shared call log still lets a test see what all of them
    // were asked.
    def.makeImporter = [] { return std::make_unique<TextImporter>(); };
    return def;
}
