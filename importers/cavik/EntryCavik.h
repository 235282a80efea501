#pragma once
// The choice of one axis when a REB record file holds several. The dialog
// itself lives in Cavik's user-interface library (importers/cavik/qt); the
// readers reach it only through ICentreLineChooser, so tests and the
// whole-program driver can answer it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "importers/cavik/Entry.h"
#include "platform/LineFile.h"

class IfrmWizard;

namespace Cavik {

class ICentreLineChooser {
public:
    virtual ~ICentreLineChooser() = default;
    // Lets the user pick one of the list's entries (two or more). sFileName
    // is the file's name with its extension; owner the wizard window when
    // one is known. Answers the chosen axis name, or nothing when no choice
    // was made.
    virtual std::optional<std::string> ChooseCentreLine(const Entry::TAxisList& list, const std::string& sFileName,
                                                        IfrmWizard* owner) = 0;
};

namespace EntryCavik {

// The chooser the readers ask; null: the first axis is taken, as the dialog
// preselects it.
void SetCentreLineChooser(std::unique_ptr<ICentreLineChooser> chooser);
ICentreLineChooser* CentreLineChooser();
// The wizard window that owns the dialog (set by Cavik's hook class).
void SetOwnerWindow(IfrmWizard* owner);
IfrmWizard* OwnerWindow();

// The program's axis list: the axes of the file searched last.
Entry::TAxisList& AxisList();

// Searches the axes of kind sKind in the open file of sPath. Fewer than two:
// no choice, the file back at its start. Two or more: the chooser is asked
// and the file is left at the first record of the chosen axis (at its end
// when the axis has none). A failed search raises its error.
TAxisChoice SelectCentreLine(Platform::LineReader& nFile, const std::string& sPath, std::string_view sKind);

}  // namespace EntryCavik
}  // namespace Cavik
