// Powers of ten in Real arithmetic, the steps under both text forms of a Real.
//
// The powers are built the way the conversions have always built them: from a
// table of the Reals nearest to 1, 10^4, ..., 10^36 and up to three rounded
// multiplications by ten. That makes 10^22, 10^30 and 10^35 one unit of the
// last bit away from the nearest Real, and those computed values are the ones
// the printed digits and the read values depend on.
//
// Faults never stop the run here: an overflow is an empty result that the
// text form turns into an invalid token.
#pragma once

#include <array>
#include <optional>

#include "runtime/real.h"

inline constexpr int largestPowerOfTen = 38;

// The Real nearest to 10^(4q) for q = 0..9.
extern const std::array<Real, 10> tenToTheFourths;

// 10 times the magnitude of x, rounded; zero stays zero. Empty on overflow.
std::optional<Real> timesTen(Real x);

// x times 10^n for n of 0 or more, x divided by 10^-n for negative n. Empty
// for n outside -38..38 or a result too large; a result too small is zero.
std::optional<Real> scaleByPowerOfTen(Real x, int n);
