// Every export at counts around its block sizes and at bad counts, on vectors
// that end (or start) exactly at an inaccessible page: a read or write of one
// element outside the vectors the arguments describe fails the case that made
// it, by export, count and edge.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "frame/PageEdgeCalls.h"
#include "support/AccessFault.h"
#include "support/ExportRows.h"
#include "support/Fpu.h"

namespace korva::test {
namespace {

void KORVA_CALL do_nothing() {}

std::vector<EdgeCall> all_edge_calls() {
  std::vector<EdgeCall> calls = {
      {"CallBack", [](EdgeArena&, std::int32_t) { CallBack(do_nothing); }}};
  for (auto family : {arithmetic_edge_calls, manipulation_edge_calls, spectral_edge_calls,
                      filtering_edge_calls, oscillator_edge_calls}) {
    for (EdgeCall& call : family()) calls.push_back(std::move(call));
  }
  return calls;
}

const std::vector<EdgeCall>& edge_calls() {
  static const std::vector<EdgeCall> calls = all_edge_calls();
  return calls;
}

// Around the block sizes of 8 and 16, then the large count of the call.
constexpr std::int32_t kCounts[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33, 64};
// 0, -1, the most negative count and 2^31 + small, which is negative as an
// int32 and 2^31 or more as an unsigned count.
constexpr std::int32_t kBadCounts[] = {0, -1, INT32_MIN, INT32_MIN + 1, INT32_MIN + 16};

std::string edge_name(PageEdge edge) { return edge == PageEdge::End ? "end" : "start"; }

class PageEdgeTest : public ::testing::TestWithParam<EdgeCall> {};

TEST_P(PageEdgeTest, TouchesNothingOutsideItsVectors) {
  const EdgeCall& call = GetParam();
  FpuStateRestorer restore;
  set_control_word(kLinuxDefault);
  std::vector<std::int32_t> counts(std::begin(kCounts), std::end(kCounts));
  counts.push_back(call.large);
  counts.insert(counts.end(), std::begin(kBadCounts), std::end(kBadCounts));
  for (std::int32_t count : counts) {
    for (PageEdge edge : {PageEdge::End, PageEdge::Start}) {
      EdgeArena arena(edge);
      const auto fault = run_catching_access_fault([&] { call.run(arena, count); });
      if (fault) {
        clear_fpu();
        set_control_word(kLinuxDefault);
      }
      EXPECT_FALSE(fault) << call.name << " with count " << count << " at the page "
                          << edge_name(edge) << ": fault " << (fault ? fault->code : 0) << " at 0x"
                          << std::hex << (fault ? fault->address : 0) << std::dec;
      EXPECT_TRUE(x87_stack_empty()) << call.name << " with count " << count;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, PageEdgeTest, ::testing::ValuesIn(edge_calls()),
                         [](const auto& info) { return std::string(info.param.name); });

// The harness itself: one element past the end, or before the start, is a
// fault it reports with its address, and the call after it runs normally.
TEST(PageEdgeTableTest, ReportsOneElementOutside) {
  for (PageEdge edge : {PageEdge::End, PageEdge::Start}) {
    EdgeArena arena(edge);
    float* v = arena.vec<float>(5);
    volatile float* outside = edge == PageEdge::End ? v + 5 : v - 1;
    const auto fault = run_catching_access_fault([&] { *outside = 1.0f; });
    ASSERT_TRUE(fault) << edge_name(edge);
    set_control_word(kLinuxDefault);
    EXPECT_EQ(fault->address, reinterpret_cast<std::uintptr_t>(outside));
    EXPECT_FALSE(run_catching_access_fault([&] { Negate_S(v, 5); }));
    EXPECT_EQ(v[4], -5.0f);
  }
  EdgeArena arena(PageEdge::Start);
  const auto fault = run_catching_access_fault([&] { Negate_S(arena.vec<float>(0), 1); });
  EXPECT_TRUE(fault) << "a vector of no elements is inaccessible";
}

TEST(PageEdgeTableTest, CoversEveryExportOnce) {
  std::multiset<std::string> names;
  for (const EdgeCall& call : edge_calls()) names.insert(call.name);
  std::size_t built = 0;
  for (const ExportRow& row : kExportRows) {
    if (!row.built) continue;
    ++built;
    EXPECT_EQ(names.count(row.name), 1u) << row.name;
  }
  EXPECT_EQ(names.size(), built);
}

}  // namespace
}  // namespace korva::test
