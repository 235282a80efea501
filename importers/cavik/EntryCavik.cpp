/*
 * Settles which axis of a record file is imported: it lists the axes, asks the chooser if there
 * are several, and moves the file to the answer. Chooser, owner window and axis list are shared
 * statics, so the first two must be set before an import starts.
 */
#include "importers/cavik/EntryCavik.h"

#include "framework/core/ST.h"

namespace Cavik::EntryCavik {

namespace {

std::unique_ptr<ICentreLineChooser>& Chooser() {
    static std::unique_ptr<ICentreLineChooser> chooser;
    return chooser;
}

IfrmWizard*& Owner() {
    static IfrmWizard* owner = nullptr;
    return owner;
}

}  // namespace

void SetCentreLineChooser(std::unique_ptr<ICentreLineChooser> chooser) { Chooser() = std::move(chooser); }
ICentreLineChooser* CentreLineChooser() { return Chooser().get(); }
void SetOwnerWindow(IfrmWizard* owner) { Owner() = owner; }
IfrmWizard* OwnerWindow() { return Owner(); }

Entry::TAxisList& AxisList() {
    static Entry::TAxisList list;
    return list;
}

TAxisChoice SelectCentreLine(Platform::LineReader& nFile, const std::string& sPath, std::string_view sKind) {
    Entry::TAxisList& list = AxisList();
    ErrRecord err;
    const int32_t nCount = Entry::SearchAllAligmentInFile(nFile, sKind, list, &err);
    // Reading on without a filter from wherever the search stopped would
    // mix axes: a failed search fails the import.
    if (nCount < 0) throw err;
    // With 0 or 1 axes no filter is needed, and the search has already put the file back where it
    // stood.
    if (nCount < 2) return {};
    std::optional<std::string> sChosen;
    if (ICentreLineChooser* chooser = CentreLineChooser())
        sChosen = chooser->ChooseCentreLine(list, ST::GetFileName(sPath), OwnerWindow());
    else
        sChosen = list.Entries[1].sName;
    if (!sChosen) return {};
    Entry::PositionAtAxis(nFile, sKind, *sChosen);
    // A blank axis is a choice too: bChosen is true even when the name is empty.
    return {true, *sChosen};
}

}  // namespace Cavik::EntryCavik
