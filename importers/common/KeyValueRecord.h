#pragma once
// Records of ";"-separated KEY=VALUE fields, one record a line:
//   TYPE;KEY=VALUE;KEY=VALUE;...
// The converter that reads plan, profile and cross-profile files of this
// kind and the cant editor that takes cant from the cross-profile files both
// split their lines here, so that the two read one syntax the same way.
#include <string>
#include <string_view>
#include <vector>

namespace KeyValueRecord {

// How keys are compared: as written, or upper-cased (ASCII letters) so that
// "pmdev" finds "PMDEV".
enum eKeyCase { kcExact = 0, kcUpper = 1 };

struct TField {
    // Text before the first "=", blanks and TABs around it removed; with
    // kcUpper in upper case. The whole trimmed field when it has no "=".
    std::string sKey;
    // Text between the first "=" and the next "=" (or the end of the field),
    // as written: callers trim or read a number from it.
    std::string sValue;
    // The field holds an "=".
    bool bHasValue = false;
};

struct TRecord {
    // Field 0: the text before the first ";", as written.
    std::string sType;
    // Fields 1, 2, ... in the order of the line. Consecutive ";" give empty
    // fields and a ";" at the end of the line an empty last one; they are
    // kept so that the fields keep their places.
    std::vector<TField> Fields;

    // At least one field is KEY=VALUE with a key that is not empty.
    bool HasKeyValue() const;
};

// Splits one line. Never fails; an empty line gives an empty type and no fields.
TRecord SplitRecord(std::string_view sLine, eKeyCase eCase = kcExact);

}  // namespace KeyValueRecord
