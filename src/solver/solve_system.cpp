#include "solver/solve_system.h"

#include <utility>

namespace {

// Only an exactly zero pivot is exchanged, with the first row below holding
// the largest magnitude; a zero column below leaves it in place.
void exchangeZeroPivot(Matrix3& a, Vector3& b, int p) {
  if (realCompare(a(p, p), Real{}) != RealOrder::equal) {
    return;
  }
  int m = p;
  for (int r = p + 1; r <= 3; ++r) {
    if (realCompare(realAbs(a(r, p)), realAbs(a(m, p))) == RealOrder::greater) {
      m = r;
    }
  }
  if (m == p) {
    return;
  }
  for (int j = p; j <= 3; ++j) {
    std::swap(a(p, j), a(m, j));
  }
  std::swap(b(p), b(m));
}

void eliminateBelow(Matrix3& a, Vector3& b, int p) {
  for (int k = p + 1; k <= 3; ++k) {
    const Real factor = realDivide(a(k, p), a(p, p));
    a(k, p) = Real{};
    for (int j = p + 1; j <= 3; ++j) {
      a(k, j) = realSubtract(a(k, j), realMultiply(a(p, j), factor));
    }
    b(k) = realSubtract(b(k), realMultiply(factor, b(p)));
  }
}

}  // namespace

void solveSystem(Matrix3& a, Vector3& b, Vector3& J) {
  for (int p = 1; p <= 2; ++p) {
    exchangeZeroPivot(a, b, p);
    eliminateBelow(a, b, p);
  }
  for (int i = 3; i >= 1; --i) {
    Real sum{};
    for (int j = i + 1; j <= 3; ++j) {
      sum = realAdd(realMultiply(a(i, j), J(j)), sum);
    }
    J(i) = realDivide(realSubtract(b(i), sum), a(i, i));
  }
}
