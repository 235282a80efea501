// Every converter's readers against the example files of every other
// converter, an empty file, a binary file and the README: a reader that
// answers True for a file it cannot read converts nonsense without a word.
// A row is refused as the import driver judges it: the reader answers False,
// or what it stored is no sound import (ImportCheck). A refused empty file
// shows no box; any other refused file shows at most the box that the file
// is not valid for this conversion (the importing page names the file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
#include "framework/core/clsAppModel.h"
#include "framework/core/clsConversionInfo.h"
#include "framework/converter/IImporter.h"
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
#include "platform/Ui.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace fs = std::filesystem;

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

using TConverterDefOf = TConverterDef (*)();

const std::map<std::string, TConverterDefOf>& Converters() {
    static const std::map<std::string, TConverterDefOf> all = {
        {"arbel", &Arbel::ConverterDef}, {"bosko", &Bosko::ConverterDef},   {"cavik", &Cavik::ConverterDef},
        {"dorin", &Dorin::ConverterDef}, {"elvar", &Elvar::ConverterDef},   {"fennic", &Fennic::ConverterDef},
        {"gorvo", &Gorvo::ConverterDef}, {"hulda", &Hulda::ConverterDef},   {"ivrel", &Ivrel::ConverterDef},
        {"jasko", &Jasko::ConverterDef}, {"kelby", &Kelby::ConverterDef},   {"lumar", &Lumar::ConverterDef},
        {"mavro", &Mavro::ConverterDef}, {"nuvel", &Nuvel::ConverterDef},   {"ordex", &Ordex::ConverterDef},
        {"pexin", &Pexin::ConverterDef}, {"quorin", &Quorin::ConverterDef}, {"rovik", &Rovik::ConverterDef},
        {"sendo", &Sendo::ConverterDef},
    };
    return all;
}

// A (converter, slot, file) pair; the file as "<converter>/<name>" under
// examples/, or "empty", "binary", "README.md".
using TPair = std::tuple<std::string, ESlot, std::string>;

// The pairs that rightly convert, each with why.
const std::set<TPair>& Converting() {
    static const std::set<TPair> pairs = {
        // LandXML among its readers: Bosko's second file kind is a LandXML
        // file whose alignments and point lists become stringlines; Elvar and
        // Fennic read the alignments and profiles of any LandXML file.
        {"bosko", ESlot::StringLines, "elvar/track_plan.xml"},
        {"bosko", ESlot::StringLines, "fennic/road_plan.xml"},
        {"bosko", ESlot::StringLines, "fennic/surface.xml"},
        {"elvar", ESlot::Plan, "bosko/surface.xml"},
        {"elvar", ESlot::Plan, "fennic/road_plan.xml"},
        {"elvar", ESlot::Profile, "bosko/surface.xml"},
        {"elvar", ESlot::Profile, "fennic/road_profile.xml"},
        {"fennic", ESlot::Plan, "bosko/surface.xml"},
        {"fennic", ESlot::Plan, "elvar/track_plan.xml"},
        {"fennic", ESlot::Profile, "bosko/surface.xml"},
        {"fennic", ESlot::Profile, "elvar/track_profile.xml"},
        {"fennic", ESlot::StringLines, "bosko/surface.xml"},
        // Dorin's simple section listing takes every line whose first seven
        // words are numbers, a longer line being judged by its first seven:
        // GENIO point rows, REB plan records and Ordex element rows are such
        // lines, and no header or caption of that listing is required (a
        // GENIO file's rows of three or four numbers are rows short of a
        // value to it, so it is refused).
        {"dorin", ESlot::Sections, "cavik/achse1.040"},
        {"dorin", ESlot::Sections, "cavik/zwei.040"},
        {"dorin", ESlot::Sections, "ordex/eje.txt"},
        // A Lumar axis file has the shape of a GRD section file: a line "*"
        // opens a section, the next line gives its station in its second
        // word, and each line after it an offset and a height in its first
        // two words, the rest of a line being a remark that GRD ignores.
        {"hulda", ESlot::Sections, "lumar/eje1.eje"},
        // Quorin's profile rows are rows of an Ivrel vertical listing: five or
        // six TAB-separated numbers, which is all that listing has to show
        // (no kind word, no caption it must carry).
        {"ivrel", ESlot::Profile, "quorin/alzado.txt"},
        // Ordex and Quorin write their plan and profile rows alike (number,
        // chainage, then the same fields in the same order).
        {"ordex", ESlot::Plan, "quorin/planta.txt"},
        {"ordex", ESlot::Profile, "quorin/alzado.txt"},
        {"quorin", ESlot::Plan, "ordex/eje.txt"},
        {"quorin", ESlot::Profile, "ordex/rasante.txt"},
    };
    return pairs;
}

// Entries of a file-dialog filter ("Desc|pattern|Desc|pattern"): the
// filter indices a slot can be read with.
int16_t FilterCount(const std::string& sFilter) {
    int16_t nParts = 0;
    std::size_t from = 0;
    while (from <= sFilter.size()) {
        const std::size_t at = std::min(sFilter.find('|', from), sFilter.size());
        if (at > from) ++nParts;
        from = at + 1;
    }
    return static_cast<int16_t>(std::max(1, nParts / 2));
}

struct TRead {
    ESlot eSlot;
    int16_t nFilters;
};

// The slots the converter's own readers fill. The third row of a tunnel or
// rail job is the framework's (tunnel profiles, cant), not the converter's.
std::vector<TRead> ReadsOf(const TConverterDef& def) {
    const int16_t bits = def.hook.nFilesToRead;
    std::vector<TRead> reads;
    if (bits & eFilesStrLnAligment) {
        reads.push_back({ESlot::StringLines, 1});
        return reads;
    }
    if (bits & eFilesHz) reads.push_back({ESlot::Plan, FilterCount(def.sFilter1)});
    if (bits & eFilesVt) reads.push_back({ESlot::Profile, FilterCount(def.sFilter2)});
    const bool bRoad = (def.values.nFormatsSupport & 1) != 0;
    if (bRoad && (bits & eFilesStrLnCr))
        reads.push_back({ESlot::StringLines, 1});
    else if (bRoad && (bits & eFilesCr))
        reads.push_back({ESlot::Sections, FilterCount(def.sFilter3)});
    return reads;
}

// Whether the driver would take the row as read; the store of alignments
// set up as the driver sets it for a page.
bool Accepted(IImporter& importer, ESlot eSlot, const std::string& sPath, int16_t nFilter) {
    CAligmentCheck::InitAligmentCheck();
    CAligmentsDatas::InitAligments();
    CAligmentsDatas::AddAligment();
    switch (eSlot) {
        case ESlot::Plan: {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            return importer.ImportHzAligment(hz, staEq, sName, sPath, nFilter) && ImportCheck::Plan(hz, sPath).empty();
        }
        case ESlot::Profile: {
            TVtElements vt;
            return importer.ImportVtAligment(vt, sPath, nFilter) && ImportCheck::Profile(vt, sPath).empty();
        }
        case ESlot::Sections: {
            TCrossSections cr;
            return importer.ImportCrAligment(cr, sPath, nFilter) && ImportCheck::CrossSections(cr, sPath).empty();
        }
        case ESlot::StringLines: {
            TStringLines strLns;
            return importer.ImportStrLnAligment(strLns, sPath) && ImportCheck::StringLines(strLns, sPath).empty();
        }
    }
    return false;
}

class ForeignFiles : public KtTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The files to try, by their name in the pairs.
    std::map<std::string, std::string> Files(const std::string& sConverter) {
        std::map<std::string, std::string> files;
        files["empty"] = Write("empty.txt", "");
        std::string bytes(4096, '\0');
        std::mt19937 gen(34);
        for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
        files["binary"] = Write("binary.bin", bytes);
        files["README.md"] = std::string(KT_SOURCE_DIR) + "/README.md";
        for (const auto& folder : fs::directory_iterator(fs::path(KT_SOURCE_DIR) / "examples")) {
            const std::string sOwner = folder.path().filename().string();
            if (!folder.is_directory() || sOwner == sConverter) continue;
            for (const auto& file : fs::directory_iterator(folder.path())) {
                if (!file.is_regular_file() || file.path().filename() == "README.md") continue;
                files[sOwner + "/" + file.path().filename().string()] = file.path().string();
            }
        }
        return files;
    }
};

TEST_P(ForeignFiles, EveryReaderRefusesWhatItCannotRead) {
    const std::string sConverter = GetParam();
    const TConverterDef def = Converters().at(sConverter)();
    const std::string sNotValid = AppModel().GetToken("E_NOVALIDFILE");
    ASSERT_FALSE(sNotValid.empty());
    // An XML file without an alignment, given to a LandXML plan reader, says
    // so instead: that box is as plain a refusal.
    const std::string sNoAlignment = AppModel().GetToken("E_LANDXML_NO_ALIGNMENT");
    std::unique_ptr<IImporter> importer = def.makeImporter();
    for (const TRead& read : ReadsOf(def)) {
        for (const auto& [sFile, sPath] : Files(sConverter)) {
            const TPair pair{sConverter, read.eSlot, sFile};
            const bool bConverts = Converting().count(pair) != 0;
            bool bAnyAccepted = false;
            std::string sAcceptedBy;  // the filter indices that accepted it
            for (int16_t nFilter = 1; nFilter <= read.nFilters; ++nFilter) {
                const std::string sCase = sConverter + " " + SlotName(read.eSlot) + " (filter " +
                                          std::to_string(nFilter) + ") reading " + sFile;
                boxes->shown.clear();
                const bool bAccepted = Accepted(*importer, read.eSlot, sPath, nFilter);
                bAnyAccepted = bAnyAccepted || bAccepted;
                if (bAccepted) sAcceptedBy += " " + std::to_string(nFilter);
                if (bConverts || bAccepted) continue;
                if (sFile == "empty") {
                    EXPECT_EQ(Boxes(), "") << sCase << ": an empty file is refused without a box";
                    continue;
                }
                for (const auto& box : boxes->shown)
                    EXPECT_TRUE((box.sText == sNotValid && box.eIcon == Platform::MsgIcon::Exclamation) ||
                                box.sText.rfind(sNoAlignment + "\r\n", 0) == 0)
                        << sCase << ": box '" << box.sText << "'";
            }
            EXPECT_EQ(bAnyAccepted, bConverts)
                << sConverter << " " << SlotName(read.eSlot) << " reading " << sFile
                << (bConverts ? ": listed as converting but refused" : ": accepted (filter" + sAcceptedBy + ")");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Converters, ForeignFiles,
                         ::testing::Values("arbel", "bosko", "cavik", "dorin", "elvar", "fennic", "gorvo", "hulda",
                                           "ivrel", "jasko", "kelby", "lumar", "mavro", "nuvel", "ordex", "pexin",
                                           "quorin", "rovik", "sendo"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
