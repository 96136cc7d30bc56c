// What a compiled loop leaves when it faults: the elements before the one
// that raised hold what a masked run stores, that one and the later ones what
// they held before.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "support/Workspace.h"

namespace korva::test {

// Compares the float and double vectors 2 and 3 (the ones the arithmetic and
// element-wise exports write) as bytes, so no signalling NaN is loaded.
inline void expect_stored_up_to(const Workspace& faulted, const Workspace& masked,
                                const Workspace& original, int faulting, int count) {
  auto check = [&](const auto& f, const auto& m, const auto& o) {
    for (int i = 0; i < count; ++i) {
      const auto& want = i < faulting ? m[i] : o[i];
      EXPECT_EQ(std::memcmp(&f[i], &want, sizeof want), 0) << "element " << i;
    }
  };
  check(faulted.f.second, masked.f.second, original.f.second);
  check(faulted.f.dest, masked.f.dest, original.f.dest);
  check(faulted.d.second, masked.d.second, original.d.second);
  check(faulted.d.dest, masked.d.dest, original.d.dest);
  EXPECT_TRUE(faulted.guards_intact());
}

}  // namespace korva::test
