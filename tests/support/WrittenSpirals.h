#pragma once
// The Spiral start tags the plan writer makes of an alignment read by a
// converter, to check the radii a transition is written with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/landxml/CLandXML.h"

inline std::vector<std::string> WrittenSpirals(const THzElements& hz, const std::filesystem::path& file) {
    CLandXML::SetXmlFile(file.string());
    EXPECT_TRUE(CLandXML::TagLandXML(false));
    double dStart = 0, dEnd = 0;
    EXPECT_TRUE(CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, NO_VALUE, NO_VALUE));
    CLandXML::TagLandXML(true);
    EXPECT_TRUE(CLandXML::CloseFile());
    CLandXML::SetXmlFile("");
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> v;
    std::string line;
    while (std::getline(s, line)) {
        const auto p = line.find("<Spiral ");
        if (p != std::string::npos) v.push_back(line.substr(p));
    }
    return v;
}

// The value of attribute sName in a start tag.
inline std::string Attribute(const std::string& sTag, const std::string& sName) {
    const auto p = sTag.find(" " + sName + "=\"");
    if (p == std::string::npos) return {};
    const auto b = p + sName.size() + 3;
    return sTag.substr(b, sTag.find('"', b) - b);
}
