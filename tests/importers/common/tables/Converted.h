#pragma once
// What a reader makes of a file, as the tables compare it: the LandXML the
// framework's writer makes of what the reader stored (with the stored values
// the writer does not write), or "" when the import is refused as the import
// driver refuses it (the reader answers False, or what it stored is no sound
// import).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/converter/IImporter.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/landxml/CLandXML.h"
#include "tests/importers/common/tables/ReaderInputs.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/TextLines.h"

namespace ReaderInputs {

// One conversion: its output, and whether the reader let a fault out.
struct TOutcome {
    std::string sOut;
    bool bRaised = false;
    bool bCrashed = false;  // the child process it ran in ended without answering
    bool Sound(const std::string& sWant) const { return !bRaised && !bCrashed && (sOut.empty() || sOut == sWant); }
};

// A case known to end the process (an open case whose reason starts with
// "crash") runs in a child process, so that the table goes on and sees it
// mended; KT_TABLES_FORK=1 runs every case so, to find such cases.
inline bool ForkEveryCase() { return std::getenv("KT_TABLES_FORK") != nullptr; }

class ConvertedTest : public KtTest {
protected:
    std::string Converted(IImporter& importer, ESlot eSlot, const std::string& sPath, int16_t nFilter) {
        namespace fs = std::filesystem;
        CAligmentCheck::InitAligmentCheck();
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        if (hzBefore.size() > 1) CAligmentsDatas::SetAligmentHz(1, hzBefore);
        if (vtBefore.size() > 1) CAligmentsDatas::SetAligmentVt(1, vtBefore);
        const fs::path xml = dir / "out.xml";
        std::ostringstream store;  // stored values the writer does not write
        store.precision(17);
        CLandXML::SetXmlFile(xml.string());
        if (!CLandXML::TagLandXML(false)) return "writer failed";
        double dStart = 0, dEnd = 0;
        switch (eSlot) {
            case ESlot::Plan: {
                THzElements hz;
                TStaEquations staEq;
                std::string sName;
                if (!importer.ImportHzAligment(hz, staEq, sName, sPath, nFilter) ||
                    !ImportCheck::Plan(hz, sPath).empty())
                    return Closed("");
                CLandXML::TagAlignments(false);
                CLandXML::TagAlignment(false, sName, 0, 0);
                CLandXML::TagCoordGeom(false);
                CLandXML::TagCoordGeomRegular(dStart, dEnd, hz, NO_VALUE, NO_VALUE);
                CLandXML::TagCoordGeom(true);
                CLandXML::TagStaEquations(staEq);
                CLandXML::TagAlignment(true);
                CLandXML::TagAlignments(true);
                for (std::size_t i = 1; i < hz.size(); ++i) store << "kind " << int(hz[i].eKind) << '\n';
                break;
            }
            case ESlot::Profile: {
                TVtElements vt;
                if (!importer.ImportVtAligment(vt, sPath, nFilter) || !ImportCheck::Profile(vt, sPath).empty())
                    return Closed("");
                CLandXML::TagProfile(false);
                CLandXML::TagProfAlign(dStart, dEnd, "P", vt, NO_VALUE, NO_VALUE);
                CLandXML::TagProfile(true);
                break;
            }
            case ESlot::Sections: {
                TCrossSections cr;
                if (!importer.ImportCrAligment(cr, sPath, nFilter) || !ImportCheck::CrossSections(cr, sPath).empty())
                    return Closed("");
                CCrSec::Export2LandXML(dStart, dEnd, cr, "", 0, 0, nullptr, false);
                break;
            }
            case ESlot::StringLines: {
                TStringLines strLns;
                if (!importer.ImportStrLnAligment(strLns, sPath) || !ImportCheck::StringLines(strLns, sPath).empty())
                    return Closed("");
                CLandXML::TagAlignments(false);
                for (int k = 1; k <= strLns.nCount && k < static_cast<int>(strLns.Lines.size()); ++k) {
                    const TStringLine& line = strLns.Lines[static_cast<std::size_t>(k)];
                    CLandXML::TagAlignment(false, line.sName, line.dStartChainage, line.dEndChainage);
                    CLandXML::TagCoordGeom(false);
                    if (line.bGeometry)
                        CLandXML::TagCoordGeomRegular(dStart, dEnd, line.Hz, NO_VALUE, NO_VALUE);
                    else
                        CLandXML::TagCoordGeomIrrLn(dStart, dEnd, line.Hz, NO_VALUE, NO_VALUE);
                    CLandXML::TagCoordGeom(true);
                    if (line.Vt.size() > 1) {
                        CLandXML::TagProfile(false);
                        CLandXML::TagProfAlign(dStart, dEnd, line.sName, line.Vt, NO_VALUE, NO_VALUE);
                        CLandXML::TagProfile(true);
                    }
                    CLandXML::TagAlignment(true);
                    store << "stringline " << line.sName << " state " << line.nState << " next " << line.nNextPiece
                          << " offset " << line.dOffset << '\n';
                }
                CLandXML::TagAlignments(true);
                break;
            }
        }
        CLandXML::TagLandXML(true);
        CLandXML::CloseFile();
        CLandXML::SetXmlFile("");
        return ReadBytes(xml) + store.str();
    }

    // The text written as the input's file and converted; a fault the
    // reader lets out is caught here and told.
    TOutcome Outcome(IImporter& importer, const TInput& in, const std::string& sText) {
        TOutcome o;
        boxes->shown.clear();
        try {
            o.sOut = Converted(importer, in.eSlot, Write(FileName(in), sText), in.nFilter);
        } catch (...) {
            o.bRaised = true;
            CLandXML::CloseFile();
            CLandXML::SetXmlFile("");
        }
        return o;
    }

    // The same in a child process: its answer comes back through a file.
    TOutcome OutcomeInChild(IImporter& importer, const TInput& in, const std::string& sText) {
        const std::filesystem::path answer = dir / "child.answer";
        std::filesystem::remove(answer);
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = fork();
        if (pid == 0) {
            const TOutcome o = Outcome(importer, in, sText);
            Write("child.answer", std::string(o.bRaised ? "R" : "O") + o.sOut);
            _exit(0);
        }
        int nStatus = 0;
        if (pid < 0 || waitpid(pid, &nStatus, 0) != pid || !WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0 ||
            !std::filesystem::exists(answer))
            return {"", false, true};
        const std::string s = ReadBytes(answer);
        return {s.substr(1), s.starts_with("R"), false};
    }
    TOutcome Outcome(IImporter& importer, const TInput& in, const std::string& sText, bool bChild) {
        return bChild || ForkEveryCase() ? OutcomeInChild(importer, in, sText) : Outcome(importer, in, sText);
    }

    static std::string FileName(const TInput& in) { return std::filesystem::path(in.sFile).filename().string(); }

    // Reads the file the reader needs first, from the test's folder.
    void ReadBefore(IImporter& importer, const TInput& in) {
        if (!in.sBefore) return;
        const std::string sBefore = in.sBefore;
        const std::string sPath = Write(std::filesystem::path(sBefore).filename().string(),
                                        ReadBytes(std::string(KT_SOURCE_DIR) + "/examples/" + sBefore));
        CAligmentCheck::InitAligmentCheck();
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        if (in.eBeforeSlot == ESlot::Plan) {
            TStaEquations staEq;
            std::string sName;
            ASSERT_TRUE(importer.ImportHzAligment(hzBefore, staEq, sName, sPath, 1)) << sBefore << ": " << Boxes();
        } else {
            ASSERT_TRUE(importer.ImportVtAligment(vtBefore, sPath, 1)) << sBefore << ": " << Boxes();
        }
    }

    // The good file's output, the file read first that the reader needs; ""
    // (and a failure) where the good file is refused.
    std::string GoodOutput(IImporter& importer, const TInput& in, const std::string& sClean) {
        if (sClean.empty()) {
            ADD_FAILURE() << in.sFile << " is empty";
            return "";
        }
        ReadBefore(importer, in);
        const std::string s = Outcome(importer, in, sClean).sOut;
        if (s.empty()) ADD_FAILURE() << Where(in) << ": the good file is refused: " << Boxes();
        return s;
    }

    // "arbel plan (filter 1) reading arbel/eje1.plt"
    static std::string Where(const TInput& in) {
        return std::string(in.sConverter) + " " + SlotName(in.eSlot) + " (filter " + std::to_string(in.nFilter) +
               ") reading " + in.sFile;
    }

    THzElements hzBefore;
    TVtElements vtBefore;

private:
    // A refused import leaves no document behind.
    static std::string Closed(std::string s) {
        CLandXML::TagLandXML(true);
        CLandXML::CloseFile();
        CLandXML::SetXmlFile("");
        return s;
    }
};

// The first line where two outputs part, both sides shown.
inline std::string FirstDifference(const std::string& sWant, const std::string& sGot) {
    std::istringstream a(sWant), b(sGot);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool bA = static_cast<bool>(std::getline(a, la));
        const bool bB = static_cast<bool>(std::getline(b, lb));
        if (!bA && !bB) return "none";
        if (!la.empty() && la.back() == '\r') la.pop_back();
        if (!lb.empty() && lb.back() == '\r') lb.pop_back();
        if (!bA) la = "<end>";
        if (!bB) lb = "<end>";
        if (la != lb) return "output line " + std::to_string(n) + ": want '" + la + "', got '" + lb + "'";
    }
}

// KT_TABLES_LIST=1 prints each case found as an entry of the open list.
inline bool Listing() { return std::getenv("KT_TABLES_LIST") != nullptr; }

// What a case came to, for the open lists: "crash" first where the process
// ended, so that the case runs in a child process.
inline std::string Judged(const TOutcome& o) {
    return o.bCrashed ? "crash" : o.bRaised ? "raised past the reader" : o.sOut.empty() ? "refused" : "other output";
}
// Text as a C string literal's contents.
inline std::string Escaped(const std::string& s) {
    std::string r;
    for (const char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        if (c == '\n' || c == '\r' || c == '\t')
            r += ' ';
        else
            r += c;
    }
    return r;
}

using TextLines::SplitLines;
using TextLines::TLines;

}  // namespace ReaderInputs
