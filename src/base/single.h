// The program's one rule for real arithmetic: an expression is computed at higher precision (long
// double, a 64-bit mantissa on x86-64) and rounded to single precision once, when its result is stored
// in a single variable or passed as a single argument.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>

namespace ribnest {

using Real = long double;

// Every coordinate the program writes follows from these roundings: a result is first rounded to
// the 64-bit mantissa of x87 extended precision, then to single. Where long double has another
// width (a plain double on ARM32 and in MSVC, 113 bits on AArch64 Linux) some results round the
// other way and a rib can differ in its last digit, so such a port must not build until its
// arithmetic gives the same results.
static_assert(LDBL_MANT_DIG == 64,
              "Ribnest's rib arithmetic needs long double with a 64-bit mantissa (x87 extended precision); "
              "with another width some coordinates round differently");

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

// Single(a * b) for two singles, without long double arithmetic: the product of two 24-bit
// mantissas has at most 48 bits, so a double holds it exactly (and far beyond the single range),
// and rounding it once to single is what the rule gives.
inline float SingleProduct(float a, float b) { return Single(static_cast<double>(a) * b); }

// Single(a / b) for two singles, in single arithmetic where that gives the same value: a quotient
// rounded first to 64 bits and then to 24 is the quotient rounded to 24 bits directly (double
// rounding is harmless when the first precision is at least twice the second plus two). Quotients
// outside the normal single range, where the single division would overflow or lose bits to
// subnormals, take the rule's own path.
inline float SingleQuotient(float a, float b) {
  const float quotient = a / b;
  if (std::fabs(quotient) >= FLT_MIN && std::fabs(quotient) <= FLT_MAX) return quotient;
  return Single(static_cast<Real>(a) / b);
}

// SingleQuotient(a[j], b) for four singles a[j], the four single divisions done as one.
inline void SingleQuotients(const float (&a)[4], float b, float (&quotients)[4]) {
  using Floats4 = float __attribute__((vector_size(16)));
  Floats4 dividends;
  std::memcpy(&dividends, a, sizeof dividends);
  const Floats4 divided = dividends / b;
  bool normal = true;
  for (int j = 0; j < 4; ++j) normal &= std::fabs(divided[j]) >= FLT_MIN && std::fabs(divided[j]) <= FLT_MAX;
  if (normal) [[likely]] {
    std::memcpy(quotients, &divided, sizeof quotients);
  } else {
    for (int j = 0; j < 4; ++j) quotients[j] = SingleQuotient(a[j], b);
  }
}

}  // namespace ribnest
