// Compile-time check of the export table against korva.h: every built export
// is declared, and its argument bytes match what a 32-bit stdcall caller
// pushes (whole 4-byte slots, two for a float64).
#include <type_traits>

#include "korva.h"

namespace {

template <class T>
constexpr int stack_bytes() {
  return !std::is_pointer_v<T> && sizeof(T) == 8 ? 8 : 4;
}

template <class R, class... Args>
constexpr int argument_bytes(R(KORVA_CALL*)(Args...)) {
  return (0 + ... + stack_bytes<Args>());
}

#define KORVA_EXPORT(ordinal, name, bytes) \
  static_assert(argument_bytes(&name) == (bytes), #name ": argument bytes differ from the table");
#define KORVA_RESERVED(ordinal, name)
#include "frame/ExportTable.inc"

}  // namespace
