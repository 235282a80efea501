// Every reader, fed its own example with one number at a time replaced by a
// huge one, a huge negative one or one next to zero (a tiny chainage step
// under a height difference): it refuses the file or stores finite numbers
// only. The import driver's own check catches what a reader misses; this
// table finds the readers that would need it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/ImportCheck.h"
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
#include "tests/support/KtTestEnv.h"

namespace {

enum class eSlot { Hz, Vt, Cr, StrLn };

struct TFile {
    const char* sName = nullptr;  // under examples/<converter>/
    int16_t nFilter = 1;
};

struct TReaderCase {
    const char* sConverter;
    TConverterDef (*def)();
    eSlot slot;
    TFile file;
    // Cross-section readers take heights or offsets from the alignment being
    // imported: its plan and profile are stored first.
    TFile plan{};
    TFile profile{};
};

// The case as gtest names it in a failure.
void PrintTo(const TReaderCase& c, std::ostream* os) { *os << c.sConverter << " " << c.file.sName; }

std::string Example(const char* sConverter, const char* sName) {
    return std::string(KT_SOURCE_DIR) + "/examples/" + sConverter + "/" + sName;
}

// Where the numbers of a text start and how long they are: digits with an
// optional fraction and exponent, not part of a word ("D1", "A200", "v9").
struct TNumber {
    std::size_t nAt;
    std::size_t nLength;
};

std::vector<TNumber> NumbersOf(const std::string& s) {
    auto digit = [&](std::size_t i) { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); };
    auto word = [&](std::size_t i) {
        return i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '.');
    };
    std::vector<TNumber> found;
    for (std::size_t i = 0; i < s.size();) {
        const bool bStart = (digit(i) || (s[i] == '-' && digit(i + 1))) && (i == 0 || !word(i - 1));
        if (!bStart) {
            ++i;
            continue;
        }
        std::size_t j = s[i] == '-' ? i + 1 : i;
        while (digit(j)) ++j;
        if (j < s.size() && s[j] == '.') {
            ++j;
            while (digit(j)) ++j;
        }
        if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
            if (digit(k)) {
                j = k;
                while (digit(j)) ++j;
            }
        }
        if (!word(j)) found.push_back({i, j - i});
        i = j;
    }
    return found;
}

// The number at n replaced by sValue, right-aligned in its width where it
// fits, so that fixed columns stay where they are.
std::string Replaced(const std::string& s, const TNumber& n, const std::string& sValue) {
    std::string sNew = sValue;
    if (sNew.size() < n.nLength) sNew.insert(0, n.nLength - sNew.size(), ' ');
    return s.substr(0, n.nAt) + sNew + s.substr(n.nAt + n.nLength);
}

std::size_t LineOf(const std::string& s, std::size_t nAt) {
    return 1 + static_cast<std::size_t>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(nAt), '\n'));
}

class HugeNumbers : public KtTest, public ::testing::WithParamInterface<TReaderCase> {
protected:
    void SetUp() override {
        KtTest::SetUp();
        // The LandXML readers pass what they read through the store.
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        importer = GetParam().def().makeImporter();
    }
    void TearDown() override {
        CAligmentsDatas::InitAligments();
        KtTest::TearDown();
    }

    // Imports the file into its slot: whether the reader answered true, and
    // then the report of the import driver's check ("" when sound).
    bool Import(const std::string& sPath, std::string& sReport) {
        const TReaderCase& c = GetParam();
        sReport.clear();
        bool bRead = false;
        switch (c.slot) {
            case eSlot::Hz: {
                THzElements hz;
                TStaEquations staEq;
                std::string sName;
                if ((bRead = importer->ImportHzAligment(hz, staEq, sName, sPath, c.file.nFilter)))
                    sReport = ImportCheck::Plan(hz, sPath);
                break;
            }
            case eSlot::Vt: {
                TVtElements vt;
                if ((bRead = importer->ImportVtAligment(vt, sPath, c.file.nFilter)))
                    sReport = ImportCheck::Profile(vt, sPath);
                break;
            }
            case eSlot::Cr: {
                StoreAlignment();
                TCrossSections cr;
                if ((bRead = importer->ImportCrAligment(cr, sPath, c.file.nFilter)))
                    sReport = ImportCheck::CrossSections(cr, sPath);
                break;
            }
            case eSlot::StrLn: {
                TStringLines strLns;
                if ((bRead = importer->ImportStrLnAligment(strLns, sPath)))
                    sReport = ImportCheck::StringLines(strLns, sPath);
                break;
            }
        }
        return bRead;
    }

    // The report when the import stored a number that is not finite, else "".
    // (A file that reads as holding nothing is the driver's other check.)
    std::string NotFinite(const std::string& sPath) {
        std::string sReport;
        Import(sPath, sReport);
        return sReport.find("not a finite number") == std::string::npos ? std::string() : sReport;
    }

    // The example's plan and profile as the alignment being imported.
    void StoreAlignment() {
        const TReaderCase& c = GetParam();
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        if (c.plan.sName) {
            THzElements hz;
            TStaEquations staEq;
            std::string sName;
            ASSERT_TRUE(
                importer->ImportHzAligment(hz, staEq, sName, Example(c.sConverter, c.plan.sName), c.plan.nFilter));
            CAligmentsDatas::SetAligmentHz(1, hz);
        }
        if (c.profile.sName) {
            TVtElements vt;
            ASSERT_TRUE(importer->ImportVtAligment(vt, Example(c.sConverter, c.profile.sName), c.profile.nFilter));
            CAligmentsDatas::SetAligmentVt(1, vt);
        }
    }

    std::unique_ptr<IImporter> importer;
};

TEST_P(HugeNumbers, AReaderRefusesAHugeNumberOrStoresFiniteNumbersOnly) {
    const TReaderCase& c = GetParam();
    const std::string sText = ReadBytes(Example(c.sConverter, c.file.sName));
    ASSERT_FALSE(sText.empty()) << c.file.sName;
    const std::vector<TNumber> numbers = NumbersOf(sText);
    ASSERT_FALSE(numbers.empty()) << c.file.sName;
    // Each number of a small example; an even spread over a larger one.
    constexpr std::size_t kMost = 160;
    const std::size_t nStep = (numbers.size() + kMost - 1) / kMost;
    const std::string sPath = (dir / c.file.sName).string();
    std::vector<std::string> faults;
    for (const char* sValue : {"1e308", "-9e307", "1e-308"}) {
        for (std::size_t k = 0; k < numbers.size(); k += nStep) {
            Write(c.file.sName, Replaced(sText, numbers[k], sValue));
            const std::string sReport = NotFinite(sPath);
            if (!sReport.empty())
                faults.push_back(std::string(sValue) + " for '" + sText.substr(numbers[k].nAt, numbers[k].nLength) +
                                 "' on line " + std::to_string(LineOf(sText, numbers[k].nAt)) + ": " + sReport);
        }
    }
    std::string sFaults;
    for (std::size_t i = 0; i < faults.size() && i < 8; ++i) sFaults += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " stored a number that is not finite:" << sFaults;
}

// The examples as they stand read and store sound numbers: the table above
// starts from a file each reader takes.
TEST_P(HugeNumbers, TheExampleItselfIsRead) {
    const TReaderCase& c = GetParam();
    std::string sReport;
    EXPECT_TRUE(Import(Example(c.sConverter, c.file.sName), sReport)) << Boxes() << Log();
    EXPECT_EQ(sReport, "");
}

const TReaderCase kCases[] = {
    {"arbel", Arbel::ConverterDef, eSlot::Hz, {"eje1.plt"}},
    {"arbel", Arbel::ConverterDef, eSlot::Vt, {"eje1.alz"}},
    {"bosko", Bosko::ConverterDef, eSlot::StrLn, {"track.txt"}},
    {"bosko", Bosko::ConverterDef, eSlot::StrLn, {"surface.xml"}},
    {"cavik", Cavik::ConverterDef, eSlot::Hz, {"achse1.040"}},
    {"cavik", Cavik::ConverterDef, eSlot::Vt, {"achse1.021"}},
    {"dorin", Dorin::ConverterDef, eSlot::Hz, {"alineaciones.lst"}},
    {"dorin", Dorin::ConverterDef, eSlot::Vt, {"rasantes.lst"}},
    {"dorin", Dorin::ConverterDef, eSlot::Cr, {"secciones_completas.lst", 1}, {"alineaciones.lst"}, {"rasantes.lst"}},
    {"dorin", Dorin::ConverterDef, eSlot::Cr, {"secciones_simples.lst", 2}, {"alineaciones.lst"}, {"rasantes.lst"}},
    {"elvar", Elvar::ConverterDef, eSlot::Hz, {"track_plan.xml"}},
    {"elvar", Elvar::ConverterDef, eSlot::Vt, {"track_profile.xml"}},
    {"fennic", Fennic::ConverterDef, eSlot::Hz, {"road_plan.xml"}},
    {"fennic", Fennic::ConverterDef, eSlot::Vt, {"road_profile.xml"}},
    {"fennic", Fennic::ConverterDef, eSlot::StrLn, {"surface.xml"}},
    {"gorvo", Gorvo::ConverterDef, eSlot::Hz, {"line1.gdx"}},
    {"gorvo", Gorvo::ConverterDef, eSlot::Vt, {"line1.gdx", 2}},
    {"gorvo", Gorvo::ConverterDef, eSlot::Hz, {"line1_v9.gdx"}},
    {"hulda", Hulda::ConverterDef, eSlot::Hz, {"road1_hz.txt"}},
    {"hulda", Hulda::ConverterDef, eSlot::Vt, {"road1_vt.txt"}},
    {"hulda", Hulda::ConverterDef, eSlot::Cr, {"road1.grd"}, {"road1_hz.txt"}, {"road1_vt.txt"}},
    {"ivrel", Ivrel::ConverterDef, eSlot::Hz, {"eje1_planta.txt", 2}},
    {"ivrel", Ivrel::ConverterDef, eSlot::Vt, {"eje1_alzado.txt", 2}},
    {"jasko", Jasko::ConverterDef, eSlot::Hz, {"voie1.trf"}},
    {"jasko", Jasko::ConverterDef, eSlot::Vt, {"voie1.trf"}},
    {"kelby", Kelby::ConverterDef, eSlot::Hz, {"track1_dms.asc", 2}},
    {"kelby", Kelby::ConverterDef, eSlot::Hz, {"track1_gon.asc", 1}},
    {"kelby", Kelby::ConverterDef, eSlot::Vt, {"track1_profile.asc"}},
    {"lumar", Lumar::ConverterDef, eSlot::Hz, {"eje1.eje"}},
    {"lumar", Lumar::ConverterDef, eSlot::Vt, {"eje1.ras"}},
    {"lumar", Lumar::ConverterDef, eSlot::Cr, {"eje1.tra", 1}, {"eje1.eje"}, {"eje1.ras"}},
    {"mavro", Mavro::ConverterDef, eSlot::Hz, {"track.tit"}},
    {"mavro", Mavro::ConverterDef, eSlot::Vt, {"track.nyl"}},
    {"nuvel", Nuvel::ConverterDef, eSlot::Hz, {"tunel.hoz"}},
    {"nuvel", Nuvel::ConverterDef, eSlot::Vt, {"tunel.ver"}},
    {"ordex", Ordex::ConverterDef, eSlot::Hz, {"eje.txt"}},
    {"ordex", Ordex::ConverterDef, eSlot::Vt, {"rasante.txt"}},
    {"ordex", Ordex::ConverterDef, eSlot::Cr, {"secciones.txt"}, {"eje.txt"}, {"rasante.txt"}},
    {"pexin", Pexin::ConverterDef, eSlot::Hz, {"axe1.ptc"}},
    {"pexin", Pexin::ConverterDef, eSlot::Vt, {"axe1.lon"}},
    {"pexin", Pexin::ConverterDef, eSlot::Cr, {"axe1.pro"}, {"axe1.ptc"}, {"axe1.lon"}},
    {"quorin", Quorin::ConverterDef, eSlot::Hz, {"planta.txt"}},
    {"quorin", Quorin::ConverterDef, eSlot::Vt, {"alzado.txt"}},
    {"rovik", Rovik::ConverterDef, eSlot::Hz, {"tunnel1.sdr"}},
    {"rovik", Rovik::ConverterDef, eSlot::Vt, {"tunnel1.sdr"}},
    {"sendo", Sendo::ConverterDef, eSlot::Hz, {"planta.sal"}},
    {"sendo", Sendo::ConverterDef, eSlot::Vt, {"rasante.sal"}},
    {"sendo", Sendo::ConverterDef, eSlot::Hz, {"izquierda.sal"}},
};

std::string CaseName(const ::testing::TestParamInfo<TReaderCase>& info) {
    std::string s = std::string(info.param.sConverter) + "_" + info.param.file.sName;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Readers, HugeNumbers, ::testing::ValuesIn(kCases), CaseName);

TEST(HugeNumbersTable, NumbersAreFoundOutsideWordsAndReplacedInTheirWidth) {
    const std::string s = "D1=3.5;A200 -0.25\t1.5e-3x 12,7 v9.2 1e3";
    std::vector<std::string> got;
    for (const TNumber& n : NumbersOf(s)) got.push_back(s.substr(n.nAt, n.nLength));
    EXPECT_EQ(got, (std::vector<std::string>{"3.5", "-0.25", "12", "7", "1e3"}));
    EXPECT_EQ(Replaced("ab   1000.000 c", NumbersOf("ab   1000.000 c")[0], "1e308"), "ab      1e308 c");
}

}  // namespace
