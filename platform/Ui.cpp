/*
 * Holds the process-wide message box, file dialog and settings objects, and splits dialog filter
 * text into entries. The Install functions swap an object under a mutex, and ShowMessage() goes to
 * whichever box is installed, with the program name as title. The accessors return references to
 * the installed objects, which a later Install call or ResetUi() destroys, so don't keep them
 * across one. The box and dialog fakes record each request and answer from a queue of replies,
 * with a default when it is empty.
 */
#include "platform/Ui.h"

#include <mutex>

#include "platform/Fakes.h"

namespace Platform {

std::vector<FileFilter> ParseFilterString(std::string_view filter) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // start may equal the size after a trailing bar; nothing is pushed then. "A|*.a|" gives "A"
    // and "*.a", start becomes 6, the size, and the loop ends without a third item.
    while (start <= filter.size()) {
        std::size_t bar = filter.find('|', start);
        if (bar == std::string_view::npos) {
            if (start < filter.size()) items.push_back(filter.substr(start));
            break;
        }
        items.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FileFilter> out;
    // Items go in pairs of description and patterns. With an odd count the last description has no
    // partner and keeps an empty pattern list.
    for (std::size_t i = 0; i < items.size(); i += 2) {
        FileFilter f;
        f.sDescription = std::string(items[i]);
        if (i + 1 < items.size()) {
            std::string_view pats = items[i + 1];
            std::size_t p = 0;
            // "*.a; *.b" gives "*.a" and "*.b", as blanks around a piece are trimmed; in
            // "*.a;;*.b" the empty middle piece is dropped.
            while (p <= pats.size()) {
                std::size_t semi = pats.find(';', p);
                std::string_view piece =
                    pats.substr(p, semi == std::string_view::npos ? std::string_view::npos : semi - p);
                while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
                while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
                if (!piece.empty()) f.patterns.emplace_back(piece);
                if (semi == std::string_view::npos) break;
                p = semi + 1;
            }
        }
        // A pair with nothing in it, as "||" yields, makes no entry. Dropping it shifts the index
        // of the entries after it.
        if (f.sDescription.empty() && f.patterns.empty()) continue;
        out.push_back(std::move(f));
    }
    return out;
}

namespace {
struct Registry {
    std::mutex mutex;
    std::unique_ptr<IMessageBox> messageBox = std::make_unique<FakeMessageBox>();
    std::unique_ptr<IFileDialog> fileDialog = std::make_unique<FakeFileDialog>();
    std::unique_ptr<ISettings> settings = std::make_unique<FakeSettings>();
    std::string sProgramName;
};

Registry& Reg() {
    // Built on first use, so it is ready even for callers that run during the static
    // initialisation of other files.
    static Registry registry;
    return registry;
}
}  // namespace

void InstallMessageBox(std::unique_ptr<IMessageBox> impl) {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    // The old object is destroyed while the lock is held, so its destructor must not call an
    // Install function: the mutex is not recursive.
    Reg().messageBox = impl ? std::move(impl) : std::make_unique<FakeMessageBox>();
}
void InstallFileDialog(std::unique_ptr<IFileDialog> impl) {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    Reg().fileDialog = impl ? std::move(impl) : std::make_unique<FakeFileDialog>();
}
void InstallSettings(std::unique_ptr<ISettings> impl) {
    std::lock_guard<std::mutex> lock(Reg().mutex);
    Reg().settings = impl ? std::move(impl) : std::make_unique<FakeSettings>();
}
IMessageBox& MessageBoxes() { return *Reg().messageBox; }
IFileDialog& FileDialogs() { return *Reg().fileDialog; }
ISettings& Settings() { return *Reg().settings; }

void ResetUi() {
    InstallMessageBox(nullptr);
    InstallFileDialog(nullptr);
    InstallSettings(nullptr);
}

void SetProgramName(std::string_view name) { Reg().sProgramName = std::string(name); }
// The reference is to the stored string itself, so a later SetProgramName() changes what it shows.
const std::string& ProgramName() { return Reg().sProgramName; }

MsgAnswer ShowMessage(std::string_view text, MsgIcon icon, MsgButtons buttons) {
    return MessageBoxes().Show(text, ProgramName(), icon, buttons);
}

// ---- fakes

MsgAnswer FakeMessageBox::Show(std::string_view text, std::string_view title, MsgIcon icon, MsgButtons buttons) {
    // The call is recorded before any reply is chosen, with the views copied into strings that
    // outlive the caller's text.
    shown.push_back({std::string(text), std::string(title), icon, buttons});
    if (!replies.empty()) {
        MsgAnswer a = replies.front();
        replies.pop_front();
        return a;
    }
    // With no queued reply the fake agrees: Yes where the buttons offer it, else OK.
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgAnswer::Yes : MsgAnswer::OK;
}

FileDialogAnswer FakeFileDialog::Show(const FileDialogRequest& request) {
    requests.push_back(request);
    FileDialogAnswer a;
    a.nFilterIndex = request.nFilterIndex;
    // A fresh answer has bCancelled set, so an empty queue acts like a user who cancels, with the
    // request's filter index.
    if (replies.empty()) return a;
    a = replies.front();
    replies.pop_front();
    // An index of zero or less in a queued reply means that the request's own filter stays chosen.
    if (a.nFilterIndex <= 0) a.nFilterIndex = request.nFilterIndex;
    // A cancelled reply is brought to the form callers may rely on: no path, and the request's
    // index.
    if (a.bCancelled) {
        a.sPath.clear();
        a.nFilterIndex = request.nFilterIndex;
    }
    return a;
}

void FakeFileDialog::Choose(std::string path, int filterIndex) {
    replies.push_back({false, std::move(path), filterIndex});
}

void FakeFileDialog::Cancel() { replies.push_back({true, {}, 0}); }

std::string FakeSettings::Get(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    auto it = values.find({std::string(application), std::string(section), std::string(key)});
    return it == values.end() ? std::string(defaultValue) : it->second;
}

bool FakeSettings::Save(std::string_view application, std::string_view section, std::string_view key,
                        std::string_view value) {
    // Copied on each write, so sError describes the latest one. A non-empty sFailWith makes the
    // write fail before values is changed.
    sError = sFailWith;
    if (!sError.empty()) return false;
    values[{std::string(application), std::string(section), std::string(key)}] = std::string(value);
    return true;
}

bool FakeSettings::DeleteKey(std::string_view application, std::string_view section, std::string_view key) {
    sError = sFailWith;
    if (!sError.empty()) return false;
    // Erasing a key that is not there still counts as success.
    values.erase({std::string(application), std::string(section), std::string(key)});
    return true;
}

bool FakeSettings::DeleteSection(std::string_view application, std::string_view section) {
    sError = sFailWith;
    if (!sError.empty()) return false;
    // erase() returns the next entry, so the iterator is advanced only when nothing was erased;
    // stepping on from an erased entry would be invalid.
    for (auto it = values.begin(); it != values.end();) {
        if (std::get<0>(it->first) == application && std::get<1>(it->first) == section)
            it = values.erase(it);
        else
            ++it;
    }
    return true;
}

}  // namespace Platform
