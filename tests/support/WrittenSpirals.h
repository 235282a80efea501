#pragma once
// The Spiral start tags the plan writer makes of an alignment read by a
// converter, to check the radii a transition is written with.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "tests/support/WrittenLandXml.h"

inline std::vector<std::string> WrittenSpirals(const THzElements& hz, const std::filesystem::path& file) {
    return WrittenTags(file, "<Spiral ", [&] {
        double dStart = 0, dEnd = 0;
        return CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, NO_VALUE, NO_VALUE);
    });
}

// The value of attribute sName in a start tag.
inline std::string Attribute(const std::string& sTag, const std::string& sName) {
    const auto p = sTag.find(" " + sName + "=\"");
    if (p == std::string::npos) return {};
    const auto b = p + sName.size() + 3;
    return sTag.substr(b, sTag.find('"', b) - b);
}

// An egg transition: the alignment is written with one Spiral, from arc to
// arc, of these radii as the writer prints them.
inline void ExpectOneEggSpiral(const THzElements& hz, const std::filesystem::path& file, const std::string& sStart,
                               const std::string& sEnd) {
    const std::vector<std::string> spirals = WrittenSpirals(hz, file);
    ASSERT_EQ(spirals.size(), 1u);
    EXPECT_EQ(Attribute(spirals[0], "radiusStart"), sStart) << spirals[0];
    EXPECT_EQ(Attribute(spirals[0], "radiusEnd"), sEnd) << spirals[0];
    EXPECT_EQ(Attribute(spirals[0], "desc"), "CurveToCurve") << spirals[0];
}
