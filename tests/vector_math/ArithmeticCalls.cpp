// The arithmetic exports on a Workspace: _1 forms take the scalar and update
// vector 2, _2 forms combine vector 1 into vector 2, _3 forms write vector 3;
// the cursor forms reach the same vectors through cursor variables.
#include "korva.h"
#include "support/ExportCalls.h"

namespace korva::test {
namespace {

// Builds one table that pairs each arithmetic export's name with a guarded flag and a function
// running it on n elements of a Workspace. The macros produce entries for exports taking plain
// pointers. The cursor exports take the address of a pointer variable, so their functions first
// point the workspace's cursors at the vectors.
void run_cursor_1(Workspace& w, std::int32_t n) {
  w.cursor[1] = w.d.second.data();
  dbMpy1(w.d.scalar, &w.cursor[1], n);
}

// All three cursors are set again on each run, because the export updates them and a second run
// would otherwise start where the last one ended.
void run_cursor_3(Workspace& w, std::int32_t n) {
  w.cursor[0] = w.d.first.data();
  w.cursor[1] = w.d.second.data();
  w.cursor[2] = w.d.dest.data();
  dbMpy3(&w.cursor[0], &w.cursor[1], &w.cursor[2], n);
}

// clang-format off
#define KORVA_CALL_1(name, ops, guarded)                                  \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                     \
     name(w.ops.scalar, w.ops.second.data(), n);                          \
   }}
// `ops` is the Workspace member to use, so Mpy_16_2 with w reads w.w.first and updates w.w.second.
#define KORVA_CALL_2(name, ops, guarded)                                  \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                     \
     name(w.ops.first.data(), w.ops.second.data(), n);                    \
   }}
#define KORVA_CALL_3(name, ops, guarded)                                  \
  {#name, guarded, [](Workspace& w, std::int32_t n) {                     \
     name(w.ops.first.data(), w.ops.second.data(), w.ops.dest.data(), n); \
   }}
// clang-format on

}  // namespace

const std::vector<ExportCall>& arithmetic_calls() {
  // The flag cannot be inferred from the element type: the float multiplications and additions are
  // guarded, the float subtractions and negations are not.
  static const std::vector<ExportCall> calls = {
      {"Negate_S", false, [](Workspace& w, std::int32_t n) { Negate_S(w.f.second.data(), n); }},
      KORVA_CALL_1(NegateAndDiv_S_1, f, false),
      KORVA_CALL_1(NegateAndMpy_S_1, f, false),
      KORVA_CALL_1(Mpy_16_1, w, false),
      KORVA_CALL_2(Mpy_16_2, w, false),
      KORVA_CALL_3(Mpy_16_3, w, false),
      KORVA_CALL_1(Mpy_S_1, f, true),
      KORVA_CALL_2(Mpy_S_2, f, true),
      KORVA_CALL_3(Mpy_S_3, f, true),
      KORVA_CALL_1(Mpy_D_1, d, false),
      KORVA_CALL_2(Mpy_D_2, d, false),
      KORVA_CALL_3(Mpy_D_3, d, false),
      KORVA_CALL_1(Add_S_1, f, true),
      KORVA_CALL_2(Add_S_2, f, true),
      KORVA_CALL_3(Add_S_3, f, true),
      KORVA_CALL_1(Add_D_1, d, false),
      KORVA_CALL_2(Add_D_2, d, false),
      KORVA_CALL_3(Add_D_3, d, false),
      KORVA_CALL_1(Sub_S_1, f, false),
      KORVA_CALL_2(Sub_S_2, f, false),
      KORVA_CALL_3(Sub_S_3, f, false),
      {"dbMpy1", false, run_cursor_1},
      {"dbMpy3", false, run_cursor_3},
  };
  return calls;
}

}  // namespace korva::test
