/*
 * Builds the shared list of inputs that value-parameterized reader tests run over, and turns a row
 * into text and into a test name. A row of Inputs() either points at a file on disk or carries a
 * function that prints a design. TextOf hides that difference, so a test handles both alike. The
 * printed designs are made on first use and then kept for the whole run. The strings of a row also
 * serve as keys: VariantsTest.cpp matches its format variants and its open cases against them, so
 * renaming a file or a converter here means renaming it there too.
 */
#pragma once
// The inputs of the reader tables (spoilt numbers, rows, variants): every
// reader of every converter over its example files, a few files of
// tests/data where an example leaves a reader or a variant uncovered, and one
// design per reader printed as the round trips print it, since a format's
// examples show few of the line forms it allows.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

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
#include "tests/importers/common/spoil/Spoiler.h"
#include "tests/support/PrintedListings.h"
#include "tests/support/PrintedPlans.h"

namespace ReaderInputs {

// A new slot also needs its case in SlotName, since the slot's name goes into test names and into
// the keys of kVariantsOpen.
enum class ESlot { Plan, Profile, Sections, StringLines };

// These words are compared as text with the sSlot of kVariantsOpen, so changing one orphans the
// entries that use it. They also separate tests over one file: jasko/voie1.trf is read as plan and
// as profile, giving jasko_plan_voie1_trf_1 and jasko_profile_voie1_trf_1.
inline const char* SlotName(ESlot e) {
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
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new enumerator has no case.
    return "?";
}

// An aggregate filled by position: the order of the members is the order of the columns in
// Inputs(), so a member put in the middle shifts every row. New members belong at the end with a
// default. The struct holds bare pointers and owns nothing, so its strings must outlive it, as the
// literals of the table do.
struct TInput {
    const char* sConverter;
    // A function and not a definition, so that a test can call it for itself: VariantsTest.cpp
    // makes a new importer from it for each input.
    TConverterDef (*def)();
    ESlot eSlot;
    // Under examples/, from the source root when it starts with tests/, or
    // the name of a printed design ("printed/...") made by print.
    const char* sFile;
    // Part of the test name and of the kVariantsOpen key, so one file can stand in the table once
    // per filter, as ivrel/eje1_planta.txt does with 1 and 2.
    int16_t nFilter;
    // How the file prints its numbers (see Spoiler.h).
    Spoiler::TShape shape;
    // A file the reader needs read first, as the wizard reads the rows
    // above (Fennic's surface finds its alignment in the plan file, Pexin's
    // cross profiles take their heights from the profile in the store).
    const char* sBefore = nullptr;
    // Has a meaning only together with sBefore. The printed rows spell out nullptr and E::Plan
    // merely to reach print, the last column.
    ESlot eBeforeSlot = ESlot::Plan;
    // When set, this supplies the text and sFile is no path but only a name, which should start
    // with "printed/" so that InputName can mark it.
    std::string (*print)() = nullptr;
};

// GoogleTest finds this overload through the namespace of TInput, so it must stay in ReaderInputs.
// Without it a failing test would show the parameter as raw bytes.
inline void PrintTo(const TInput& in, std::ostream* os) { *os << in.sConverter << " " << in.sFile; }

// The file's text: the example's or the printed design's.
inline std::string TextOf(const TInput& in) {
    // A printed design is settled before any path is built, since nothing on disk bears its name.
    if (in.print) return in.print();
    const std::string sFile = in.sFile;
    // "arbel/eje1.plt" becomes KT_SOURCE_DIR/examples/arbel/eje1.plt, while
    // "tests/data/arbel/profile_dos.txt" hangs directly under KT_SOURCE_DIR. Binary mode keeps the
    // line breaks as they are in the file; a text mode that translates them would hide the CR LF
    // the line end variants work on.
    std::ifstream f(std::string(KT_SOURCE_DIR) + (sFile.starts_with("tests/") ? "/" : "/examples/") + sFile,
                    std::ios::binary);
    // A file that can't be opened gives an empty string and no error here, so the caller has to
    // check for it, as VariantsTest.cpp does with its ASSERT on the clean text.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The test name of an input: converter, slot, file and filter.
inline std::string InputName(const TInput& in) {
    // GoogleTest demands unique names within a suite. "printed_" keeps cavik/achse1.040 apart from
    // printed/achse1.040, and the filter keeps the two printed/a.gdx rows apart. The folder is
    // otherwise dropped, so two files of the same name in different folders would clash under one
    // converter, slot and filter.
    std::string s = std::string(in.sConverter) + "_" + SlotName(in.eSlot) + "_" +
                    (std::string(in.sFile).starts_with("printed/") ? "printed_" : "") +
                    std::filesystem::path(in.sFile).filename().string() + "_" + std::to_string(in.nFilter);
    // GoogleTest takes only letters, digits and underscores in a name: arbel/eje1.plt ends up as
    // arbel_plan_eje1_plt_1. The cast to unsigned char is needed because isalnum is undefined for
    // a negative char.
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

using Spoiler::TShape;
// Named shapes for the rows of Inputs(). What a shape doesn't name keeps the default of TShape,
// and the designators must follow the order in which TShape declares its members. Columns are
// counted from 0 in nBlankIsZeroFrom, so 23 means column 24 and 0 means the whole line.
constexpr TShape kFree{};
constexpr TShape kFixed{.bFixed = true};
constexpr TShape kKindLetter{.bKindLetter = true};
constexpr TShape kDecimalComma{.bDecimalComma = true};
constexpr TShape kXml{.bXml = true};
constexpr TShape kSdr{.bFixed = true, .nHead = 4};
// Cavik's gradient records: a blank radius or curve kind (columns 24 on) reads 0.
constexpr TShape kReb021{.bFixed = true, .nBlankIsZeroFrom = 23};
// GENIO: every blank field reads 0.
constexpr TShape kGenio{.bFixed = true, .nBlankIsZeroFrom = 0};

// ---- printed designs: a road of three curves, a profile of a few vertices

namespace Printed {
using namespace PrintedPlans;
using PrintedDesign::ECurve;
using PrintedDesign::TProfile;

// Made at the first call and shared by the plan printers below except HuldaHz, so a change to this
// design changes the text of nearly all printed plans at once.
inline const TRoad& Road() {
    static const TRoad r = PrintedDesign::Plan(1, 3);
    return r;
}
// Without egg transitions, which Hulda's report has no cells for, and with
// an arc without transitions at its end.
inline const TRoad& RoadWithoutEggs() {
    // The lambda runs once, on the first call, and lets the road be put together in several steps
    // and still be const.
    static const TRoad r = [] {
        const TRoad plain = PrintedDesign::Plan(1, 3, false);
        // A copy, since plain is const and the extra pieces go after its own.
        std::vector<PrintedDesign::TPiece> pieces = plain.pieces;
        // The first two values are the curvature at either end and must agree with the radius in
        // the last: -1/350 is about -0.002857. Being equal, they make an arc with no transition.
        // HuldaArcRows in VariantsTest.cpp looks for the row of such an arc in
        // printed/road_hz.txt, and with none to be found its variants fail as having nothing to
        // vary.
        pieces.push_back({-1.0 / 350.0, -1.0 / 350.0, 80.0, 0.0, -350.0});
        // Curvature 0 at both ends: a straight of 60 after the arc, so that the road does not end
        // on the curve itself.
        pieces.push_back({0, 0, 60.0, 0, 0});
        // The road is built anew from the longer list, beginning at the first start of plain, so
        // starts must not be empty.
        return PrintedDesign::RoadOf(pieces, plain.starts.front());
    }();
    return r;
}
// Both designs are made on the first call, whichever is asked for. Every kind other than Parabola
// gets the circles, so a further kind of curve would need its own branch.
inline const TProfile& Profile(ECurve e) {
    static const TProfile parabolas = PrintedDesign::Mixed(2, ECurve::Parabola);
    static const TProfile circles = PrintedDesign::Mixed(2, ECurve::Circle);
    return e == ECurve::Parabola ? parabolas : circles;
}
constexpr int kDecimals = 3;  // of a profile's stations and heights

// Each printer's own usual print.
inline std::string Plt() { return PltText(Road()); }
// These wrappers give each printer the one signature that TInput::print can hold, no arguments and
// a std::string back. A printer can't be put in the table directly, because it takes the design as
// an argument.
inline std::string Rtf() { return RtfText(Road()); }
inline std::string Reb() { return RebPlanText(Road()); }
inline std::string DorinPlan() { return DorinText(Road()); }
// Used by two converters, elvar and fennic, so a change here reaches the plan tests of both.
inline std::string LandXmlPlan() { return LandXmlPlanText(Road()); }
inline std::string GdxPlan() { return GdxText(Road()); }
// The only plan printed from RoadWithoutEggs.
inline std::string HuldaHz() { return HuldaHzText(RoadWithoutEggs()); }
inline std::string IvrelPlan() { return IvrelText(Road()); }
inline std::string TrfPlan() { return TrfPlanText(Road()); }
inline std::string KelbyPlan() { return KelbyText(Road()); }
inline std::string Eje() { return EjeText(Road()); }
inline std::string Tit() { return TitText(Road()); }
inline std::string Hoz() { return HozText(Road()); }
inline std::string OrdexPlan() { return OrdexText(Road()); }
inline std::string Ptc() { return PtcText(Road()); }
inline std::string QuorinPlan() { return QuorinText(Road()); }
inline std::string SdrPlan() { return SdrPlanText(Road(), AllAt(8, 8)); }
inline std::string SendoPlan() { return SendoText(Road()); }

// RebProfile, GdxVertices, VtReport, Nyl and Ver print the circles, the other profile printers the
// parabolas.
inline const TProfile& Par() { return Profile(ECurve::Parabola); }
inline const TProfile& Circ() { return Profile(ECurve::Circle); }
// DorinText, GdxText, IvrelText and KelbyText are each called above with a road and below with a
// profile, so look at the argument and the namespace to tell which print is meant.
inline std::string Alz() { return PrintedDesign::AlzText(Par(), kDecimals); }
inline std::string ArbelListing() { return PrintedDesign::ArbelListingText(Par(), kDecimals); }
inline std::string RebProfile() { return PrintedDesign::RebText(Circ(), kDecimals); }
inline std::string DorinProfile() { return PrintedDesign::DorinText(Par(), kDecimals, false); }
inline std::string ProfAlign() { return PrintedDesign::ProfAlignXml(Par(), kDecimals, false); }
inline std::string GdxProfile() { return PrintedDesign::GdxText(Par(), kDecimals, false); }
inline std::string GdxVertices() { return PrintedDesign::GdxVertexText(Circ(), kDecimals, true); }
inline std::string VtReport() { return PrintedDesign::VtReportText(Circ(), kDecimals); }
inline std::string IvrelProfile() { return PrintedDesign::IvrelText(Par(), kDecimals); }
inline std::string TrfProfile() { return PrintedDesign::TrfText(Par(), kDecimals); }
// Kelby's printer takes the element rows and not the profile, so the c and h of the last vertex
// are handed over separately. back() needs a profile with at least one vertex.
inline std::string KelbyProfile() {
    return PrintedDesign::KelbyText(PrintedDesign::ElementRows(Par()), Par().v.back().c, Par().v.back().h, false,
                                    kDecimals);
}
inline std::string Ras() { return PrintedDesign::RasText(Par(), kDecimals); }
inline std::string Nyl() { return PrintedDesign::NylText(Circ(), kDecimals); }
inline std::string Ver() { return PrintedDesign::VerText(Circ(), kDecimals); }
// Shares its name with PrintedDesign::ElementRows, which gives the rows, whereas this gives their
// text. Both ordex and quorin read it as their printed profile.
inline std::string ElementRows() {
    return PrintedDesign::ElementText(PrintedDesign::ElementRows(Par()), kDecimals, false);
}
inline std::string Lon() { return PrintedDesign::LonText(PrintedDesign::ElementRows(Par()), false, kDecimals); }
inline std::string SdrProfile() { return PrintedDesign::SdrText(Par(), kDecimals); }
inline std::string Sal() { return PrintedDesign::SalText(Par(), kDecimals); }
}  // namespace Printed

// clang-format off
inline const std::vector<TInput>& Inputs() {
    using namespace Printed;
    using E = ESlot;
    // Nothing here checks that the name in the first column belongs to the definition in the
    // second, so keep the two in step. Format variants are matched by converter and file alone,
    // without slot or filter: one written for gorvo/line1.gdx would run on both its plan row and
    // its profile row.
    static const std::vector<TInput> all = {
        {"arbel", &Arbel::ConverterDef, E::Plan, "arbel/eje1.plt", 1, kFree},
        {"arbel", &Arbel::ConverterDef, E::Plan, "tests/data/arbel/plan_listing.rtf", 1, kDecimalComma},
        {"arbel", &Arbel::ConverterDef, E::Plan, "printed/plan.plt", 1, kFree, nullptr, E::Plan, &Plt},
        {"arbel", &Arbel::ConverterDef, E::Plan, "printed/plan.rtf", 1, kDecimalComma, nullptr, E::Plan, &Rtf},
        {"arbel", &Arbel::ConverterDef, E::Profile, "arbel/eje1.alz", 1, kKindLetter},
        {"arbel", &Arbel::ConverterDef, E::Profile, "tests/data/arbel/profile_listing.rtf", 1, kDecimalComma},
        {"arbel", &Arbel::ConverterDef, E::Profile, "tests/data/arbel/profile_dos.txt", 1, kFree},
        {"arbel", &Arbel::ConverterDef, E::Profile, "printed/a.alz", 1, kKindLetter, nullptr, E::Plan, &Alz},
        {"arbel", &Arbel::ConverterDef, E::Profile, "printed/a.txt", 1, kFree, nullptr, E::Plan, &ArbelListing},
        {"bosko", &Bosko::ConverterDef, E::StringLines, "bosko/track.txt", 1, kGenio},
        {"bosko", &Bosko::ConverterDef, E::StringLines, "bosko/surface.xml", 1, kXml},
        {"cavik", &Cavik::ConverterDef, E::Plan, "cavik/achse1.040", 1, kFixed},
        {"cavik", &Cavik::ConverterDef, E::Plan, "printed/achse1.040", 1, kFixed, nullptr, E::Plan, &Reb},
        {"cavik", &Cavik::ConverterDef, E::Profile, "cavik/achse1.021", 1, kReb021},
        {"cavik", &Cavik::ConverterDef, E::Profile, "printed/a.021", 1, kReb021, nullptr, E::Plan, &RebProfile},
        {"dorin", &Dorin::ConverterDef, E::Plan, "dorin/alineaciones.lst", 1, kFixed},
        {"dorin", &Dorin::ConverterDef, E::Plan, "printed/alineaciones.lst", 1, kFixed, nullptr, E::Plan, &DorinPlan},
        {"dorin", &Dorin::ConverterDef, E::Profile, "dorin/rasantes.lst", 1, kFixed},
        {"dorin", &Dorin::ConverterDef, E::Profile, "printed/a.lst", 1, kFree, nullptr, E::Plan, &DorinProfile},
        {"dorin", &Dorin::ConverterDef, E::Sections, "dorin/secciones_completas.lst", 1, kFixed},
        {"dorin", &Dorin::ConverterDef, E::Sections, "dorin/secciones_simples.lst", 2, kDecimalComma},
        {"elvar", &Elvar::ConverterDef, E::Plan, "elvar/track_plan.xml", 1, kXml},
        {"elvar", &Elvar::ConverterDef, E::Plan, "printed/plan.xml", 1, kXml, nullptr, E::Plan, &LandXmlPlan},
        {"elvar", &Elvar::ConverterDef, E::Profile, "elvar/track_profile.xml", 1, kXml},
        {"elvar", &Elvar::ConverterDef, E::Profile, "printed/a.xml", 1, kXml, nullptr, E::Plan, &ProfAlign},
        {"fennic", &Fennic::ConverterDef, E::Plan, "fennic/road_plan.xml", 1, kXml},
        {"fennic", &Fennic::ConverterDef, E::Plan, "printed/plan.xml", 1, kXml, nullptr, E::Plan, &LandXmlPlan},
        {"fennic", &Fennic::ConverterDef, E::Profile, "fennic/road_profile.xml", 1, kXml},
        {"fennic", &Fennic::ConverterDef, E::StringLines, "fennic/surface.xml", 1, kXml, "fennic/road_plan.xml", E::Plan},
        {"gorvo", &Gorvo::ConverterDef, E::Plan, "gorvo/line1.gdx", 1, kFree},
        {"gorvo", &Gorvo::ConverterDef, E::Plan, "gorvo/line1_v9.gdx", 1, kFree},
        {"gorvo", &Gorvo::ConverterDef, E::Plan, "printed/line1.gdx", 1, kFree, nullptr, E::Plan, &GdxPlan},
        {"gorvo", &Gorvo::ConverterDef, E::Profile, "gorvo/line1.gdx", 2, kFree},
        {"gorvo", &Gorvo::ConverterDef, E::Profile, "gorvo/line1_v9.gdx", 1, kFree},
        {"gorvo", &Gorvo::ConverterDef, E::Profile, "printed/a.gdx", 1, kFree, nullptr, E::Plan, &GdxProfile},
        {"gorvo", &Gorvo::ConverterDef, E::Profile, "printed/a.gdx", 2, kFree, nullptr, E::Plan, &GdxVertices},
        {"hulda", &Hulda::ConverterDef, E::Plan, "hulda/road1_hz.txt", 1, kFree},
        {"hulda", &Hulda::ConverterDef, E::Plan, "printed/road_hz.txt", 1, kFree, nullptr, E::Plan, &HuldaHz},
        {"hulda", &Hulda::ConverterDef, E::Profile, "hulda/road1_vt.txt", 1, kFree},
        {"hulda", &Hulda::ConverterDef, E::Profile, "printed/a_vt.txt", 1, kFree, nullptr, E::Plan, &VtReport},
        {"hulda", &Hulda::ConverterDef, E::Sections, "hulda/road1.grd", 1, kFree},
        {"ivrel", &Ivrel::ConverterDef, E::Plan, "ivrel/eje1_planta.txt", 1, kFree},
        {"ivrel", &Ivrel::ConverterDef, E::Plan, "ivrel/eje1_planta.txt", 2, kFree},
        {"ivrel", &Ivrel::ConverterDef, E::Plan, "printed/planta.txt", 1, kFree, nullptr, E::Plan, &IvrelPlan},
        {"ivrel", &Ivrel::ConverterDef, E::Profile, "ivrel/eje1_alzado.txt", 1, kFree},
        {"ivrel", &Ivrel::ConverterDef, E::Profile, "printed/a.txt", 1, kFree, nullptr, E::Plan, &IvrelProfile},
        {"jasko", &Jasko::ConverterDef, E::Plan, "jasko/voie1.trf", 1, kFixed},
        {"jasko", &Jasko::ConverterDef, E::Plan, "printed/voie.trf", 1, kFixed, nullptr, E::Plan, &TrfPlan},
        {"jasko", &Jasko::ConverterDef, E::Profile, "jasko/voie1.trf", 1, kFixed},
        {"jasko", &Jasko::ConverterDef, E::Profile, "printed/a.trf", 1, kFixed, nullptr, E::Plan, &TrfProfile},
        {"kelby", &Kelby::ConverterDef, E::Plan, "kelby/track1_gon.asc", 1, kFree},
        {"kelby", &Kelby::ConverterDef, E::Plan, "kelby/track1_dms.asc", 2, kFree},
        {"kelby", &Kelby::ConverterDef, E::Plan, "printed/track.asc", 1, kFree, nullptr, E::Plan, &KelbyPlan},
        {"kelby", &Kelby::ConverterDef, E::Profile, "kelby/track1_profile.asc", 1, kFree},
        {"kelby", &Kelby::ConverterDef, E::Profile, "printed/a.asc", 1, kFree, nullptr, E::Plan, &KelbyProfile},
        {"lumar", &Lumar::ConverterDef, E::Plan, "lumar/eje1.eje", 1, kFree},
        {"lumar", &Lumar::ConverterDef, E::Plan, "printed/axis.eje", 1, kFree, nullptr, E::Plan, &Eje},
        {"lumar", &Lumar::ConverterDef, E::Profile, "lumar/eje1.ras", 1, kFree},
        {"lumar", &Lumar::ConverterDef, E::Profile, "printed/a.ras", 1, kFree, nullptr, E::Plan, &Ras},
        {"lumar", &Lumar::ConverterDef, E::Sections, "lumar/eje1.tra", 1, kFree},
        {"mavro", &Mavro::ConverterDef, E::Plan, "mavro/track.tit", 1, kFixed},
        {"mavro", &Mavro::ConverterDef, E::Plan, "printed/axis.tit", 1, kFixed, nullptr, E::Plan, &Tit},
        {"mavro", &Mavro::ConverterDef, E::Profile, "mavro/track.nyl", 1, kFixed},
        {"mavro", &Mavro::ConverterDef, E::Profile, "printed/a.nyl", 1, kFixed, nullptr, E::Plan, &Nyl},
        {"nuvel", &Nuvel::ConverterDef, E::Plan, "nuvel/tunel.hoz", 1, kFree},
        {"nuvel", &Nuvel::ConverterDef, E::Plan, "printed/axis.hoz", 1, kFree, nullptr, E::Plan, &Hoz},
        {"nuvel", &Nuvel::ConverterDef, E::Profile, "nuvel/tunel.ver", 1, kFree},
        {"nuvel", &Nuvel::ConverterDef, E::Profile, "printed/a.ver", 1, kFree, nullptr, E::Plan, &Ver},
        {"ordex", &Ordex::ConverterDef, E::Plan, "ordex/eje.txt", 1, kFree},
        {"ordex", &Ordex::ConverterDef, E::Plan, "printed/eje.txt", 1, kFree, nullptr, E::Plan, &OrdexPlan},
        {"ordex", &Ordex::ConverterDef, E::Profile, "ordex/rasante.txt", 1, kFree},
        {"ordex", &Ordex::ConverterDef, E::Profile, "printed/a.txt", 1, kFree, nullptr, E::Plan, &ElementRows},
        {"ordex", &Ordex::ConverterDef, E::Sections, "ordex/secciones.txt", 1, kDecimalComma},
        {"pexin", &Pexin::ConverterDef, E::Plan, "pexin/axe1.ptc", 1, kFree},
        {"pexin", &Pexin::ConverterDef, E::Plan, "printed/axe1.ptc", 1, kFree, nullptr, E::Plan, &Ptc},
        {"pexin", &Pexin::ConverterDef, E::Profile, "pexin/axe1.lon", 1, kFree},
        {"pexin", &Pexin::ConverterDef, E::Profile, "printed/a.lon", 1, kFree, nullptr, E::Plan, &Lon},
        {"pexin", &Pexin::ConverterDef, E::Sections, "pexin/axe1.pro", 1, kFree, "pexin/axe1.lon", E::Profile},
        {"quorin", &Quorin::ConverterDef, E::Plan, "quorin/planta.txt", 1, kFree},
        {"quorin", &Quorin::ConverterDef, E::Plan, "printed/planta.txt", 1, kFree, nullptr, E::Plan, &QuorinPlan},
        {"quorin", &Quorin::ConverterDef, E::Profile, "quorin/alzado.txt", 1, kFree},
        {"quorin", &Quorin::ConverterDef, E::Profile, "printed/a.txt", 1, kFree, nullptr, E::Plan, &ElementRows},
        {"rovik", &Rovik::ConverterDef, E::Plan, "rovik/tunnel1.sdr", 1, kSdr},
        {"rovik", &Rovik::ConverterDef, E::Plan, "printed/axis.sdr", 1, kSdr, nullptr, E::Plan, &SdrPlan},
        {"rovik", &Rovik::ConverterDef, E::Profile, "rovik/tunnel1.sdr", 1, kSdr},
        {"rovik", &Rovik::ConverterDef, E::Profile, "printed/a.sdr", 1, kSdr, nullptr, E::Plan, &SdrProfile},
        {"sendo", &Sendo::ConverterDef, E::Plan, "sendo/planta.sal", 1, kFree},
        {"sendo", &Sendo::ConverterDef, E::Plan, "sendo/centro.sal", 1, kFree},
        {"sendo", &Sendo::ConverterDef, E::Plan, "sendo/izquierda.sal", 1, kFree},
        {"sendo", &Sendo::ConverterDef, E::Plan, "sendo/derecha.sal", 1, kFree},
        {"sendo", &Sendo::ConverterDef, E::Plan, "printed/planta.sal", 1, kFree, nullptr, E::Plan, &SendoPlan},
        {"sendo", &Sendo::ConverterDef, E::Profile, "sendo/rasante.sal", 1, kFree},
        {"sendo", &Sendo::ConverterDef, E::Profile, "sendo/centro_rasante.sal", 1, kFree},
        {"sendo", &Sendo::ConverterDef, E::Profile, "printed/a.sal", 1, kFree, nullptr, E::Plan, &Sal},
    };
    return all;
}
// clang-format on

// The converters of the tables, in the order of their CTest tests.
inline const std::vector<std::string>& ConverterNames() {
    // The spelling must be that of sConverter in Inputs(), where each of these names has at least
    // one row. A new converter needs its entry in both places.
    static const std::vector<std::string> names = {"arbel", "bosko", "cavik",  "dorin", "elvar", "fennic", "gorvo",
                                                   "hulda", "ivrel", "jasko",  "kelby", "lumar", "mavro",  "nuvel",
                                                   "ordex", "pexin", "quorin", "rovik", "sendo"};
    return names;
}

}  // namespace ReaderInputs
