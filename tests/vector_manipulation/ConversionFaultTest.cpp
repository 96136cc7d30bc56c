// Under a control word that unmasks invalid operations, a source element with
// no integer form (or a signalling NaN into a float) faults at its element:
// the elements before it are converted, it and the later ones are not. Values
// that are only replaced raise nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "korva.h"
#include "support/ExportCalls.h"
#include "support/Fpu.h"

namespace korva::test {
namespace {

// Plants one bad source element per case and finds out where the conversion stopped. fault_inputs
// builds a Workspace of harmless values with the pattern in one slot, and the test runs the named
// export on two copies, first with exceptions masked, then with invalid unmasked. The masked run
// supplies the results wanted before the fault and the untouched original those from it on;
// expect_stored_up_to joins the two.
constexpr int kElements = 10;

enum class Source { FloatFirst, FloatSecond, DoubleFirst };

struct FaultCase {
  const char* name;
  std::int32_t count;  // as the workspace call takes it
  Source source;
  std::uint64_t pattern;
  int element;   // in the source vector
  // A merge interleaves its sources: element 1 of the first lands at 2 * 1 = 2, element 1 of the
  // second at 2 * 1 + 1 = 3.
  int faulting;  // in the destination
};

const FaultCase kCases[] = {
    {"FloatToInt16_S_2", 5, Source::FloatFirst, 0x7FC00000, 2, 2},
    {"FloatToInt16_S_2", 5, Source::FloatFirst, 0xFFC00001, 4, 4},
    {"FloatToInt32_S_2", 5, Source::FloatFirst, 0x7FA00000, 2, 2},
    {"SingleToDouble_D_2", 5, Source::FloatFirst, 0x7FA00000, 2, 2},
    {"SingleToDouble_D_2", 5, Source::FloatFirst, 0xFF800001, 4, 4},
    {"DoubleToInt16_D_2", 5, Source::DoubleFirst, 0x7FF8000000000000, 2, 2},
    {"DoubleToInt32_D_2", 5, Source::DoubleFirst, 0xFFF8000000000001, 4, 4},
    {"DoubleToSingle_D_2", 5, Source::DoubleFirst, 0x7FF4000000000000, 2, 2},
    {"DoubleToSingle_D_2", 5, Source::DoubleFirst, 0x7FF0000000000001, 4, 4},
    {"sMergeVector", 10, Source::FloatFirst, 0x7F800000, 1, 2},   // +infinity
    {"sMergeVector", 10, Source::FloatSecond, 0x7FC00000, 1, 3},  // NaN
    {"sMergeVector", 10, Source::FloatFirst, 0xDF000000, 3, 6},   // -2^63
    {"sMergeVector", 10, Source::FloatSecond, 0x5F000000, 4, 9},  // 2^63
    {"sMergeVector", 10, Source::FloatFirst, 0xFF800000, 0, 0},   // -infinity
};

// The plain values reach 17.5, -3005 and -25 at most, all within int16, so they cannot raise
// invalid themselves.
Workspace fault_inputs(const FaultCase& c) {
  Workspace w(kElements);
  for (int i = 0; i < kElements; ++i) {
    w.f.first[i] = 1.75f * static_cast<float>(i + 1);
    w.f.second[i] = -300.5f * static_cast<float>(i + 1);
    w.d.first[i] = -2.5 * (i + 1);
  }
  switch (c.source) {
    case Source::FloatFirst:
      // Takes the low four bytes of the 64-bit pattern, x86 being little-endian; a byte copy keeps
      // a signalling NaN signalling.
      std::memcpy(&w.f.first[c.element], &c.pattern, 4);
      break;
    case Source::FloatSecond:
      std::memcpy(&w.f.second[c.element], &c.pattern, 4);
      break;
    case Source::DoubleFirst:
      std::memcpy(&w.d.first[c.element], &c.pattern, 8);
      break;
  }
  return w;
}

template <class T>
void expect_stored_up_to(const Operands<T>& faulted, const Operands<T>& masked,
                         const Operands<T>& original, int faulting) {
  // Covers all ten elements, so a store beyond a count of 5 shows too.
  for (int i = 0; i < kElements; ++i) {
    const T& want = i < faulting ? masked.dest[i] : original.dest[i];
    EXPECT_EQ(bits(faulted.dest[i]), bits(want)) << "element " << i;
  }
}

TEST(ConversionFaultTest, InvalidOperationFaultsAtItsElement) {
  FpuStateRestorer restore;
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.faulting));
    const ExportCall& call = export_call(c.name);
    // Comes before the inputs are computed, since the previous case selected the unmasked word.
    set_control_word(kLinuxDefault);
    const Workspace original = fault_inputs(c);
    Workspace masked = original;
    call.run(masked, c.count);

    Workspace faulted = original;
    set_control_word(kUnmasked);
    const auto fault = run_catching_fault([&] { call.run(faulted, c.count); });
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, FpFault::Invalid) << to_string(*fault);
    // For the types an export does not write, masked and original destinations agree, so these
    // calls demand that nothing changed.
    expect_stored_up_to(faulted.w, masked.w, original.w, c.faulting);
    expect_stored_up_to(faulted.i, masked.i, original.i, c.faulting);
    expect_stored_up_to(faulted.f, masked.f, original.f, c.faulting);
    expect_stored_up_to(faulted.d, masked.d, original.d, c.faulting);
    EXPECT_TRUE(faulted.guards_intact());
  }
}

}  // namespace
}  // namespace korva::test
