// Page-edge buffers: every described element is usable, and the first byte
// past the vector (or before it) is not.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/PageBuffer.h"

namespace korva::test {
namespace {

TEST(PageBufferTest, ElementsAreUsableUpToTheEdge) {
  for (PageEdge edge : {PageEdge::End, PageEdge::Start}) {
    for (std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{5000}}) {
      PageBuffer<double> v(n, edge);
      for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i);
      EXPECT_EQ(v[n - 1], static_cast<double>(n - 1));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % alignof(double), 0u);
    }
  }
}

#ifndef _WIN32
TEST(PageBufferDeathTest, OneElementOutsideFaults) {
  PageBuffer<float> end(3, PageEdge::End);
  EXPECT_DEATH(static_cast<volatile float*>(end.data())[3] = 1.0f, "");
  PageBuffer<float> start(3, PageEdge::Start);
  EXPECT_DEATH(static_cast<volatile float*>(start.data())[-1] = 1.0f, "");
}
#endif

}  // namespace
}  // namespace korva::test
