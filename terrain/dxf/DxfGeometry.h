#pragma once
#include "terrain/dxf/DxfModel.h"

// Vector routines and the object-to-world conversion of DXF entities.
namespace DXF {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
// Row by row; columns 0..2 are the object axes Ax, Ay, N in world coordinates.
using OcsMatrix = std::array<std::array<double, 4>, 4>;

void CopyVector(Vec3& out, const Vec3& a);
void Cross(Vec3& out, const Vec3& a, const Vec3& b);
void Scale(Vec3& out, const Vec3& a, double s);
double Length(const Vec3& a);
void Normalise(Vec3& out, const Vec3& a);
void MakeOcsMatrix(OcsMatrix& m, const Vec3& ax, const Vec3& ay, const Vec3& n);

// The object x axis of the extrusion direction n.
Vec3 ArbitraryAxis(const Vec3& n);
// n is used as given, not normalised.
OcsMatrix OcsMatrixOf(const Vec3& n);

}  // namespace DXF
