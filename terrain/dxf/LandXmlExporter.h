#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "terrain/dxf/Exporter.h"

namespace DXF {

// LandXML 1.2 with one TIN surface per chosen DTM layer.
class LandXmlExporter : public Exporter {
public:
    bool Export(const DxfReader& reader) override;
};

// Text for an attribute of an ISO-8859-1 document: Latin-1 ("?" for what it
// cannot hold), then escaped.
std::string XmlAttrLatin1(std::string_view utf8);
// The program's file version as two words (major.minor, revision.build).
bool GetProgramVersion(std::uint32_t& ms, std::uint32_t& ls);
// "%u.%u.%u.%u" of GetProgramVersion, or the fallback when it has none.
std::string ProgramVersionText(const char* fallback);
// The maker's web address for the Application element.
std::string_view MakerUrl();
// Date and time attributes of the root: date="yyyy-mm-dd" time="hh:mm:ss".
std::string DateTimeAttributes();

inline constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace DXF
