#include "platform/qt/QtUi.h"

namespace Platform {
MsgAnswer QtMessageBox::Show(std::string_view, std::string_view, MsgIcon, MsgButtons) { return MsgAnswer::OK; }
std::vector<std::string> QtNameFilters(std::string_view) { return {}; }
FileDialogAnswer QtFileDialog::Show(const FileDialogRequest&) { return {}; }
QtSettings::QtSettings(std::string organisation) : sOrganisation(std::move(organisation)) {}
std::string QtSettings::Get(std::string_view, std::string_view, std::string_view, std::string_view d) { return std::string(d); }
bool QtSettings::Save(std::string_view, std::string_view, std::string_view, std::string_view) { return false; }
bool QtSettings::DeleteKey(std::string_view, std::string_view, std::string_view) { return false; }
bool QtSettings::DeleteSection(std::string_view, std::string_view) { return false; }
void InstallQtUi(std::string) {}
void PumpEvents(bool) {}
}  // namespace Platform
