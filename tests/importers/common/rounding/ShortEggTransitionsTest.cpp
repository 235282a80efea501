// A transition whose file gives only its end radius (or its neighbours')
// takes its start radius from the turn between its rows. Over a short egg
// between two arcs turning the same way that turn, with the parameter printed
// to one decimal, is nearer to that of a transition from a straight: each
// plan reader that solves the start radius so lets the length decide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "importers/arbel/Entry.h"
#include "importers/dorin/Entry.h"
#include "importers/ivrel/Entry.h"
#include "importers/kelby/Entry.h"
#include "importers/sendo/Entry.h"
#include "tests/support/KtTestEnv.h"
#include "tests/support/PrintedPlans.h"
#include "tests/support/WrittenSpirals.h"

namespace {

using namespace PrintedDesign;
using EggTransitions = KtTest;

using TImport = std::function<bool(THzElements&, TStaEquations&, std::string&, const std::string&, int16_t)>;

struct TReader {
    const char* sName;
    const char* sFile;
    std::function<std::string(const TRoad&)> text;
    TImport import;
};

const std::vector<TReader>& Readers() {
    static const std::vector<TReader> r = {
        {"Arbel record file", "plan.plt", [](const TRoad& road) { return PrintedPlans::PltText(road); },
         &Arbel::Entry::ImportHzAligment},
        {"Arbel RTF listing", "plan.rtf", [](const TRoad& road) { return PrintedPlans::RtfText(road); },
         &Arbel::Entry::ImportHzAligment},
        {"Dorin", "alineaciones.lst", [](const TRoad& road) { return PrintedPlans::DorinText(road); },
         &Dorin::Entry::ImportHzAligment},
        {"Ivrel", "planta.txt", [](const TRoad& road) { return PrintedPlans::IvrelText(road); },
         &Ivrel::Entry::ImportHzAligment},
        {"Kelby", "track.asc", [](const TRoad& road) { return PrintedPlans::KelbyText(road); },
         &Kelby::Entry::ImportHzAligment},
        {"Sendo", "planta.sal", [](const TRoad& road) { return PrintedPlans::SendoText(road); },
         &Sendo::Entry::ImportHzAligment},
    };
    return r;
}

// An egg of 0.85 m between arcs of radius 60 and 85: its parameter (13.17)
// printed as 13.2 makes the turn between its rows nearer to that of a
// transition from a straight into 85 (2.05 m long) than to the egg's; its
// length says it starts at the radius of the arc before it. Element 2 of
// every reader.
TEST_F(EggTransitions, AShortEggStartsAtTheRadiusOfTheArcBeforeInEveryPlanReader) {
    for (const TReader& reader : Readers()) {
        for (const double s : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(reader.sName) + (s > 0 ? ", turning right" : ", turning left"));
            const double R1 = s * 60, R2 = s * 85, L = 0.85;
            const double A = std::sqrt(L / std::fabs(1 / R1 - 1 / R2));
            ASSERT_EQ(std::round(A * 10) / 10, 13.2);
            const TRoad road =
                RoadOf({{1 / R1, 1 / R1, 46.548, 0, R1}, {1 / R1, 1 / R2, L, 13.2, R2}, {1 / R2, 1 / R2, 30, 0, R2}},
                       {150, 2000, 3000, 0.7});
            const std::string text = reader.text(road);
            boxes->shown.clear();
            THzElements hz;
            TStaEquations eq;
            std::string name;
            ASSERT_TRUE(reader.import(hz, eq, name, Write(reader.sFile, text), 1)) << Boxes() << text;
            ASSERT_GE(hz.size(), 4u) << text;
            EXPECT_EQ(hz[2].dRadius, R1) << text;
            EXPECT_EQ(hz[2].dA, 13.2);
            EXPECT_NEAR(hz[2].dLength, L, 1e-9);
            ExpectOneEggSpiral(hz, dir / "egg.xml", "60.000000", "85.000000");
        }
    }
}

// After a straight a transition of the same parameter into 85 starts from it,
// as the turn says.
TEST_F(EggTransitions, ATransitionAfterAStraightStillStartsFromItInEveryPlanReader) {
    for (const TReader& reader : Readers()) {
        for (const double s : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(reader.sName) + (s > 0 ? ", turning right" : ", turning left"));
            const double R = s * 85, A = 13.2;
            const TRoad road =
                RoadOf({{0, 0, 40, 0, 0}, {0, 1 / R, A * A / std::fabs(R), A, R}, {1 / R, 1 / R, 30, 0, R}},
                       {150, 2000, 3000, 0.7});
            const std::string text = reader.text(road);
            THzElements hz;
            TStaEquations eq;
            std::string name;
            ASSERT_TRUE(reader.import(hz, eq, name, Write(reader.sFile, text), 1)) << Boxes() << text;
            ASSERT_GE(hz.size(), 4u) << text;
            EXPECT_EQ(hz[2].dRadius, s * INFINITE_RADIUS) << text;
            EXPECT_EQ(hz[2].dA, A);
        }
    }
}

}  // namespace
