// The program's one rule for real arithmetic: an expression is computed at higher precision (long
// double, a 64-bit mantissa on x86-64) and rounded to single precision once, when its result is stored
// in a single variable or passed as a single argument.
#pragma once

#include <cfloat>
#include <cmath>

namespace ribnest {

using Real = long double;

// Rounds a result to single precision as it is stored. A result beyond the single range keeps its
// sign at the largest single, so that no infinity (and no NaN) ever enters the program's state.
inline float Single(Real value) {
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  const float stored = static_cast<float>(value);
  if (std::isinf(stored)) return stored > 0 ? FLT_MAX : -FLT_MAX;
  return stored;
}

}  // namespace ribnest
