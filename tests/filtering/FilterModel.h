// What the filtering tests model the library with: plain long-double
// transcriptions of the formulas, evaluated by the x87 unit under the control
// word a test sets. These helpers give them the unit's own sine and cosine,
// roundings that really happen (a store to memory, whatever the compiler's
// excess precision) and the extended constants.
#pragma once

#include <cmath>

#include "support/UnitMath.h"

namespace korva::test {

// The extended value just below v, given v's nearest extended value lies
// above it (true for π, 2π, 4π and 6π). No arithmetic, so no control word
// rounds it.
inline long double just_below(long double nearest) { return std::nextafter(nearest, 0.0L); }

// Read at run time, so the compiler cannot fold expressions over them in its
// own precision.
struct ExtendedConstants {
  long double pi, two_pi, four_pi, six_pi;
};
inline ExtendedConstants extended_constants() {
  static volatile long double pi = just_below(3.141592653589793238462643383279502884L);
  static volatile long double two_pi = just_below(6.283185307179586476925286766559005768L);
  static volatile long double four_pi = just_below(12.56637061435917295385057353311801154L);
  static volatile long double six_pi = just_below(18.84955592153875943077586029967701730518L);
  return {pi, two_pi, four_pi, six_pi};
}

}  // namespace korva::test
