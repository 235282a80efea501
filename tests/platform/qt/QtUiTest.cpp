/*
 * Tests the Qt versions of the file dialog, the message box and the settings, the event pump, and
 * their installation in the registry. One QApplication is made before the first test and lives
 * until the last has ended. Show blocks until its window closes, so a test first calls WhenShown,
 * whose timer fires inside the window's own event loop and plays the user. The settings tests send
 * Qt's storage to a temporary folder before they create a QtSettings, so the user's own settings
 * are not touched.
 */
#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps referring to argc and argv for as long as it lives, so they must
        // outlast this call.
        static int argc = 1;
        static char name[] = "kt_platform_qt_tests";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app;
        app = nullptr;
    }
    QApplication* app = nullptr;
};
// The variable exists only so that the call runs at start-up, before the tests do. googletest
// takes ownership of the environment and deletes it.
const testing::Environment* const kQtEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Runs act on the first modal window of type W once it shows, as a user would.
template <class W>
void WhenShown(std::function<void(W*)> act) {
    // Must be called before the blocking Show. Whatever act refers to has to live until the window
    // has appeared.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Gives null while there is no modal window or one of another type, and then the timer
        // simply tries again 10 ms later.
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, so that act cannot be started again if it handles events
            // itself. deleteLater is needed because this code runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

bool Matches(const std::string& nameFilter, const QString& fileName) {
    // The patterns Qt uses are those in the last parentheses.
    QString f = QString::fromStdString(nameFilter);
    int open = static_cast<int>(f.lastIndexOf('('));
    // Takes what lies between the last "(" and the final ")". For "X (*.a *.b)" the size is 11 and
    // open is 2, so 7 characters from position 3 are kept: "*.a *.b".
    QStringList patterns = f.mid(open + 1, f.size() - open - 2).split(' ', Qt::SkipEmptyParts);
    // The expression has to match the whole name and respects letter case, so "a.xmlx" fails on an
    // xml pattern and "A.XML" passes only thanks to sets such as [Xx].
    for (const QString& p : patterns)
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(fileName).hasMatch())
            return true;
    return false;
}

}  // namespace

TEST(QtFileDialog, NameFiltersFromTheSystemFilterText) {
    struct Case {
        std::string filter;
        std::vector<std::string> names;
    } cases[] = {
        {"File xml (*.XML)|*.XML|", {"File xml (*.XML) (*.[Xx][Mm][Ll])"}},
        {"Desc (*.a;*.b)|*.a;*.b|Other|*.*|", {"Desc (*.a;*.b) (*.[Aa] *.[Bb])", "Other (*)"}},
        {"REB|*.d40;*.D58", {"REB (*.[Dd]40 *.[Dd]58)"}},
        {"Alone", {"Alone (*)"}},
        {"", {}},
    };
    // Each letter of a pattern becomes a set of both cases and digits stay, so "*.d40" turns into
    // "*.[Dd]40". "*.*" becomes "*", which also matches names without a dot, and so does a missing
    // pattern. The patterns go into an extra pair of parentheses at the end, after any in the
    // description.
    for (const auto& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.names) << c.filter;
}

TEST(QtFileDialog, PatternsMatchRegardlessOfCaseAndStarDotStarMatchesAll) {
    std::vector<std::string> f = QtNameFilters("X (*.xml)|*.xml|T|*.Txt;*.lst|All|*.*|");
    // The cases below use positions 0 to 2 as an index into this list.
    ASSERT_EQ(f.size(), 3u);
    struct Case {
        int filter;
        const char* file;
        bool match;
    } cases[] = {
        {0, "a.xml", true},      {0, "A.XML", true},  {0, "b.Xml", true}, {0, "a.xmlx", false},
        {0, "axml", false},      {1, "r.TXT", true},  {1, "r.lst", true}, {1, "r.LST", true},
        {1, "r.txt.bak", false}, {2, "README", true}, {2, "a.b.c", true}, {2, ".hidden", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Matches(f[c.filter], c.file), c.match) << f[c.filter] << " " << c.file;
}

TEST(QtFileDialog, ShowsTheRequestAndAnswersPathAndFilterIndex) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the dialog looks for it.
    std::ofstream(QDir(dir.path()).filePath("road.TXT").toStdString()) << "x";

    FileDialogRequest req;
    req.eKind = FileDialogRequest::Kind::Open;
    req.sFilter = "Text (*.txt)|*.txt|Everything|*.*|";
    // Starts on the second filter while the user below picks the first, so the index that comes
    // back cannot be mistaken for the one sent in.
    req.nFilterIndex = 2;
    req.sInitialDir = dir.path().toStdString();
    req.sFileName = "road.TXT";
    req.sTitle = "Pick";

    QStringList shownFilters;
    QString shownSelected;
    QString shownTitle;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        // Copied while the dialog is open, and checked once Show has returned.
        shownFilters = d->nameFilters();
        shownSelected = d->selectedNameFilter();
        shownTitle = d->windowTitle();
        d->selectNameFilter(d->nameFilters().at(0));  // the user picks the first filter
        d->selectFile(QDir(dir.path()).filePath("road.TXT"));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as the Open button does
    });
    FileDialogAnswer a = QtFileDialog().Show(req);
    EXPECT_EQ(shownFilters.size(), 2);
    EXPECT_EQ(shownSelected, "Everything") << "1-based index in; the description shown as written";
    EXPECT_EQ(shownTitle, "Pick");
    ASSERT_FALSE(a.bCancelled);
    EXPECT_EQ(a.sPath, QDir(dir.path()).filePath("road.TXT").toStdString());
    EXPECT_EQ(a.nFilterIndex, 1) << "1-based index out";

    WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    a = QtFileDialog().Show(req);
    EXPECT_TRUE(a.bCancelled);
    EXPECT_EQ(a.sPath, "");
    // On cancel the index is the 2 of the request, not the 1 picked in the first run.
    EXPECT_EQ(a.nFilterIndex, 2);
}

TEST(QtMessageBox, TitleIconButtonsAndAnswer) {
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        QMessageBox::Icon qIcon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton click;  // NoButton: the user presses Escape
        MsgAnswer answer;
    } cases[] = {
        {MsgIcon::None, MsgButtons::OK, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, MsgAnswer::OK},
        {MsgIcon::Information, MsgButtons::OKCancel, QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel, MsgAnswer::Cancel},
        {MsgIcon::Exclamation, MsgButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, MsgAnswer::No},
        {MsgIcon::Critical, MsgButtons::YesNoCancel, QMessageBox::Critical,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, MsgAnswer::Yes},
        {MsgIcon::Critical, MsgButtons::YesNoCancel, QMessageBox::Critical,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, MsgAnswer::Cancel},
        {MsgIcon::Exclamation, MsgButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::NoButton, MsgAnswer::No},
    };
    for (const auto& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // The properties are read while the box is open, and only then is it closed by a click or
        // by Escape.
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            // Escape gives Cancel where there is such a button, and No in a box with only Yes and
            // No.
            if (c.click == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.click)->click();
        });
        MsgAnswer a = QtMessageBox().Show("Line one\nE_OPENLANDXML \u00E9", "Dorin", c.icon, c.buttons);
        EXPECT_EQ(a, c.answer);
        EXPECT_EQ(title, "Dorin");
        // The text is passed as UTF-8, so the accented letter must arrive as one character.
        EXPECT_EQ(text, QString::fromUtf8("Line one\nE_OPENLANDXML \u00E9"));
        EXPECT_EQ(icon, c.qIcon);
        EXPECT_EQ(buttons, c.shown);
    }
}

TEST(QtSettings, RoundTripKeepsValuesExactly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Must come before a QtSettings is made, because setPath does not affect QSettings objects
    // that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // An INI file or QSettings could give these a meaning of their own: commas form lists, a
    // leading @ marks a stored type, and semicolons, quotes, backslashes, brackets and line ends
    // are syntax. Outer blanks and the empty text are easily lost.
    const std::string values[] = {
        " 1",
        "  two leading, one trailing ",
        "a, b, c",
        "@Variant(x)",
        "x=y;z",
        "quote \"q\" 'q'",
        "back\\slash",
        "\u00E9\u20AC",
        "",
        "line1\r\nline2",
        "[Section]",
        "#not a comment",
    };
    {
        // The block ends this object's life before the file is looked for and read again.
        QtSettings s("Kestrun");
        int i = 0;
        for (const auto& v : values)
            EXPECT_TRUE(s.Save("KestrunFormats", "Preferences", "Key " + std::to_string(i++), v)) << s.ErrorText();
        EXPECT_TRUE(s.Save("KestrunFormats", "Files", "Hz1", "/home/u/road file.d40"));
    }
    EXPECT_TRUE(QFile::exists(dir.path() + "/Kestrun/KestrunFormats.ini"));
    QtSettings s("Kestrun");  // a new object reads what is stored
    // Counts in the same order as the saving loop, so "Key 1" belongs to values[1].
    int i = 0;
    for (const auto& v : values)
        EXPECT_EQ(s.Get("KestrunFormats", "Preferences", "Key " + std::to_string(i++), "default"), v);
    EXPECT_EQ(s.Get("KestrunFormats", "Preferences", "Missing", " 7"), " 7");
    // Values are kept per application, so the same section and key under another name give the
    // default.
    EXPECT_EQ(s.Get("OtherApp", "Preferences", "Key 0", "none"), "none");

    EXPECT_TRUE(s.DeleteKey("KestrunFormats", "Preferences", "Key 0"));
    // The default comes back, which tells a deleted key from one stored as empty text.
    EXPECT_EQ(s.Get("KestrunFormats", "Preferences", "Key 0", "gone"), "gone");
    EXPECT_EQ(s.Get("KestrunFormats", "Preferences", "Key 1", "gone"), values[1]);
    EXPECT_TRUE(s.DeleteSection("KestrunFormats", "Preferences"));
    EXPECT_EQ(s.Get("KestrunFormats", "Preferences", "Key 1", "gone"), "gone");
    // Deleting one section leaves the others as they were.
    EXPECT_EQ(s.Get("KestrunFormats", "Files", "Hz1", "gone"), "/home/u/road file.d40");
}

TEST(QtSettings, WriteErrorIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The settings folder would have to live below a plain file.
    std::ofstream(QDir(dir.path()).filePath("plain").toStdString()) << "x";
    // No folder can be made below a plain file, so saving fails even for an account that may write
    // everywhere.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/plain");
    QtSettings s("Kestrun");
    EXPECT_FALSE(s.Save("KestrunFormats", "Preferences", "ToleranceHz", "0.001"));
    EXPECT_FALSE(s.ErrorText().empty());
}

TEST(PumpEvents, RunsPendingEventsAtMostEvery50ms) {
    int ran = 0;
    // A queued call waits until events are processed, so ran counts the calls that a pump has
    // really run.
    auto post = [&] {
        QMetaObject::invokeMethod(
            qApp, [&] { ++ran; }, Qt::QueuedConnection);
    };
    post();
    PumpEvents(true);
    EXPECT_EQ(ran, 1) << "a forced pump always runs";
    post();
    // Less than 50 ms after the forced pump this one does nothing. The posted call stays in the
    // queue and is run by the pump after the sleep, which makes the count 2.
    PumpEvents();
    EXPECT_EQ(ran, 1) << "too soon after the last pump";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    PumpEvents();
    EXPECT_EQ(ran, 2);
    post();
    // Forced again right after a pump, to show that the waiting time does not hold it back.
    PumpEvents(true);
    EXPECT_EQ(ran, 3);
}

TEST(QtUi, InstallPutsTheQtImplementationsInTheRegistry) {
    InstallQtUi("Kestrun");
    // A cast between pointers gives null for another type, where a cast between references would
    // throw.
    EXPECT_NE(dynamic_cast<QtMessageBox*>(&MessageBoxes()), nullptr);
    EXPECT_NE(dynamic_cast<QtFileDialog*>(&FileDialogs()), nullptr);
    EXPECT_NE(dynamic_cast<QtSettings*>(&Settings()), nullptr);
    // Takes the Qt versions out again, so that later tests start from the defaults.
    ResetUi();
}
