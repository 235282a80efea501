// Output files and line writers of the LandXML writer.
#include "framework/landxml/CLandXML.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/clsAppModel.h"
#include "framework/landxml/LxFormat.h"
#include "framework/landxml/LxWriter.h"
#include "framework/landxml/Unicode.h"
#include "platform/LineFile.h"

namespace {

// Keeps one document open for the whole process and writes it line by line. Text passes from the
// indent writers through WriteTabbed to WriteLn or WriteLnOstr, which hand it to the main file or
// the extension file held in WriterState. TagLandXML(true) copies the extension block into the
// main file and marks the document complete; CloseFile commits only a complete document with no
// failure. The failure flag is shared: once a write, Stop or a failed open sets it, later lines
// are dropped until OpenFile clears it.
constexpr int32_t kBadFileNumber = 52;
constexpr int32_t kDeviceIo = 57;
constexpr int kMaxLevel = 255;

struct WriterState {
    std::string sPath;
    // Kept after ostr is closed, so that the file can still be deleted; CloseFile empties it.
    std::filesystem::path ostrPath;
    std::unique_ptr<Platform::CommittedFile> main;
    std::unique_ptr<Platform::LineWriter> ostr;
    int nMainLevel = 0;
    int nOstrLevel = 0;
    bool bFailed = false;    // latched: reported once, later writes do nothing
    bool bComplete = false;  // the root's end tag was written
    std::string sLine;       // scratch for the indent writers
    std::string sManufacturerURL = "http://www.ostrellfenmark.com";
    std::string sOstrNamespace = "http://www.ostrellfenmark.com/schema/OstrXML-1.2";

    // A run that ends with a document still open leaves no extension file
    // behind (the main document's temporary file removes itself).
    ~WriterState() {
        if (ostr) ostr->Close();
        if (!ostrPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(ostrPath, ec);
        }
    }
};

WriterState& S() {
    static WriterState state;
    return state;
}

// The bytes go through u8string so that they are read as UTF-8; a plain char string would be read
// in the platform's own narrow encoding, which on Windows is usually a code page.
std::filesystem::path PathOf(const std::string& s) { return std::filesystem::path(std::u8string(s.begin(), s.end())); }

void Report(int32_t nNumber, std::string sDescription, const char* sSource) {
    ErrRecord e(nNumber, std::move(sDescription), sSource);
    API::ErrHandler(e);
}

// The first failure of a write: reported with the line and the output path.
bool WriteFailed(std::string_view sLine, const std::string& sWhy, int32_t nNumber, const char* sSource) {
    WriterState& s = S();
    // Set before the report, so that a write made from inside the error handler is dropped and
    // cannot report again.
    s.bFailed = true;
    std::string d = sWhy.empty() ? std::string("Device I/O error") : sWhy;
    d += "\r\nError to write: '";
    d += sLine;
    d += "' in file:";
    d += s.sPath;
    Report(nNumber, std::move(d), sSource);
    return false;
}

void RemoveOstrFile() {
    WriterState& s = S();
    if (s.ostr) {
        s.ostr->Close();
        s.ostr.reset();
    }
    if (!s.ostrPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(s.ostrPath, ec);
    }
}

int Raised(int nLevel) {
    if (nLevel >= kMaxLevel) Err::Raise(Err::kOverflow, "Overflow");
    return nLevel + 1;
}

int Lowered(int nLevel) {
    if (nLevel <= 0) Err::Raise(Err::kOverflow, "Overflow");
    return nLevel - 1;
}

// Builds the line in the shared scratch string, so sText must not point into that string: assign
// would overwrite it before it is appended. nTabs must not be negative, since the cast would turn
// it into a huge count.
bool WriteTabbed(bool bOstr, int nTabs, std::string_view sText) {
    std::string& line = S().sLine;
    line.assign(static_cast<std::size_t>(nTabs), '\t');
    line.append(sText);
    return bOstr ? CLandXML::WriteLnOstr(line) : CLandXML::WriteLn(line);
}

}  // namespace

namespace LxWriter {

bool IsOstr() { return AppModel().IsOstrXML(); }

// Lets an element writer give up the export: the flag set here makes later writes fail and
// CloseFile discard the document. The record is reported only if nothing failed before, so one
// cause gives one message.
void Stop(ErrRecord e, const char* sSource) {
    e.sSource = sSource;
    WriterState& s = S();
    const bool bFirst = !s.bFailed;
    s.bFailed = true;
    if (bFirst) API::ErrHandler(e);
}

void StopUnexpected(const char* sWhat, const char* sSource) {
    Stop(ErrRecord(Err::kInvalidProcedureCall, sWhat ? sWhat : "Invalid procedure call or argument"), sSource);
}

void AppendAttr(std::string& line, std::string_view sName, std::string_view sValue) {
    line.push_back(' ');
    line.append(sName);
    line.append("=\"");
    Unicode::AppendXmlValue(line, sValue);
    line.push_back('"');
}

// Does not escape: the value must hold no quote, ampersand or less-than sign. Suited to fixed
// words such as unit names.
void AppendAttrRaw(std::string& line, std::string_view sName, std::string_view sValue) {
    line.push_back(' ');
    line.append(sName);
    line.append("=\"");
    line.append(sValue);
    line.push_back('"');
}

void AppendAttrNum(std::string& line, std::string_view sName, double dValue) {
    line.push_back(' ');
    line.append(sName);
    line.append("=\"");
    LxFormat::AppendDbl(line, dValue);
    line.push_back('"');
}

}  // namespace LxWriter

namespace CLandXML {

void SetManufacturerURL(std::string sUrl) { S().sManufacturerURL = std::move(sUrl); }
const std::string& ManufacturerURL() { return S().sManufacturerURL; }
void SetOstrNamespace(std::string sNamespace) { S().sOstrNamespace = std::move(sNamespace); }
const std::string& OstrNamespace() { return S().sOstrNamespace; }

void SetXmlFile(const std::string& sFile) {
    S().sPath = sFile;
    CloseFile();
}

const std::string& XmlFile() { return S().sPath; }

// Starts from nothing: a document still open is discarded even when complete, and levels and flags
// are reset. A failing path drops what it opened and sets the failure flag, so later writes add no
// second message.
bool OpenFile() {
    WriterState& s = S();
    if (s.main) {
        s.main->Discard();
        s.main.reset();
    }
    RemoveOstrFile();
    s.nMainLevel = 0;
    s.nOstrLevel = 0;
    s.bFailed = false;
    s.bComplete = false;

    const std::filesystem::path target = PathOf(s.sPath);
    // A folder or a device as target is refused by the committed file itself.
    if (s.sPath.empty()) {
        s.bFailed = true;
        Report(Err::kPathFileAccess, "Path/File access error: no output file was given", "CLandXML.OpenFile");
        return false;
    }
    s.main = std::make_unique<Platform::CommittedFile>(target);
    if (!s.main->IsOpen()) {
        std::string sWhy = s.main->ErrorText();
        s.main->Discard();
        s.main.reset();
        s.bFailed = true;
        Report(Err::kPathFileAccess, sWhy.empty() ? "Path/File access error" : "Path/File access error: " + sWhy,
               "CLandXML.OpenFile");
        return false;
    }
    if (LxWriter::IsOstr()) {
        std::filesystem::path p = target;
        // Appended to the name without a dot: road.xml gives road.xmlostr.
        p += "ostr";
        s.ostrPath = p;
        s.ostr = std::make_unique<Platform::LineWriter>();
        if (!s.ostr->Open(p)) {
            std::string sWhy = s.ostr->ErrorText();
            s.ostr.reset();
            s.main->Discard();
            s.main.reset();
            s.bFailed = true;
            Report(Err::kPathFileAccess, sWhy.empty() ? "Path/File access error" : "Path/File access error: " + sWhy,
                   "CLandXML.OpenFile");
            return false;
        }
    }
    return true;
}

bool CloseFile() {
    WriterState& s = S();
    bool bCommitted = false;
    if (s.main) {
        // Both are needed: a write after the root's end tag can still fail, and a document without
        // that tag can be free of failures.
        if (s.bComplete && !s.bFailed) {
            bCommitted = s.main->Commit();
            if (!bCommitted) {
                s.bFailed = true;
                std::string d = s.main->ErrorText();
                if (d.empty()) d = "Device I/O error";
                Report(kDeviceIo, d + "\r\nError to write the file:" + s.sPath, "CLandXML.CloseFile");
            }
        } else {
            s.main->Discard();
        }
        s.main.reset();
    }
    RemoveOstrFile();
    s.ostrPath.clear();
    // bFailed is left as it is, so Failed() still answers for this document after closing.
    s.bComplete = false;
    return bCommitted;
}

bool Failed() { return S().bFailed; }

bool WriteLn(std::string_view sLine) {
    WriterState& s = S();
    if (s.bFailed) return false;
    if (!s.main) return WriteFailed(sLine, "Bad file name or number", kBadFileNumber, "CLandXML.WriteLn");
    if (s.main->WriteLine(sLine)) return true;
    return WriteFailed(sLine, s.main->ErrorText(), kDeviceIo, "CLandXML.WriteLn");
}

bool WriteLnOstr(std::string_view sLine) {
    WriterState& s = S();
    if (s.bFailed) return false;
    if (!s.ostr) return WriteFailed(sLine, "Bad file name or number", kBadFileNumber, "CLandXML.WriteLnOstr");
    if (s.ostr->WriteLine(sLine)) return true;
    return WriteFailed(sLine, s.ostr->ErrorText(), kDeviceIo, "CLandXML.WriteLnOstr");
}

// Writes first and raises afterwards, so the start tag stands at its own depth and its children
// one deeper: at level 1 the tag gets one tab and the next line two. The level moves even when the
// write failed, which keeps start and end tags paired after a failure.
bool WriteLnIndent(std::string_view sText) {
    const bool b = WriteTabbed(false, S().nMainLevel, sText);
    S().nMainLevel = Raised(S().nMainLevel);
    return b;
}

bool WriteLnTab(std::string_view sText) { return WriteTabbed(false, S().nMainLevel, sText); }

// Lowers first, so that the end tag lines up with its start tag: from level 2 back to 1, one tab.
bool WriteLnOutdent(std::string_view sText) {
    S().nMainLevel = Lowered(S().nMainLevel);
    return WriteTabbed(false, S().nMainLevel, sText);
}

bool WriteLnOstrIndent(std::string_view sText) {
    const bool b = WriteTabbed(true, S().nOstrLevel, sText);
    S().nOstrLevel = Raised(S().nOstrLevel);
    return b;
}

bool WriteLnOstrTab(std::string_view sText) { return WriteTabbed(true, S().nOstrLevel, sText); }

bool WriteLnOstrOutdent(std::string_view sText) {
    S().nOstrLevel = Lowered(S().nOstrLevel);
    return WriteTabbed(true, S().nOstrLevel, sText);
}

bool WriteLnAtLevel(std::string_view sText) { return WriteTabbed(false, S().nMainLevel, sText); }

// Goes to the main file, but indented with the extension block's depth.
bool WriteLnAtOstrLevel(std::string_view sText) { return WriteTabbed(false, S().nOstrLevel, sText); }

bool WriteLnPublic(std::string_view sLine) { return WriteLn(sLine); }

int MainLevel() { return S().nMainLevel; }
int OstrLevel() { return S().nOstrLevel; }

// ---- document head and frame ----------------------------------------------

bool TagOstrLandXML(bool bClose) {
    if (bClose) return WriteLnOstrOutdent("</OstrellLandXML>");
    // The block ends up as a child of LandXML, so its root starts one tab in and its children at
    // level 2.
    S().nOstrLevel = 1;
    std::string line = "<OstrellLandXML";
    const std::string& ns = S().sOstrNamespace;
    LxWriter::AppendAttr(line, "xmlns", ns);
    LxWriter::AppendAttr(line, "xsi:schemaLocation", ns + " " + ns + ".xsd");
    LxWriter::AppendAttr(line, "xmlns:landxml", kLandXmlNamespace);
    line.push_back('>');
    return WriteLnOstrIndent(line);
}

namespace {

// Copies the finished extension block into the main file and removes it.
void CopyOstrBlock() {
    WriterState& s = S();
    if (!s.ostr) return;
    // Closed before it is read, so that any lines still buffered are in the file.
    const bool bClosed = s.ostr->Close();
    const std::string sWhy = s.ostr->ErrorText();
    s.ostr.reset();
    if (!bClosed) {
        WriteFailed("</OstrellLandXML>", sWhy, kDeviceIo, "CLandXML.WriteLnOstr");
        return;
    }
    Platform::LineReader in;
    if (!in.Open(s.ostrPath, Platform::LineReader::Mode::Raw)) {
        s.bFailed = true;
        Report(Err::kPathFileAccess, in.ErrorText(), "CLandXML.TagLandXML");
        return;
    }
    std::string line;
    while (in.ReadLine(line)) {
        if (!WriteLn(line)) break;
    }
    // A failed WriteLn has reported already; only a read error is still unreported here.
    if (in.Failed() && !s.bFailed) {
        s.bFailed = true;
        Report(Err::kPathFileAccess, in.ErrorText(), "CLandXML.TagLandXML");
    }
    in.Close();
    std::error_code ec;
    std::filesystem::remove(s.ostrPath, ec);
}

}  // namespace

bool TagLandXML(bool bClose) {
    WriterState& s = S();
    if (!bClose) {
        if (!s.main && !OpenFile()) return false;
        if (!WriteLn("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) return false;
        // The answer can be ignored: a failure sets the flag and the next WriteLn returns false.
        if (LxWriter::IsOstr()) TagOstrLandXML(false);
        // The root is written without a tab through WriteLn, so the level is raised by hand; the
        // closing branch lowers it again.
        s.nMainLevel = Raised(s.nMainLevel);
        std::string line = "<LandXML";
        LxWriter::AppendAttr(line, "xmlns", kLandXmlNamespace);
        LxWriter::AppendAttr(line, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
        std::string loc(kLandXmlNamespace);
        loc += ' ';
        loc += kLandXmlSchema;
        LxWriter::AppendAttr(line, "xsi:schemaLocation", loc);
        // Fixed text instead of the clock, so date and time never make two exports of the same
        // data differ.
        line += " version=\"1.2\" date=\"2000-01-01\" time=\"00:00:01\" readOnly=\"false\" language=\"English\">";
        return WriteLn(line);
    }
    if (!s.main) return WriteLn("</LandXML>");  // nothing open: answered by the line writer
    // Must run before the root's end tag is written, or the block would land after the root and
    // the XML would be malformed.
    if (LxWriter::IsOstr() && TagOstrLandXML(true)) CopyOstrBlock();
    s.nMainLevel = Lowered(s.nMainLevel);
    const bool b = WriteLn("</LandXML>");
    // A failure while copying the block leaves this unset, so CloseFile discards the document.
    if (b && !s.bFailed) s.bComplete = true;
    return b;
}

}  // namespace CLandXML
