#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"

// A test with its own temporary folder (input files and the log), recording
// message boxes and a fresh application model.
class ArbelTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("kt_arbel_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
        ::setenv("TMPDIR", dir.c_str(), 1);
        auto box = std::make_unique<Platform::FakeMessageBox>();
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        ResetAppModel();
    }

    void TearDown() override {
        if (oldTmp) ::setenv("TMPDIR", oldTmp->c_str(), 1);
        else ::unsetenv("TMPDIR");
        Platform::ResetUi();
        ResetAppModel();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Writes the bytes as a file of the test's folder; answers its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const auto p = dir / name;
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/arbel/" + name; }
    static std::string ReadBytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Log() const { return ReadBytes((dir / "KTRN_Converters.log").string()); }
    std::string Boxes() const {
        std::string all;
        for (const auto& b : boxes->shown) all += b.sText + "|";
        return all;
    }

    std::filesystem::path dir;
    Platform::FakeMessageBox* boxes = nullptr;
    std::optional<std::string> oldTmp;
};

// Geometry of the test itself, independent of the code under test.
namespace ArbelGeo {

inline constexpr double kGon = 3.14159265358979323846 / 200.0;

inline double Curvature(double r) { return (r == 0.0 || std::fabs(r) == 0.001) ? 0.0 : 1.0 / r; }

struct TEnd {
    double x, y, az;
};

// End of a piece whose curvature runs linearly from k0 to k1 over L
// (azimuth from +Y clockwise, positive curvature turns clockwise), by
// Simpson's rule on the heading.
inline TEnd Integrate(double x, double y, double az, double k0, double k1, double L) {
    if (L <= 0.0) return {x, y, az};
    const int n = 2000;
    const double h = L / n;
    auto heading = [&](double s) { return az + k0 * s + (k1 - k0) * s * s / (2.0 * L); };
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sx += w * std::sin(heading(i * h));
        sy += w * std::cos(heading(i * h));
    }
    return {x + sx * h / 3.0, y + sy * h / 3.0, heading(L)};
}

inline double AngleGap(double a, double b) {
    const double d = std::remainder(a - b, 2.0 * 3.14159265358979323846);
    return std::fabs(d);
}

// Each element's end, from its start, azimuth, curvature and length, meets
// the next element's start. A transition's end curvature is the curvature
// the next element starts with, and must agree with the clothoid law
// L = A^2 |k1 - k0|.
inline void ExpectChained(const THzElements& hz, double tol) {
    for (std::size_t i = 1; i + 1 < hz.size(); ++i) {
        const THzElement& el = hz[i];
        const THzElement& next = hz[i + 1];
        const double k0 = Curvature(el.dRadius);
        const double k1 = el.dA == 0.0 ? k0 : Curvature(next.dRadius);
        if (el.dA > 0.0) {
            EXPECT_NEAR(el.dA * el.dA * std::fabs(k1 - k0), el.dLength, 1e-3) << "clothoid law, element " << i;
        }
        const TEnd e = Integrate(el.dStartX, el.dStartY, el.dStartAzimuth, k0, k1, el.dLength);
        EXPECT_NEAR(el.dStartChainage + el.dLength, next.dStartChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(e.x, next.dStartX, tol) << "X at the end of element " << i;
        EXPECT_NEAR(e.y, next.dStartY, tol) << "Y at the end of element " << i;
        EXPECT_LT(AngleGap(e.az, next.dStartAzimuth), 1e-6) << "azimuth at the end of element " << i;
    }
}

// Profile elements: station, height and grade at each element's end meet the
// next element's start (height + grade d + d^2 / 2R along a curve), and the
// grade runs on smoothly into and out of each curve.
inline void ExpectProfileChained(const TVtElements& vt, double tol) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        const TVtElement& next = vt[i + 1];
        const double d = el.dLength;
        const double curve = el.dRadius == 0.0 ? 0.0 : d * d / (2.0 * el.dRadius);
        const double slope = el.dRadius == 0.0 ? 0.0 : d / el.dRadius;
        EXPECT_NEAR(el.dChainage + d, next.dChainage, 1e-6) << "station, element " << i;
        EXPECT_NEAR(el.dHeight + el.dGrade * d + curve, next.dHeight, tol) << "height at the end of element " << i;
        // Grade lines may meet at a break; a curve's ends are tangent.
        if (el.dRadius != 0.0 || next.dRadius != 0.0) {
            EXPECT_NEAR(el.dGrade + slope, next.dGrade, 1e-9) << "grade at the end of element " << i;
        }
    }
}

}  // namespace ArbelGeo
