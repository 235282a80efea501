#pragma once
#include <string>
#include <vector>

// The tunnel profile set of an alignment, read from the tunnel profile file
// that the tunnel section editor writes. Its geometry is not interpreted: the
// file's text from the root element on is copied into the LandXML output.
class clsTunnel {
public:
    double GetChainageStart() const;
    double GetChainageEnd() const;
    void GetChainages(std::vector<double>& m_dChainage) const;

    bool Load(const std::string& sFileName);
    // Writes the kept text as one line at the current position of the output.
    // The whole set is written whatever window is given.
    bool ExportToLandXml(double& rChainageStart, double& rChainageEnd, double dChStart, double dChEnd) const;

    // The text written on export: the file from the root's start tag on, its
    // lines joined into one.
    const std::string& ProfileText() const { return profileText; }

    // Joins the lines of the file from the root on: a line break between ">"
    // and "<" (blanks around it aside) goes away, any other becomes one blank,
    // so that a start tag broken over two lines stays well-formed.
    static std::string JoinLines(const std::vector<std::string>& lines, std::size_t nFirst);

private:
    std::vector<double> chainages;
    std::string profileText;
};
