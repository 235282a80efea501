/*
 * Turns object coordinates into world coordinates for a given extrusion direction. ToWcs asks
 * OcsMatrixOf for a matrix whose x axis comes from ArbitraryAxis and whose y axis is the cross
 * product of the direction and that x axis. The vector routines write through their first
 * parameter.
 */
#include "terrain/dxf/DxfGeometry.h"

#include <cmath>

namespace DXF {

void CopyVector(Vec3& out, const Vec3& a) { out = a; }

void Cross(Vec3& out, const Vec3& a, const Vec3& b) {
    // The result is complete before out is written, so out may be a or b.
    const Vec3 r{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    out = r;
}

void Scale(Vec3& out, const Vec3& a, double s) { out = Vec3{a.x * s, a.y * s, a.z * s}; }

double Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The vector must have a length: zero would give 0 times infinity, which is NaN.
void Normalise(Vec3& out, const Vec3& a) { Scale(out, a, 1.0 / Length(a)); }

void MakeOcsMatrix(OcsMatrix& m, const Vec3& ax, const Vec3& ay, const Vec3& n) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
    const Vec3* cols[3] = {&ax, &ay, &n};
    for (int c = 0; c < 3; ++c) {
        m[0][c] = cols[c]->x;
        m[1][c] = cols[c]->y;
        m[2][c] = cols[c]->z;
    }
}

// For n = (0, 0, -1) the first branch gives (-1, 0, 0). OcsMatrixOf then gets the y axis (0, 1,
// 0), so the point (2, 3, 4) becomes (-2, 3, -4).
Vec3 ArbitraryAxis(const Vec3& n) {
    constexpr double kLimit = 1.0 / 64.0;
    Vec3 ax;
    // NaN compares false, so an undefined direction takes the second branch.
    if (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit)
        Cross(ax, Vec3{0.0, 1.0, 0.0}, n);
    else
        Cross(ax, Vec3{0.0, 0.0, 1.0}, n);
    Normalise(ax, ax);
    return ax;
}

OcsMatrix OcsMatrixOf(const Vec3& n) {
    const Vec3 ax = ArbitraryAxis(n);
    Vec3 ay;
    Cross(ay, n, ax);
    Normalise(ay, ay);
    OcsMatrix m;
    MakeOcsMatrix(m, ax, ay, n);
    return m;
}

void ExtrusionC::ToWcs(Point3DC& out, const Point3DC& in) const {
    if (&out != &in) out.CopyCoordinates(in);
    if (in.IsUndefined()) return;
    if (IsDefault()) return;
    const OcsMatrix m = OcsMatrixOf(Vec3{x, y, z});
    // One undefined term would make all three sums NaN. Under the default extrusion this step is
    // not reached and a missing height stays undefined.
    if (IsUndefinedValue(out.z)) out.z = 0.0;
    // Each row reads all of out's coordinates, so they are replaced only after the last sum.
    double w[3];
    for (int i = 0; i < 3; ++i) w[i] = out.y * m[i][1] + out.x * m[i][0] + out.z * m[i][2] + m[i][3];
    out.x = w[0];
    out.y = w[1];
    out.z = w[2];
}

}  // namespace DXF
