/*
 * Puts message boxes, file dialogs and stored settings behind the platform's interfaces with Qt
 * widgets and QSettings, and keeps windows alive during long work. Text crosses between UTF-8
 * std::string and QString through Q and S. InstallQtUi hands the three implementations to the
 * registry, from where other code reaches them. DisplayMissing has to run before the QApplication
 * is built, the dialogs after it. PumpDue and PumpEvents share one timer that limits how often
 * events run.
 */
#include "platform/qt/QtUi.h"

#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

namespace Platform {

namespace {

// The size is passed along because a string_view need not end in a null byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string S(const QString& s) { return s.toStdString(); }

// A pattern that matches regardless of case: "*.xml" -> "*.[xX][mM][lL]".
std::string CaseFreePattern(const std::string& pattern) {
    // Only ASCII letters differ between lower and upper. Wildcards, dots, digits and the bytes of
    // multi-byte UTF-8 characters pass unchanged, so brackets never split such a character.
    std::string out;
    for (char c : pattern) {
        char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (lower != upper) {
            out += '[';
            out += upper;
            out += lower;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// ------------------------------------------------------------- message box

MsgAnswer QtMessageBox::Show(std::string_view text, std::string_view title, MsgIcon icon, MsgButtons buttons) {
    QMessageBox::Icon qIcon = QMessageBox::NoIcon;
    switch (icon) {
        case MsgIcon::None:
            qIcon = QMessageBox::NoIcon;
            break;
        case MsgIcon::Information:
            qIcon = QMessageBox::Information;
            break;
        case MsgIcon::Exclamation:
            qIcon = QMessageBox::Warning;
            break;
        case MsgIcon::Critical:
            qIcon = QMessageBox::Critical;
            break;
    }
    QMessageBox::StandardButtons qButtons = QMessageBox::Ok;
    // The answer for Escape or the window's close button: the most cautious button of the set, so
    // that closing a Yes/No question counts as No.
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::OK:
            break;
        case MsgButtons::OKCancel:
            qButtons = QMessageBox::Ok | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            qButtons = QMessageBox::Yes | QMessageBox::No;
            escape = QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            qButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            escape = QMessageBox::Cancel;
            break;
    }
    // The active window becomes the parent, so the box stays in front of it; with no active window
    // the box stands alone.
    QMessageBox box(qIcon, Q(title), Q(text), qButtons, QApplication::activeWindow());
    box.setEscapeButton(escape);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        case QMessageBox::Ok:
            return MsgAnswer::OK;
        default:
            break;
    }
    // Closed some other way: the answer of the escape button.
    switch (escape) {
        case QMessageBox::Cancel:
            return MsgAnswer::Cancel;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            return MsgAnswer::OK;
    }
}

// ------------------------------------------------------------- file dialog

std::vector<std::string> QtNameFilters(std::string_view filter) {
    std::vector<std::string> out;
    for (const FileFilter& f : ParseFilterString(filter)) {
        std::string patterns;
        for (const std::string& p : f.patterns) {
            if (!patterns.empty()) patterns += ' ';
            // Qt would take "*.*" literally and hide names without a dot, such as "README"; "*"
            // lets them show.
            patterns += (p == "*.*") ? std::string("*") : CaseFreePattern(p);
        }
        // An entry without patterns shows all files instead of leaving empty parentheses.
        if (patterns.empty()) patterns = "*";
        // Qt takes the patterns from the last parentheses and, with the
        // details hidden, shows what stands before them: the description.
        out.push_back(f.sDescription + " (" + patterns + ")");
    }
    return out;
}

FileDialogAnswer QtFileDialog::Show(const FileDialogRequest& request) {
    FileDialogAnswer answer;
    // The index asked for is the fallback: it goes back unchanged on cancel, or when the chosen
    // filter cannot be matched below.
    answer.nFilterIndex = request.nFilterIndex;
    QFileDialog dialog(QApplication::activeWindow(), Q(request.sTitle), Q(request.sInitialDir));
    // Qt's own dialog: the native ones do not all honour case-free patterns.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    if (request.eKind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    QStringList filters;
    for (const std::string& f : QtNameFilters(request.sFilter)) filters << Q(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = request.nFilterIndex;
        // The index counts from 1. With three filters, 0 or 4 falls back to 1 and so selects
        // filters[0]; 3 selects filters[2].
        if (index < 1 || index > filters.size()) index = 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.sFileName.empty()) dialog.selectFile(Q(request.sFileName));
    if (dialog.exec() != QDialog::Accepted) return answer;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return answer;
    answer.bCancelled = false;
    answer.sPath = S(chosen.front());
    // With the details hidden Qt names the chosen filter by its description.
    const QString picked = dialog.selectedNameFilter().trimmed();
    // The same parse that QtNameFilters uses, so entry i here and filters[i] come from the same
    // part of the filter text.
    const std::vector<FileFilter> entries = ParseFilterString(request.sFilter);
    for (int i = 0; i < filters.size(); ++i) {
        // Both forms are compared. For "Desc (*.a;*.b)|*.a;*.b|" the full filter is "Desc
        // (*.a;*.b) (*.a *.b)", while Qt may report just "Desc (*.a;*.b)", which matches the
        // description. Trimming evens out spaces at the ends. The first match wins, also among
        // equal descriptions.
        if (filters[i] == picked ||
            (i < static_cast<int>(entries.size()) && Q(entries[i].sDescription).trimmed() == picked)) {
            answer.nFilterIndex = i + 1;
            break;
        }
    }
    return answer;
}

// ----------------------------------------------------------------- settings

QtSettings::QtSettings(std::string organisation) : sOrganisation(std::move(organisation)) {}

namespace {
// QSettings reads the slash as a group separator: section "Window" and key "Left" give
// "Window/Left", stored as Left under [Window].
QString KeyOf(std::string_view section, std::string_view key) { return Q(section) + QLatin1Char('/') + Q(key); }
}  // namespace

std::string QtSettings::Get(std::string_view application, std::string_view section, std::string_view key,
                            std::string_view defaultValue) {
    // Opened anew for this call, since the application, and with it the file, can differ from call
    // to call.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Q(sOrganisation), Q(application));
    QVariant v = s.value(KeyOf(section, key));
    // Only a missing key gives the default; a key stored with an empty value gives back the empty
    // text.
    if (!v.isValid()) return std::string(defaultValue);
    return S(v.toString());
}

bool QtSettings::Save(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Q(sOrganisation), Q(application));
    s.setValue(KeyOf(section, key), Q(value));
    // Writes now instead of at some later point, so that status() below tells whether this write
    // succeeded.
    s.sync();
    // Cleared on every write or delete, so ErrorText speaks of the latest one. Get leaves it
    // alone.
    sError.clear();
    if (s.status() != QSettings::NoError) sError = "Cannot write the settings file " + S(s.fileName());
    return sError.empty();
}

bool QtSettings::DeleteKey(std::string_view application, std::string_view section, std::string_view key) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Q(sOrganisation), Q(application));
    // Removing a key that does not exist is no error, so the answer is still true.
    s.remove(KeyOf(section, key));
    s.sync();
    sError.clear();
    if (s.status() != QSettings::NoError) sError = "Cannot write the settings file " + S(s.fileName());
    return sError.empty();
}

bool QtSettings::DeleteSection(std::string_view application, std::string_view section) {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, Q(sOrganisation), Q(application));
    // Removes the group with all its keys. The section must not be empty: QSettings takes an empty
    // name here as everything in the file.
    s.remove(Q(section));
    s.sync();
    sError.clear();
    if (s.status() != QSettings::NoError) sError = "Cannot write the settings file " + S(s.fileName());
    return sError.empty();
}

// ------------------------------------------------------------------ the rest

void InstallQtUi(std::string organisation) {
    InstallMessageBox(std::make_unique<QtMessageBox>());
    InstallFileDialog(std::make_unique<QtFileDialog>());
    InstallSettings(std::make_unique<QtSettings>(std::move(organisation)));
}

bool DisplayMissing(std::string_view program, const std::vector<std::string>& args) {
    // A platform named on the command line is left for Qt to use, so the environment no longer
    // matters.
    for (const std::string& a : args)
        if (a == "-platform" || a == "--platform") return false;
    // One non-empty variable is enough; a variable that is set but empty counts as absent.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name)) return false;
    std::fprintf(stderr,
                 "%.*s: no display to open the windows on (DISPLAY is not set); run it under a desktop, with "
                 "QT_QPA_PLATFORM=offscreen, or with xvfb-run\n",
                 static_cast<int>(program.size()), program.data());
    return true;
}

namespace {
// One timer for the whole process, invalid until the first pump starts it.
QElapsedTimer& LastPump() {
    static QElapsedTimer last;
    return last;
}
}  // namespace

bool PumpDue() {
    const QElapsedTimer& last = LastPump();
    // Due before the first pump, and again from 50 ms after the last one: at 49 ms it is not yet.
    return !last.isValid() || last.elapsed() >= 50;
}

void PumpEvents(bool force) {
    // Without an application object there are no events to run, and the timer stays untouched.
    if (!QCoreApplication::instance()) return;
    if (!force && !PumpDue()) return;
    QCoreApplication::processEvents();
    // Restarted after the events have run, so the time they took does not count towards the 50 ms.
    LastPump().start();
}

}  // namespace Platform
