// Scalar and vector arithmetic against VOLK's kernels, or a vectorised loop
// where VOLK has none. In-place rows multiply by ±1 and add a small scalar,
// so repeated calls keep every value normal.
#include <volk/volk.h>

#include "PlainLoops.h"
#include "PublicLibrary.h"
#include "Rows.h"
#include "Workspace.h"
#include "frame/FpuGuard.h"
#include "vector_math/VectorMath.h"

namespace korva::bench {
namespace {

using namespace korva::vector_math;
// The rows in this file that use kLoop call it without guarded, while those that use kKernel stand
// inside guarded.
constexpr auto kLoop = kCompiledLoop;
constexpr auto kKernel = kGuardedKernel;

// Borrowed pointers into a Workspace. The closures copy this struct and run long after
// registration has returned, so the buffers must outlive every benchmark. In the rows below a is
// only read, b is an input and also the destination of in-place forms, and c is purely a
// destination.
struct Operands {
  float *fa, *fb, *fc;
  double *da, *db, *dc;
  std::int16_t *sa, *sb, *sc;
  std::int32_t n;
};

// The braces fill the fields by position. Pointers of one element type are interchangeable to the
// compiler, so a swapped pair would build and measure the wrong operands.
Operands operands(std::int32_t n) {
  Workspace& w = workspace(n);
  return {w.f0.get(), w.f1.get(), w.f2.get(), w.d0.get(), w.d1.get(),
          w.d2.get(), w.s0.get(), w.s1.get(), w.s2.get(), n};
}

// A: ±1; B: uniform in [−2, 2); the int16 operands over their whole range.
Call prepare(Operands o) {
  // Nothing is filled here. The closure runs at the start of each benchmark run, so values that an
  // earlier in-place run left in b are replaced. The c buffers are left out because no row reads
  // them.
  return [o] {
    fill_signs(o.fa, o.n, 1);
    fill_uniform(o.fb, o.n, -2, 2, 2);
    fill_signs(o.da, o.n, 3);
    fill_uniform(o.db, o.n, -2, 2, 4);
    fill_uniform(o.sa, o.n, -32768, 32768, 5);
    fill_uniform(o.sb, o.n, -32768, 32768, 6);
  };
}

// Each block looks up one export and, if it is found, adds a row that runs the same operation
// three ways on the same buffers: through the export, through vector_math and through a peer. The
// scalars are repeated in all three calls and must be changed together.
void add_float_rows(Operands o) {
  const std::int32_t n = o.n;
  if (auto f = KORVA_PUBLIC(Negate_S)) {
    add_row({"Negate_S",
             n,
             prepare(o),
             [=] { f(o.fb, n); },
             [=] { transform<kLoop>(o.fb, n, Negate{}); },
             {{"loop", [=] { plain::negate(o.fb, n); }}}});
  }
  // With a divisor of 1 each call only flips signs, so 1.5 becomes −1.5 and then 1.5 again,
  // however many iterations run.
  if (auto f = KORVA_PUBLIC(NegateAndDiv_S_1)) {
    add_row({"NegateAndDiv_S_1",
             n,
             prepare(o),
             [=] { f(1.0f, o.fb, n); },
             [=] {
               const float divisor = 1.0f;
               transform<kLoop>(o.fb, n, with_first(divisor, NegatedQuotient{}));
             },
             {{"loop", [=] { plain::negate_and_divide(1.0f, o.fb, n); }}}});
  }
  // The peer has no negating form, so the sign moves into its factor: −(1 × x) equals −1 × x.
  if (auto f = KORVA_PUBLIC(NegateAndMpy_S_1)) {
    add_row({"NegateAndMpy_S_1",
             n,
             prepare(o),
             [=] { f(1.0f, o.fb, n); },
             [=] {
               const float factor = 1.0f;
               transform<kLoop>(o.fb, n, with_first(factor, NegatedProduct{}));
             },
             {{"volk_32f_s32f_multiply_32f (-Factor)",
               [=] { volk_32f_s32f_multiply_32f(o.fb, o.fb, -1.0f, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Mpy_S_1)) {
    add_row({"Mpy_S_1",
             n,
             prepare(o),
             [=] { f(-1.0f, o.fb, n); },
             [=] {
               const float scale = -1.0f;
               guarded([&] { transform<kKernel>(o.fb, n, with_first(scale, Multiply{})); });
             },
             {{"volk_32f_s32f_multiply_32f",
               [=] { volk_32f_s32f_multiply_32f(o.fb, o.fb, -1.0f, n); }}}});
  }
  // Multiplying by ±1 keeps the magnitude of b. VOLK takes the destination first, the export takes
  // it last.
  if (auto f = KORVA_PUBLIC(Mpy_S_2)) {
    add_row(
        {"Mpy_S_2",
         n,
         prepare(o),
         [=] { f(o.fa, o.fb, n); },
         [=] { guarded([&] { combine<kKernel>(o.fa, o.fb, o.fb, n, Multiply{}); }); },
         {{"volk_32f_x2_multiply_32f", [=] { volk_32f_x2_multiply_32f(o.fb, o.fa, o.fb, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Mpy_S_3)) {
    add_row(
        {"Mpy_S_3",
         n,
         prepare(o),
         [=] { f(o.fa, o.fb, o.fc, n); },
         [=] { guarded([&] { combine<kKernel>(o.fa, o.fb, o.fc, n, Multiply{}); }); },
         {{"volk_32f_x2_multiply_32f", [=] { volk_32f_x2_multiply_32f(o.fc, o.fa, o.fb, n); }}}});
  }
  // Here b climbs by 0.25 per call but stays finite. At 2^22 neighbouring floats are 0.5 apart, so
  // adding 0.25 is a tie that rounds to even and leaves 4194304 unchanged.
  if (auto f = KORVA_PUBLIC(Add_S_1)) {
    add_row({"Add_S_1",
             n,
             prepare(o),
             [=] { f(0.25f, o.fb, n); },
             [=] {
               const float scalar = 0.25f;
               guarded([&] { transform<kKernel>(o.fb, n, with_first(scalar, Add{})); });
             },
             {{"volk_32f_s32f_add_32f", [=] { volk_32f_s32f_add_32f(o.fb, o.fb, 0.25f, n); }}}});
  }
  // Each element of b drifts by its own ±1 and settles at a magnitude of at most 2^24, where
  // adding 1 rounds back to the same float.
  if (auto f = KORVA_PUBLIC(Add_S_2)) {
    add_row({"Add_S_2",
             n,
             prepare(o),
             [=] { f(o.fa, o.fb, n); },
             [=] { guarded([&] { combine<kKernel>(o.fa, o.fb, o.fb, n, AddTo{}); }); },
             {{"volk_32f_x2_add_32f", [=] { volk_32f_x2_add_32f(o.fb, o.fb, o.fa, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Add_S_3)) {
    add_row({"Add_S_3",
             n,
             prepare(o),
             [=] { f(o.fa, o.fb, o.fc, n); },
             [=] { guarded([&] { combine<kKernel>(o.fa, o.fb, o.fc, n, Add{}); }); },
             {{"volk_32f_x2_add_32f", [=] { volk_32f_x2_add_32f(o.fc, o.fa, o.fb, n); }}}});
  }
  // The scalar is taken away from the vector, x − 0.25, which the peer writes as adding −0.25.
  if (auto f = KORVA_PUBLIC(Sub_S_1)) {
    add_row({"Sub_S_1",
             n,
             prepare(o),
             [=] { f(0.25f, o.fb, n); },
             [=] {
               const float scalar = 0.25f;
               transform<kLoop>(o.fb, n, with_first(scalar, SubtractFrom{}));
             },
             {{"volk_32f_s32f_add_32f (-Scalar)",
               [=] { volk_32f_s32f_add_32f(o.fb, o.fb, -0.25f, n); }}}});
  }
  // The first operand is the subtrahend: the result is b − a, so VOLK, which computes its first
  // input minus its second, is given b before a.
  if (auto f = KORVA_PUBLIC(Sub_S_2)) {
    add_row(
        {"Sub_S_2",
         n,
         prepare(o),
         [=] { f(o.fa, o.fb, n); },
         [=] { combine<kLoop>(o.fa, o.fb, o.fb, n, SubtractFrom{}); },
         {{"volk_32f_x2_subtract_32f", [=] { volk_32f_x2_subtract_32f(o.fb, o.fb, o.fa, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Sub_S_3)) {
    add_row(
        {"Sub_S_3",
         n,
         prepare(o),
         [=] { f(o.fa, o.fb, o.fc, n); },
         [=] { combine<kLoop>(o.fa, o.fb, o.fc, n, SubtractFrom{}); },
         {{"volk_32f_x2_subtract_32f", [=] { volk_32f_x2_subtract_32f(o.fc, o.fb, o.fa, n); }}}});
  }
}

// Products wrap to their low 16 bits, and integers have no subnormals to slow a loop down, so
// these inputs may cover the whole range. The factor 3 is odd and therefore maps the 65536 values
// one to one: repeated scaling never collapses them to zero. For example, 20000 × 3 = 60000 is
// stored as −5536.
void add_int16_rows(Operands o) {
  const std::int32_t n = o.n;
  if (auto f = KORVA_PUBLIC(Mpy_16_1)) {
    add_row({"Mpy_16_1",
             n,
             prepare(o),
             [=] { f(3, o.sb, n); },
             [=] {
               const std::int16_t scale = 3;
               transform<kLoop>(o.sb, n, with_first(scale, Multiply{}));
             },
             {{"loop", [=] { plain::scale(std::int16_t{3}, o.sb, n); }}}});
  }
  // In place, an even a[i] brings b[i] to 0 within 16 calls: with a = 2 and b = 1 the fifteenth
  // call stores −32768 and the sixteenth 0. The loop does the same work whatever the values are.
  if (auto f = KORVA_PUBLIC(Mpy_16_2)) {
    add_row({"Mpy_16_2",
             n,
             prepare(o),
             [=] { f(o.sa, o.sb, n); },
             [=] { combine<kLoop>(o.sa, o.sb, o.sb, n, Multiply{}); },
             {{"loop", [=] { plain::multiply(o.sa, o.sb, o.sb, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Mpy_16_3)) {
    add_row({"Mpy_16_3",
             n,
             prepare(o),
             [=] { f(o.sa, o.sb, o.sc, n); },
             [=] { combine<kLoop>(o.sa, o.sb, o.sc, n, Multiply{}); },
             {{"loop", [=] { plain::multiply(o.sa, o.sb, o.sc, n); }}}});
  }
}

// The vector_math side of these rows uses kLoop throughout. The in-place additions of 0.25 would
// need about 2^53 calls to reach the point where a double stops changing.
void add_double_rows(Operands o) {
  const std::int32_t n = o.n;
  if (auto f = KORVA_PUBLIC(Mpy_D_1)) {
    add_row({"Mpy_D_1",
             n,
             prepare(o),
             [=] { f(-1.0, o.db, n); },
             [=] {
               const double scale = -1.0;
               transform<kLoop>(o.db, n, with_first(scale, Multiply{}));
             },
             {{"loop", [=] { plain::scale(-1.0, o.db, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Mpy_D_2)) {
    add_row(
        {"Mpy_D_2",
         n,
         prepare(o),
         [=] { f(o.da, o.db, n); },
         [=] { combine<kLoop>(o.da, o.db, o.db, n, Multiply{}); },
         {{"volk_64f_x2_multiply_64f", [=] { volk_64f_x2_multiply_64f(o.db, o.da, o.db, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Mpy_D_3)) {
    add_row(
        {"Mpy_D_3",
         n,
         prepare(o),
         [=] { f(o.da, o.db, o.dc, n); },
         [=] { combine<kLoop>(o.da, o.db, o.dc, n, Multiply{}); },
         {{"volk_64f_x2_multiply_64f", [=] { volk_64f_x2_multiply_64f(o.dc, o.da, o.db, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Add_D_1)) {
    add_row({"Add_D_1",
             n,
             prepare(o),
             [=] { f(0.25, o.db, n); },
             [=] {
               const double scalar = 0.25;
               transform<kLoop>(o.db, n, with_first(scalar, Add{}));
             },
             {{"loop", [=] { plain::offset(0.25, o.db, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Add_D_2)) {
    add_row({"Add_D_2",
             n,
             prepare(o),
             [=] { f(o.da, o.db, n); },
             [=] { combine<kLoop>(o.da, o.db, o.db, n, AddTo{}); },
             {{"volk_64f_x2_add_64f", [=] { volk_64f_x2_add_64f(o.db, o.db, o.da, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(Add_D_3)) {
    add_row({"Add_D_3",
             n,
             prepare(o),
             [=] { f(o.da, o.db, o.dc, n); },
             [=] { combine<kLoop>(o.da, o.db, o.dc, n, Add{}); },
             {{"volk_64f_x2_add_64f", [=] { volk_64f_x2_add_64f(o.dc, o.da, o.db, n); }}}});
  }
  // The cursor forms start from the vectors' first elements at every call.
  if (auto f = KORVA_PUBLIC(dbMpy1)) {
    add_row({"dbMpy1",
             n,
             prepare(o),
             [=] {
               // The export takes the address of a pointer and may move it. A local copy leaves
               // o.db at the first element, and the captured o is const in this closure, so its
               // own member could not be passed.
               double* cursor = o.db;
               f(-1.0, &cursor, n);
             },
             [=] {
               const double scale = -1.0;
               double* cursor = o.db;
               multiply_at_cursor<kLoop>(scale, &cursor, n);
             },
             {{"loop", [=] { plain::scale(-1.0, o.db, n); }}}});
  }
  if (auto f = KORVA_PUBLIC(dbMpy3)) {
    add_row(
        {"dbMpy3",
         n,
         prepare(o),
         [=] {
           // Three fresh cursors per call. The product goes to c, so a and b hold the same input
           // in every iteration.
           double *a = o.da, *b = o.db, *dest = o.dc;
           f(&a, &b, &dest, n);
         },
         [=] {
           double *a = o.da, *b = o.db, *dest = o.dc;
           multiply_at_cursors<kLoop>(&a, &b, &dest, n);
         },
         {{"volk_64f_x2_multiply_64f", [=] { volk_64f_x2_multiply_64f(o.dc, o.da, o.db, n); }}}});
  }
}

}  // namespace

// This only registers rows; they run later, from main. Within each element type the length is the
// outer loop, so all rows of one length precede those of the next, and the table entries are
// stored in that order.
void add_arithmetic_rows() {
  for (const std::int32_t n : kLengths) add_float_rows(operands(n));
  for (const std::int32_t n : kLengths) add_int16_rows(operands(n));
  for (const std::int32_t n : kLengths) add_double_rows(operands(n));
}

}  // namespace korva::bench
