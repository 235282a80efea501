#pragma once
#include <string>

#include "platform/XmlDocument.h"

namespace Ulmar {

// The attribute's text; error 94 (what reading a missing one raised) naming
// the attribute and its element when it is absent.
std::string RequiredAttribute(const Platform::XmlNode& node, const char* sName);

}  // namespace Ulmar
