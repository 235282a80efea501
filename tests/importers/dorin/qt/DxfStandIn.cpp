// Stands in for the outside DXF cross-section program in the tests:
//   KT_Road_Dxf.kti -o FRAGMENT --FileToRead DXF
// writes a fixed LandXML fragment naming the drawing's file. What the
// drawing's first line says changes that: "FAIL" writes the fragment and
// ends with 1, "NOTHING" writes nothing and ends with 0, "ILLFORMED" writes a
// fragment whose alignments element is not closed, "JOINED" opens the first
// alignment on the line that opens the alignments element.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sFragment, sDxf;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-o")
            sFragment = argv[++i];
        else if (a == "--FileToRead")
            sDxf = argv[++i];
    }
    if (sFragment.empty() || sDxf.empty() || argc != 5) {
        std::cerr << "usage: KT_Road_Dxf.kti -o FRAGMENT --FileToRead DXF\n";
        return 2;
    }
    std::ifstream dxf(sDxf);
    std::string sRequest;
    if (!dxf || !std::getline(dxf, sRequest)) {
        std::cerr << "cannot read " << sDxf << "\n";
        return 3;
    }
    if (sRequest.find("NOTHING") != std::string::npos) return 0;
    const bool bIllFormed = sRequest.find("ILLFORMED") != std::string::npos;
    const bool bJoined = sRequest.find("JOINED") != std::string::npos;
    std::ofstream out(sFragment, std::ios::binary);
    const std::string sName = Escaped(std::filesystem::path(sDxf).filename().string());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\r\n"
           "\t<Alignments name=\"dxf\">"
        << (bJoined ? "" : "\r\n\t\t") << "<Alignment name=\"" << sName
        << "\" length=\"20.000000\" staStart=\"0.000000\">\r\n";
    out << "\t\t\t<CoordGeom>\r\n"
           "\t\t\t\t<Line staStart=\"0.000000\" length=\"20.000000\">\r\n"
           "\t\t\t\t\t<Start>0.000000 0.000000</Start>\r\n"
           "\t\t\t\t\t<End>20.000000 0.000000</End>\r\n"
           "\t\t\t\t</Line>\r\n"
           "\t\t\t</CoordGeom>\r\n"
           "\t\t\t<Feature code=\"KT Stringline Layers\" name=\"KT Stringline Layers\">\r\n"
           "\t\t\t\t<Feature code=\"KT Stringline Layer\" name=\"Taludes y m\xC3\xA1rgenes\">\r\n"
           "\t\t\t\t\t<Property label=\"Stringline\" value=\"T-1.000\"/>\r\n"
           "\t\t\t\t</Feature>\r\n"
           "\t\t\t\t<Feature code=\"kt stringline layer\" name=\"Rasante\">\r\n"
           "\t\t\t\t\t<Property label=\"Stringline\" value=\"R0.000\"/>\r\n"
           "\t\t\t\t</Feature>\r\n"
           "\t\t\t</Feature>\r\n"
           "\t\t</Alignment>\r\n";
    if (!bIllFormed) out << "\t</Alignments>\r\n</LandXML>\r\n";
    out.close();
    if (!out) return 4;
    return sRequest.find("FAIL") != std::string::npos ? 1 : 0;
}
