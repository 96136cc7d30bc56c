/*
 * Models the table oscillator one operation at a time, rounding through long double helpers.
 * fill_model_tables accumulates an angle and stores its sine and cosine. block then looks the
 * tables up by a phase kept between calls, so consecutive blocks need the same object.
 */
#include "oscillators/OscillatorModel.h"

#include <cstring>

#include "korva.h"

namespace korva::test {

long double extended_sum(long double a, long double b) {
  // volatile keeps the compiler from folding the operation, so it runs under the control word in
  // force.
  volatile long double va = a, vb = b;
  return va + vb;
}
long double extended_product(long double a, long double b) {
  volatile long double va = a, vb = b;
  return va * vb;
}
long double extended_quotient(long double a, long double b) {
  volatile long double va = a, vb = b;
  return va / vb;
}

void reset_dds_phase() {
  float sine, cosine;
  InitDDS(0, 0, 1);
  MakeFreq(0, &sine, &cosine);
}

void fill_model_tables(DdsTableModel& tables, unsigned table_bits) {
  const std::size_t entries = table_bits < 16 ? std::size_t{1} << table_bits : 65536;
  const long double intervals = static_cast<long double>((std::uint64_t{1} << table_bits) - 1);
  const volatile double step =
      static_cast<double>(extended_quotient(6.28318530717958647703L, intervals));
  double angle = 0.0;
  for (std::size_t k = 0; k < entries; ++k) {
    tables.sine[k] = static_cast<float>(unit::sin(angle));
    tables.cosine[k] = static_cast<float>(unit::cos(angle));
    // Rounded to double at each step: the accumulated error is part of the result, and k * step
    // would differ.
    angle = static_cast<double>(extended_sum(angle, step));
  }
}

void DdsLookupModel::block(const DdsTableModel& tables, std::int32_t increment, std::size_t samples,
                           float* sine, float* cosine) {
  for (std::size_t i = 0; i < samples; ++i) {
    phase = (phase + static_cast<std::uint32_t>(increment)) & mask;
    const auto quotient = divisor == 0 ? 0 : static_cast<std::int32_t>(phase) / divisor;
    const auto index = static_cast<std::uint16_t>(quotient);
    std::memcpy(&sine[i], &tables.sine[index], sizeof(float));
    std::memcpy(&cosine[i], &tables.cosine[index], sizeof(float));
  }
}

}  // namespace korva::test
