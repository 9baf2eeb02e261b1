// The fixed-size arrays of the mesh equations, indexed from 1 to 3 as in the
// equations themselves: a(i, j) is the coefficient of current j in equation i.
#pragma once

#include <array>

#include "runtime/real.h"

struct Vector3 {
  std::array<Real, 3> elements{};

  Real& operator()(int i) { return elements[static_cast<std::size_t>(i - 1)]; }
  const Real& operator()(int i) const { return elements[static_cast<std::size_t>(i - 1)]; }
};

struct Matrix3 {
  std::array<Vector3, 3> rows{};

  Real& operator()(int i, int j) { return rows[static_cast<std::size_t>(i - 1)](j); }
  const Real& operator()(int i, int j) const { return rows[static_cast<std::size_t>(i - 1)](j); }
};
