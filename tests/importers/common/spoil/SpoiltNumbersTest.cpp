// One printed number of a good file spoilt (a value mark where it
// overflowed its width, a missing value, an empty cell, its thousands
// grouped): every reader refuses the file, or converts it to the same
// LandXML as the good file, the number being one the conversion does not
// use. Anything else is a value lost without a word. Every reader of every
// converter, over its example files and a few files of tests/data where an
// example leaves a reader or a variant uncovered, each number of each file
// in turn.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/converter/IImporter.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/landxml/CLandXML.h"
#include "importers/arbel/ArbelConverter.h"
#include "importers/bosko/BoskoConverter.h"
#include "importers/cavik/CavikConverter.h"
#include "importers/dorin/DorinConverter.h"
#include "importers/elvar/ElvarConverter.h"
#include "importers/fennic/FennicConverter.h"
#include "importers/gorvo/GorvoConverter.h"
#include "importers/hulda/HuldaConverter.h"
#include "importers/ivrel/IvrelConverter.h"
#include "importers/jasko/JaskoConverter.h"
#include "importers/kelby/KelbyConverter.h"
#include "importers/lumar/LumarConverter.h"
#include "importers/mavro/MavroConverter.h"
#include "importers/nuvel/NuvelConverter.h"
#include "importers/ordex/OrdexConverter.h"
#include "importers/pexin/PexinConverter.h"
#include "importers/quorin/QuorinConverter.h"
#include "importers/rovik/RovikConverter.h"
#include "importers/sendo/SendoConverter.h"
#include "tests/importers/common/spoil/Spoiler.h"
#include "tests/importers/common/spoil/StillOpen.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace fs = std::filesystem;
using Spoiler::EForm;

enum class ESlot { Plan, Profile, Sections, StringLines };

const char* SlotName(ESlot e) {
    switch (e) {
        case ESlot::Plan:
            return "plan";
        case ESlot::Profile:
            return "profile";
        case ESlot::Sections:
            return "sections";
        case ESlot::StringLines:
            return "stringlines";
    }
    return "?";
}

struct TInput {
    const char* sConverter;
    TConverterDef (*def)();
    ESlot eSlot;
    const char* sFile;  // under examples/, or from the source root when it starts with tests/
    int16_t nFilter;
    Spoiler::TShape shape;
    // A file the reader needs read first, as the wizard reads the rows
    // above (Fennic's surface finds its alignment in the plan file, Pexin's
    // cross profiles take their heights from the profile in the store).
    const char* sBefore = nullptr;
    ESlot eBeforeSlot = ESlot::Plan;
};

void PrintTo(const TInput& in, std::ostream* os) { *os << in.sConverter << " " << in.sFile; }

using Spoiler::TShape;
// How the file prints its numbers (see Spoiler.h): fixed columns, decimal
// commas, a kind letter after a value, a record head before the first field.
constexpr TShape kFree{};
constexpr TShape kFixed{.bFixed = true};
constexpr TShape kKindLetter{.bKindLetter = true};
constexpr TShape kDecimalComma{.bDecimalComma = true};
constexpr TShape kXml{.bXml = true};

const TInput kInputs[] = {
    {"arbel", &Arbel::ConverterDef, ESlot::Plan, "arbel/eje1.plt", 1, kFree},
    {"arbel", &Arbel::ConverterDef, ESlot::Plan, "tests/data/arbel/plan_listing.rtf", 1, kDecimalComma},
    {"arbel", &Arbel::ConverterDef, ESlot::Profile, "arbel/eje1.alz", 1, kKindLetter},
    {"arbel", &Arbel::ConverterDef, ESlot::Profile, "tests/data/arbel/profile_listing.rtf", 1, kDecimalComma},
    {"arbel", &Arbel::ConverterDef, ESlot::Profile, "tests/data/arbel/profile_dos.txt", 1, kFree},
    {"bosko", &Bosko::ConverterDef, ESlot::StringLines, "bosko/track.txt", 1, kFixed},
    {"bosko", &Bosko::ConverterDef, ESlot::StringLines, "bosko/surface.xml", 1, kXml},
    {"cavik", &Cavik::ConverterDef, ESlot::Plan, "cavik/achse1.040", 1, kFixed},
    {"cavik", &Cavik::ConverterDef, ESlot::Profile, "cavik/achse1.021", 1, kFixed},
    {"dorin", &Dorin::ConverterDef, ESlot::Plan, "dorin/alineaciones.lst", 1, kFixed},
    {"dorin", &Dorin::ConverterDef, ESlot::Profile, "dorin/rasantes.lst", 1, kFixed},
    {"dorin", &Dorin::ConverterDef, ESlot::Sections, "dorin/secciones_completas.lst", 1, kFixed},
    {"dorin", &Dorin::ConverterDef, ESlot::Sections, "dorin/secciones_simples.lst", 2, kDecimalComma},
    {"elvar", &Elvar::ConverterDef, ESlot::Plan, "elvar/track_plan.xml", 1, kXml},
    {"elvar", &Elvar::ConverterDef, ESlot::Profile, "elvar/track_profile.xml", 1, kXml},
    {"fennic", &Fennic::ConverterDef, ESlot::Plan, "fennic/road_plan.xml", 1, kXml},
    {"fennic", &Fennic::ConverterDef, ESlot::Profile, "fennic/road_profile.xml", 1, kXml},
    {"fennic", &Fennic::ConverterDef, ESlot::StringLines, "fennic/surface.xml", 1, kXml, "fennic/road_plan.xml",
     ESlot::Plan},
    {"gorvo", &Gorvo::ConverterDef, ESlot::Plan, "gorvo/line1.gdx", 1, kFree},
    {"gorvo", &Gorvo::ConverterDef, ESlot::Plan, "gorvo/line1_v9.gdx", 1, kFree},
    {"gorvo", &Gorvo::ConverterDef, ESlot::Profile, "gorvo/line1.gdx", 2, kFree},
    {"gorvo", &Gorvo::ConverterDef, ESlot::Profile, "gorvo/line1_v9.gdx", 1, kFree},
    {"hulda", &Hulda::ConverterDef, ESlot::Plan, "hulda/road1_hz.txt", 1, kFree},
    {"hulda", &Hulda::ConverterDef, ESlot::Profile, "hulda/road1_vt.txt", 1, kFree},
    {"hulda", &Hulda::ConverterDef, ESlot::Sections, "hulda/road1.grd", 1, kFree},
    {"ivrel", &Ivrel::ConverterDef, ESlot::Plan, "ivrel/eje1_planta.txt", 1, kFree},
    {"ivrel", &Ivrel::ConverterDef, ESlot::Plan, "ivrel/eje1_planta.txt", 2, kFree},
    {"ivrel", &Ivrel::ConverterDef, ESlot::Profile, "ivrel/eje1_alzado.txt", 1, kFree},
    {"jasko", &Jasko::ConverterDef, ESlot::Plan, "jasko/voie1.trf", 1, kFixed},
    {"jasko", &Jasko::ConverterDef, ESlot::Profile, "jasko/voie1.trf", 1, kFixed},
    {"kelby", &Kelby::ConverterDef, ESlot::Plan, "kelby/track1_gon.asc", 1, kFree},
    {"kelby", &Kelby::ConverterDef, ESlot::Plan, "kelby/track1_dms.asc", 2, kFree},
    {"kelby", &Kelby::ConverterDef, ESlot::Profile, "kelby/track1_profile.asc", 1, kFree},
    {"lumar", &Lumar::ConverterDef, ESlot::Plan, "lumar/eje1.eje", 1, kFree},
    {"lumar", &Lumar::ConverterDef, ESlot::Profile, "lumar/eje1.ras", 1, kFree},
    {"lumar", &Lumar::ConverterDef, ESlot::Sections, "lumar/eje1.tra", 1, kFree},
    {"mavro", &Mavro::ConverterDef, ESlot::Plan, "mavro/track.tit", 1, kFixed},
    {"mavro", &Mavro::ConverterDef, ESlot::Profile, "mavro/track.nyl", 1, kFixed},
    {"nuvel", &Nuvel::ConverterDef, ESlot::Plan, "nuvel/tunel.hoz", 1, kFree},
    {"nuvel", &Nuvel::ConverterDef, ESlot::Profile, "nuvel/tunel.ver", 1, kFree},
    {"ordex", &Ordex::ConverterDef, ESlot::Plan, "ordex/eje.txt", 1, kFree},
    {"ordex", &Ordex::ConverterDef, ESlot::Profile, "ordex/rasante.txt", 1, kFree},
    {"ordex", &Ordex::ConverterDef, ESlot::Sections, "ordex/secciones.txt", 1, kDecimalComma},
    {"pexin", &Pexin::ConverterDef, ESlot::Plan, "pexin/axe1.ptc", 1, kFree},
    {"pexin", &Pexin::ConverterDef, ESlot::Profile, "pexin/axe1.lon", 1, kFree},
    {"pexin", &Pexin::ConverterDef, ESlot::Sections, "pexin/axe1.pro", 1, kFree, "pexin/axe1.lon", ESlot::Profile},
    {"quorin", &Quorin::ConverterDef, ESlot::Plan, "quorin/planta.txt", 1, kFree},
    {"quorin", &Quorin::ConverterDef, ESlot::Profile, "quorin/alzado.txt", 1, kFree},
    {"rovik", &Rovik::ConverterDef, ESlot::Plan, "rovik/tunnel1.sdr", 1, TShape{.bFixed = true, .nHead = 4}},
    {"rovik", &Rovik::ConverterDef, ESlot::Profile, "rovik/tunnel1.sdr", 1, TShape{.bFixed = true, .nHead = 4}},
    {"sendo", &Sendo::ConverterDef, ESlot::Plan, "sendo/planta.sal", 1, kFree},
    {"sendo", &Sendo::ConverterDef, ESlot::Plan, "sendo/centro.sal", 1, kFree},
    {"sendo", &Sendo::ConverterDef, ESlot::Plan, "sendo/izquierda.sal", 1, kFree},
    {"sendo", &Sendo::ConverterDef, ESlot::Plan, "sendo/derecha.sal", 1, kFree},
    {"sendo", &Sendo::ConverterDef, ESlot::Profile, "sendo/rasante.sal", 1, kFree},
    {"sendo", &Sendo::ConverterDef, ESlot::Profile, "sendo/centro_rasante.sal", 1, kFree},
};

// A case of kStillOpen, by its file and number.
using TOpenKey = std::tuple<std::string, std::string, std::string, int, int, std::string>;

const std::map<TOpenKey, const TStillOpen*>& StillOpen() {
    static const std::map<TOpenKey, const TStillOpen*> all = [] {
        std::map<TOpenKey, const TStillOpen*> m;
        for (const TStillOpen& o : kStillOpen) m[{o.sConverter, o.sSlot, o.sFile, o.nFilter, o.nLine, o.sNumber}] = &o;
        return m;
    }();
    return all;
}

char FormLetter(EForm e) {
    switch (e) {
        case EForm::Stars:
            return '*';
        case EForm::Dashes:
            return '-';
        case EForm::Nan:
            return 'n';
        case EForm::Empty:
            return 'e';
        case EForm::Grouped:
            return 'g';
        case EForm::Letter:
            return 'l';
    }
    return '?';
}

class SpoiltNumbers : public KtTest, public ::testing::WithParamInterface<TInput> {
protected:
    // What the framework's writer makes of what the reader stored, or "" when
    // the import is refused as the import driver refuses it (the reader
    // answers False, or what it stored is no sound import).
    std::string Converted(IImporter& importer, ESlot eSlot, const std::string& sPath, int16_t nFilter) {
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

    // Reads the file the reader needs first, from the test's folder.
    void ReadBefore(IImporter& importer, const TInput& in) {
        if (!in.sBefore) return;
        const std::string sBefore = in.sBefore;
        const std::string sPath = Write(fs::path(sBefore).filename().string(),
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
std::string FirstDifference(const std::string& sWant, const std::string& sGot) {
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

TEST_P(SpoiltNumbers, ASpoiltNumberIsRefusedOrUnused) {
    const TInput& in = GetParam();
    const std::string sFile = in.sFile;
    const std::string sPath = std::string(KT_SOURCE_DIR) + (sFile.starts_with("tests/") ? "/" : "/examples/") + sFile;
    const std::string sClean = ReadBytes(sPath);
    ASSERT_FALSE(sClean.empty()) << sPath;
    const TConverterDef def = in.def();
    std::unique_ptr<IImporter> importer = def.makeImporter();
    const std::string sName = fs::path(sFile).filename().string();
    const std::string sWhere = std::string(in.sConverter) + " " + SlotName(in.eSlot) + " (filter " +
                               std::to_string(in.nFilter) + ") reading " + sFile;

    ReadBefore(*importer, in);
    const std::string sWant = Converted(*importer, in.eSlot, Write(sName, sClean), in.nFilter);
    ASSERT_FALSE(sWant.empty()) << sWhere << ": the good file is refused: " << Boxes();

    const std::vector<Spoiler::TSpoilt> spoilt = Spoiler::Spoil(sClean, in.shape);
    EXPECT_FALSE(spoilt.empty()) << sWhere << ": no number to spoil";
    int nOpen = 0;
    std::set<std::pair<const TStillOpen*, char>> seen;  // the listed cases met
    for (const Spoiler::TSpoilt& s : spoilt) {
        // A number printed twice on its line is told by its place ("0.0#2").
        const std::string sKey = s.sNumber + (s.nOccurrence > 1 ? "#" + std::to_string(s.nOccurrence) : "");
        const auto it = StillOpen().find({in.sConverter, SlotName(in.eSlot), sFile, in.nFilter, s.nLine, sKey});
        const char cForm = FormLetter(s.eForm);
        const TStillOpen* open =
            it != StillOpen().end() && std::string(it->second->sForms).find(cForm) != std::string::npos ? it->second
                                                                                                        : nullptr;
        if (open) seen.insert({open, cForm});
        std::string sGot;
        bool bRaised = false;
        boxes->shown.clear();
        try {
            sGot = Converted(*importer, in.eSlot, Write(sName, s.sText), in.nFilter);
        } catch (...) {
            bRaised = true;
            CLandXML::CloseFile();
            CLandXML::SetXmlFile("");
        }
        const std::string sCase = sWhere + ", line " + std::to_string(s.nLine) + ": '" + sKey + "' as " +
                                  Spoiler::FormName(s.eForm) + " ('" + s.sLine + "')";
        const bool bSound = !bRaised && (sGot.empty() || sGot == sWant);
        if (open) {
            ++nOpen;
            if (bSound)
                ADD_FAILURE() << sCase << ": listed in kStillOpen (" << open->sWhy
                              << ") but now refused or unused: take it off the list";
            continue;
        }
        if (bRaised)
            ADD_FAILURE() << sCase << ": raised past the reader's Entry procedure";
        else if (!bSound)
            ADD_FAILURE() << sCase << ": converted to other output; " << FirstDifference(sWant, sGot);
    }
    // A listed case this file no longer has (its line or number moved).
    for (const TStillOpen& o : kStillOpen) {
        if (o.sConverter != std::string(in.sConverter) || o.sSlot != std::string(SlotName(in.eSlot)) ||
            o.sFile != sFile || o.nFilter != in.nFilter)
            continue;
        for (const char* c = o.sForms; *c; ++c)
            if (!seen.count({&o, *c}))
                ADD_FAILURE() << sWhere << ", line " << o.nLine << ": '" << o.sNumber << "' as form '" << *c
                              << "' is listed in kStillOpen but the file has no such spoilt number";
    }
    std::set<std::pair<int, std::string>> numbers;
    for (const Spoiler::TSpoilt& s : spoilt) numbers.insert({s.nLine, s.sNumber + "#" + std::to_string(s.nOccurrence)});
    std::cout << "[ SPOILT   ] " << sWhere << ": " << numbers.size() << " numbers, " << spoilt.size()
              << " spoilt copies";
    if (nOpen > 0) std::cout << ", " << nOpen << " skipped as still open (kStillOpen)";
    std::cout << "\n";
    RecordProperty("spoilt", static_cast<int>(spoilt.size()));
}

std::string InputName(const ::testing::TestParamInfo<TInput>& info) {
    std::string s = std::string(info.param.sConverter) + "_" + SlotName(info.param.eSlot) + "_" +
                    fs::path(info.param.sFile).filename().string() + "_" + std::to_string(info.param.nFilter);
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Readers, SpoiltNumbers, ::testing::ValuesIn(kInputs), InputName);

// Every number of the file was spoilt in every form its place allows.
TEST(Spoiler, SpoilsEachNumberInTheFormsItsPlaceAllows) {
    // The last lines: a number alone (as a mark, a rule), and a cell whose
    // line would keep its separators alone (a spreadsheet's empty row).
    const std::string sText = "A 1100.000 7\r\n0+100.000,2;x\r\n   0+020\n5\t\n";
    const auto spoilt = Spoiler::Spoil(sText, TShape{});
    std::set<std::string> got;
    for (const auto& s : spoilt)
        got.insert(std::to_string(s.nLine) + " " + s.sNumber + " " + Spoiler::FormName(s.eForm) + " " + s.sLine);
    const std::set<std::string> want = {
        "1 1100.000 ******* A  ******* 7",
        "1 1100.000 ------- A  ------- 7",
        "1 1100.000 nan A      nan 7",
        "1 1100.000 thousands grouped A 1,100.000 7",
        "1 1100.000 a letter for its last digit A 1100.00O 7",
        "1 7 ******* A 1100.000 *******",
        "1 7 ------- A 1100.000 -------",
        "1 7 nan A 1100.000 nan",
        "2 0+100.000 ******* *******,2;x",
        "2 0+100.000 ------- -------,2;x",
        "2 0+100.000 nan nan,2;x",
        "2 0+100.000 an empty cell ,2;x",
        "2 0+100.000 a letter for its last digit 0+100.00O,2;x",
        "2 2 ******* 0+100.000,*******;x",
        "2 2 ------- 0+100.000,-------;x",
        "2 2 nan 0+100.000,nan;x",
        "2 2 an empty cell 0+100.000,;x",
        "3 0+020 nan      nan",
        "4 5 ******* *******\t",
        "4 5 ------- -------\t",
        "4 5 nan nan\t",
    };
    EXPECT_EQ(got, want);
}

}  // namespace
