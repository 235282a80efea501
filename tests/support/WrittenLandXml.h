#pragma once
// What the LandXML writer makes of one part of the store, for tests that
// check the written tags: the part is written as a whole document into a
// file, and the lines holding a tag are answered from the tag on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/landxml/CLandXML.h"

// body writes the part (e.g. CLandXML::TagProfAlign) and answers whether it
// could.
template <class F>
std::vector<std::string> WrittenTags(const std::filesystem::path& file, const std::string& sTag, F body) {
    CLandXML::SetXmlFile(file.string());
    EXPECT_TRUE(CLandXML::TagLandXML(false));
    EXPECT_TRUE(body());
    CLandXML::TagLandXML(true);
    EXPECT_TRUE(CLandXML::CloseFile());
    CLandXML::SetXmlFile("");
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> v;
    std::string line;
    while (std::getline(s, line)) {
        const auto p = line.find(sTag);
        if (p != std::string::npos) v.push_back(line.substr(p));
    }
    return v;
}
