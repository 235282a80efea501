#include "importers/common/KeyValueRecord.h"

#include "importers/common/TextRows.h"

namespace KeyValueRecord {

bool TRecord::HasKeyValue() const {
    for (const TField& f : Fields)
        if (f.bHasValue && !f.sKey.empty()) return true;
    return false;
}

TRecord SplitRecord(std::string_view sLine, eKeyCase eCase) {
    TRecord rec;
    std::size_t at = sLine.find(';');
    rec.sType.assign(sLine.substr(0, at));
    while (at != std::string_view::npos) {
        const std::size_t start = at + 1;
        at = sLine.find(';', start);
        const std::string_view field =
            at == std::string_view::npos ? sLine.substr(start) : sLine.substr(start, at - start);
        TField& f = rec.Fields.emplace_back();
        const std::size_t eq = field.find('=');
        f.sKey.assign(TextRows::TrimBlanks(field.substr(0, eq)));
        if (eq != std::string_view::npos) {
            f.bHasValue = true;
            const std::string_view rest = field.substr(eq + 1);
            f.sValue.assign(rest.substr(0, rest.find('=')));
        }
        if (eCase == kcUpper)
            for (char& c : f.sKey)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return rec;
}

}  // namespace KeyValueRecord
