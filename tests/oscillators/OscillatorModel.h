// Independent models of the oscillators for bit-exact expectations: the table oscillator's
// fill and lookup, and the computed oscillator's phase sequence, written out step by step in
// extended precision under the control word in force, with the unit's own sine and cosine.
#pragma once

#include <cstdint>
#include <vector>

#include "support/UnitMath.h"

namespace korva::test {

// The unit's sine and cosine, and extended sums, products and quotients the compiler cannot
// narrow to SSE arithmetic.
long double extended_sum(long double a, long double b);
long double extended_product(long double a, long double b);
long double extended_quotient(long double a, long double b);

// Brings the module's accumulator to 0: a zero mask clears it at the first sample. Leaves the
// DDS with one-sample blocks and entry 0 of both tables rewritten.
void reset_dds_phase();

struct DdsTableModel {
  std::vector<float> sine = std::vector<float>(65536, 0.0f);
  std::vector<float> cosine = std::vector<float>(65536, 0.0f);
};

// What a fill for `table_bits` (1 to 63) writes under the current control word, over the
// entries of `tables`; the entries above the filled part stay.
void fill_model_tables(DdsTableModel& tables, unsigned table_bits);

// The accumulator steps and lookups of one block, advancing `phase`.
struct DdsLookupModel {
  std::uint32_t mask;
  std::int32_t divisor;
  std::uint32_t phase = 0;
  void block(const DdsTableModel& tables, std::int32_t increment, std::size_t samples, float* sine,
             float* cosine);
};

}  // namespace korva::test
