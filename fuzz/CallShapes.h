// Table rows for the common argument shapes, shared by the family targets.
// Each expands to an Export whose call draws a count (up to the file's
// kTypical, or a bad one) and vectors of that many elements.
#pragma once

#include "Harness.h"

// clang-format off
// One vector, in place.
#define KORVA_FUZZ_1(name, T, kind)                                              \
  {#name, kind, [](::korva::fuzz::Call& c) -> std::uint64_t {                   \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.out<T>(n), n);                                                      \
     return 0;                                                                  \
   }}
// A source of S and a destination of D.
#define KORVA_FUZZ_2(name, S, D, kind)                                           \
  {#name, kind, [](::korva::fuzz::Call& c) -> std::uint64_t {                   \
     const std::int32_t n = c.count(kTypical);                                  \
     name(c.in<S>(n), c.out<D>(n), n);                                          \
     return 0;                                                                  \
   }}
// clang-format on
