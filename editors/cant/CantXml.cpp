/*
 * Reads an attribute the caller cannot do without, so that its absence stops the operation instead
 * of passing as empty text.
 */
#include "editors/cant/CantXml.h"

#include <optional>

#include "framework/core/ErrRecord.h"

namespace Ulmar {

std::string RequiredAttribute(const Platform::XmlNode& node, const char* sName) {
    std::optional<std::string> v = node.Attribute(sName);
    if (!v) Err::Raise(94, std::string("Attribute '") + sName + "' missing on element " + node.Name());
    return *v;
}

}  // namespace Ulmar
