// The driver: one fuzz input is one export call, run twice (default MXCSR,
// then the input's), with these checks after each run:
// - nothing outside the vectors touched: the inaccessible page faults at
//   once, the guard bytes on the other side are intact, and vectors the export
//   only reads are unchanged;
// - the x87 register stack is empty, MXCSR is unchanged (sticky flags too) and
//   the caller's control word is back;
// - a compiled loop leaves no exception pending that the caller's word
//   unmasks (it faults at the element instead) and leaves the module word
//   alone; a guarded kernel never faults (set-up work before one may), and
//   leaves no flag set with the module word equal to the caller's word, or (a
//   count it does not run for) changes neither;
// - a floating-point fault only where the caller's word unmasks an exception;
// - both runs give the same bits, the same result and the same fault.
// Any violation prints what it saw and aborts, which the fuzzer records.
#include "Harness.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "frame/FpuGuard.h"
#include "support/Fpu.h"

namespace korva::fuzz {

__attribute__((weak)) void reset_family_state() {}

namespace {

constexpr unsigned char kGuardByte = 0xA5;

// Special bit patterns per element size; a selector picks one by its low bits.
constexpr std::uint64_t kSpecials16[] = {0x0000, 0x0001, 0xFFFF, 0x7FFF, 0x8000, 0x8001,
                                         0x0002, 0x4000, 0xC000, 0x00FF, 0x7FFE, 0xFFFE};
constexpr std::uint64_t kSpecials32[] = {
    0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x00000001, 0x007FFFFF, 0x00800000,
    0x7F7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000, 0x7FA00000, 0xFFC00001, 0xFF800001,
    0x7F7FC99E, 0x4F000000, 0xCF000000, 0x46FFFF00, 0xC7000080, 0x5F000000, 0x40490FDB,
    0x3F000000, 0x7FFFFFFF, 0x00000002, 0x3E800000, 0xC0490FDB, 0x47000000, 0x4EFFFFFF};
constexpr std::uint64_t kSpecials64[] = {
    0x0000000000000000, 0x8000000000000000, 0x3FF0000000000000, 0xBFF0000000000000,
    0x0000000000000001, 0x000FFFFFFFFFFFFF, 0x0010000000000000, 0x7FEFFFFFFFFFFFFF,
    0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000, 0x7FF4000000000000,
    0xFFF8000000000001, 0xFFF0000000000001, 0x7FEE42D130773B76, 0x47EFFFFFE0000000,
    0x47EFFFFFF0000000, 0x41DFFFFFFFC00000, 0xC1E0000000100000, 0x43E0000000000000,
    0x400921FB54442D18, 0x3FE0000000000000, 0x40DFFFC000000000, 0xC0E0000100000000,
    0x36A0000000000000, 0x3FD0000000000000, 0x7FEFFFFFFFFFFFFE, 0x3810000000000000};

template <std::size_t N>
std::uint64_t pick(const std::uint64_t (&table)[N], std::uint8_t selector) {
  return table[selector % N];
}

// Control words a call runs under: the platform defaults, other precisions and
// roundings, exceptions unmasked, and (for the rest of the selectors) a word
// from the input with a valid precision field.
std::uint16_t caller_word(std::uint8_t selector, std::uint16_t raw) {
  constexpr std::uint16_t kWords[] = {test::kLinuxDefault,
                                      test::kWindowsDefault,
                                      test::kSinglePrecision,
                                      test::kTowardZero,
                                      test::kDown,
                                      test::kUp53,
                                      test::kTowardZero24,
                                      test::kUnmasked,
                                      0x1372,
                                      0x0372,
                                      0x0F72,
                                      0x0262};
  if (selector < 2 * std::size(kWords)) return kWords[selector % std::size(kWords)];
  std::uint16_t cw = (raw & 0x1F3F) | test::kReservedBit;
  if (((cw >> 8) & 3) == 1) cw |= 0x0300;  // precision 1 is reserved
  return cw;
}

// MXCSR values: the default, the hostile one and, for the rest, every mask set
// (no SSE exception may fault) over the input's FTZ, DAZ, rounding and flags.
std::uint32_t caller_mxcsr(std::uint8_t selector, std::uint16_t raw) {
  if (selector < 64) return test::kDefaultMxcsr;
  if (selector < 128) return test::kHostileMxcsr;
  return (raw & 0xFFFF) | 0x1F80;
}

struct Outcome {
  std::vector<std::vector<unsigned char>> bytes;
  std::uint64_t result = 0;
  std::optional<test::FpFault> fault;
  std::uint16_t flags = 0;  // the x87 exception flags after the call
};

[[noreturn]] void fail(const Export& e, const char* what, std::uint16_t cw, std::uint32_t mxcsr) {
  std::fprintf(stderr, "korva fuzz: %s: %s (control word 0x%04X, MXCSR 0x%04X)\n", e.name, what, cw,
               static_cast<unsigned>(mxcsr));
  std::abort();
}

struct Setting {
  std::uint16_t cw;
  std::uint32_t mxcsr;
  std::uint16_t module_word;
  bool flags_before;  // masked flags raised before the call
};

Outcome run_once(const Export& e, Input& in, std::size_t start, const Setting& s) {
  using namespace korva::test;
  in.rewind(start);
  reset_family_state();
  Call call(in);
  Outcome out;
  module_control_word.store(s.module_word, std::memory_order_relaxed);
  clear_fpu();
  if (s.flags_before) raise_masked_flags();
  asm volatile("fldcw %0" : : "m"(s.cw) : "memory");
  set_mxcsr(s.mxcsr);
  const std::uint16_t flags_before = exception_flags();
  out.fault = run_catching_fault([&] { out.result = e.call(call); });
  const std::uint32_t mxcsr_after = mxcsr();
  const std::uint16_t cw_after = control_word();
  const std::uint16_t flags_after = exception_flags();
  out.flags = flags_after;
  const bool stack_empty = x87_stack_empty();
  const std::uint16_t module_after = module_control_word.load(std::memory_order_relaxed);
  set_mxcsr(kDefaultMxcsr);
  clear_fpu();

  const std::uint16_t unmasked = ~s.cw & 0x3F;
  if (out.fault) {
    if (e.kind == kGuarded) fail(e, "a guarded call faulted", s.cw, s.mxcsr);
    if (unmasked == 0) fail(e, "faulted with every exception masked", s.cw, s.mxcsr);
  } else {
    if (mxcsr_after != s.mxcsr) fail(e, "MXCSR changed", s.cw, s.mxcsr);
    if (!stack_empty) fail(e, "x87 register stack not empty", s.cw, s.mxcsr);
    if (cw_after != (s.cw | kReservedBit)) fail(e, "caller's control word not back", s.cw, s.mxcsr);
    if (flags_after & unmasked) fail(e, "unmasked exception left pending", s.cw, s.mxcsr);
    if (e.kind == kCompiled) {
      if (module_after != s.module_word) {
        fail(e, "compiled loop changed the module word", s.cw, s.mxcsr);
      }
    } else {
      // Ran the guarded part, or returned before it (a count it does not run
      // for); set-up work may leave masked flags then.
      const bool ran = flags_after == 0 && module_after == (s.cw | kReservedBit);
      const bool skipped = module_after == s.module_word &&
                           (e.kind == kSetUpThenGuarded || flags_after == flags_before);
      if (!ran && !skipped) fail(e, "guard left a flag or the wrong module word", s.cw, s.mxcsr);
    }
  }
  for (const Operand& o : call.operands()) {
    for (std::size_t i = 0; i < o.area_bytes; ++i) {
      const bool element = o.area + i >= o.data && o.area + i < o.data + o.bytes;
      if (!element && o.area[i] != kGuardByte) fail(e, "wrote beside a vector", s.cw, s.mxcsr);
    }
    if (o.read_only && o.bytes && std::memcmp(o.before.data(), o.data, o.bytes) != 0) {
      fail(e, "changed a vector it only reads", s.cw, s.mxcsr);
    }
    out.bytes.emplace_back(o.data, o.data + o.bytes);
  }
  return out;
}

}  // namespace

std::int32_t Call::count(std::int32_t typical) {
  const std::uint8_t mode = in_.byte();
  const std::uint8_t b = in_.byte();
  if (mode < 160) return b % (typical + 1);
  if (mode < 200) return (b | in_.byte() << 8) % (4 * typical + 1);
  switch (mode % 8) {
    case 0:
      return 0;
    case 1:
      return -1;
    case 2:
      return INT32_MIN;
    case 3:
      return -1 - b;
    case 4:
      return INT32_MIN + b;
    case 5:
      return static_cast<std::int32_t>(0xFFFF0000u | b);  // low 16 bits small
    case 6:
      return 0x10000 + b % (typical + 1);  // 16-bit readings wrap
    default:
      return 1 + b % 16;
  }
}

std::int32_t Call::in_range(std::int32_t lo, std::int32_t hi) {
  const std::uint16_t v = in_.byte() | in_.byte() << 8;
  return lo + static_cast<std::int32_t>(v % static_cast<std::uint32_t>(hi - lo + 1));
}

std::uint64_t Call::element_pattern(std::size_t size, std::uint8_t selector) {
  if (selector >= 0xC0) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) v |= std::uint64_t{in_.byte()} << (8 * i);
    return v;
  }
  switch (size) {
    case 2:
      return pick(kSpecials16, selector);
    case 4:
      return pick(kSpecials32, selector);
    default:
      return pick(kSpecials64, selector);
  }
}

unsigned char* Call::place(std::int64_t n, std::size_t element_size, bool read_only) {
  const std::uint8_t layout = in_.byte();
  const std::size_t bytes = static_cast<std::size_t>(span(n)) * element_size;
  // Guard elements on the side away from the page, and for a misaligned
  // vector (any alignment must work) the few bytes between it and the page.
  const std::size_t guard_bytes = 4 * element_size;
  const std::size_t misalignment = layout & 2 ? (layout >> 2) % element_size : 0;
  const std::size_t area_bytes = bytes + guard_bytes + misalignment;
  const auto edge = layout & 1 ? test::PageEdge::Start : test::PageEdge::End;
  auto region = std::make_unique<test::PageRegion>(area_bytes, edge);
  unsigned char* area = region->place(area_bytes);
  unsigned char* data = edge == test::PageEdge::End ? area + guard_bytes : area + misalignment;
  std::memset(area, kGuardByte, area_bytes);
  // How the elements are filled: one special value, a special value each, or
  // raw bits each.
  const std::uint8_t fill = in_.byte();
  for (std::size_t i = 0; i < bytes; i += element_size) {
    const std::uint8_t selector = fill < 64 ? fill : fill < 128 ? in_.byte() : 0xC0;
    const std::uint64_t pattern = element_pattern(element_size, selector);
    std::memcpy(data + i, &pattern, element_size);
  }
  Operand o{std::move(region), data, bytes, area, area_bytes, read_only, {}};
  if (read_only) o.before.assign(data, data + bytes);
  operands_.push_back(std::move(o));
  return data;
}

}  // namespace korva::fuzz

extern "C" const char* __asan_default_options() {
  // Floating-point faults of compiled loops are caught by the harness.
  return "handle_sigfpe=0:detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korva::fuzz;
  const auto exports = family_exports();
  Input in(data, size);
  const Export& e = exports[in.byte() % exports.size()];
  const std::uint8_t cw_selector = in.byte();
  const std::uint8_t mxcsr_selector = in.byte();
  const std::uint8_t module_selector = in.byte();
  const std::uint8_t flags = in.byte();
  const auto raw = in.raw<std::uint16_t>();
  Setting s;
  s.cw = caller_word(cw_selector, raw);
  s.mxcsr = caller_mxcsr(mxcsr_selector, raw);
  // The module word: the caller's own (as after an earlier guarded call) or
  // another word.
  s.module_word = module_selector < 128
                      ? s.cw | korva::test::kReservedBit
                      : caller_word(module_selector - 128, raw >> 3) | korva::test::kReservedBit;
  // Flags raised before the call, only where the caller's word masks them.
  s.flags_before = (flags & 1) && (s.cw & 0x05) == 0x05;
  const std::size_t start = in.position();

  Setting plain = s;
  plain.mxcsr = korva::test::kDefaultMxcsr;
  const Outcome first = run_once(e, in, start, plain);
  const Outcome second = run_once(e, in, start, s);
  if (first.fault != second.fault) fail(e, "fault depends on MXCSR", s.cw, s.mxcsr);
  if (first.result != second.result || first.bytes != second.bytes) {
    fail(e, "result depends on MXCSR", s.cw, s.mxcsr);
  }
  if (e.exact) {
    const Export exact{e.name, e.kind, e.exact};
    const Outcome reference = run_once(exact, in, start, s);
    if (second.fault != reference.fault)
      fail(e, "fault differs from the exact path", s.cw, s.mxcsr);
    if (second.result != reference.result || second.bytes != reference.bytes) {
      fail(e, "result differs from the exact path", s.cw, s.mxcsr);
    }
    if (!reference.fault && e.kind == kCompiled && second.flags != reference.flags) {
      fail(e, "x87 flags differ from the exact path", s.cw, s.mxcsr);
    }
  }
  korva::test::set_control_word(korva::test::kLinuxDefault);
  return 0;
}
