#pragma once
#include <string>
#include <string_view>

namespace Platform {

// The five characters XML markup reserves (& < > " ') as entity references,
// every other byte as it is: safe in element text and in attribute values in
// either quote, for text in any encoding that keeps ASCII as ASCII.
void AppendXmlEscaped(std::string& out, std::string_view sText);
std::string XmlEscaped(std::string_view sText);

}  // namespace Platform
