// The entries of a cross-reference table, held in a vector by number and in a map for far
// numbers: every sequence of stores answers as an ordered map of the same stores would.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/objects/file/xref_entries.h"

namespace xref_entries_test {
namespace {

using Core::XrefEntries;
using Core::XrefEntry;

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSmallest = std::numeric_limits<std::int32_t>::min();

struct Store {
  bool replace;  // Assign, else Insert
  std::int32_t number;
};

// Both ends are included and the sign of step sets the direction: Run(false, 6000, 1, -1) gives
// 6000 inserts, the last of them for number 1. A step of zero would never leave the loop once from
// has reached to.
std::vector<Store> Run(bool replace, std::int32_t from, std::int32_t to, std::int32_t step = 1) {
  std::vector<Store> stores;
  for (std::int32_t number = from; step > 0 ? number <= to : number >= to; number += step)
    stores.push_back({replace, number});
  return stores;
}

// Keeps the order of the parts, which matters because a store can decide where a later one goes.
std::vector<Store> Join(std::initializer_list<std::vector<Store>> parts) {
  std::vector<Store> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The name also becomes the suffix of the test's name, so it must stay distinct from the others
// after its punctuation is turned into underscores.
struct Case {
  std::string name;
  std::vector<Store> stores;
};

// In the downward run the map takes 6000 to 4802. At 4801 the table counts 1200 entries with the
// new one, the limit is 4 * 1201 = 4804, and the vector grows to 4802 slots; all lower numbers
// then fall inside it.
std::vector<Case> Cases() {
  return {
      {"numbers from one up", Run(false, 1, 300)},
      {"numbers from the top down, past the vector's first reach", Run(false, 6000, 1, -1)},
      {"far numbers beside a few", {{false, 1}, {false, 2}, {false, kLargest}, {false, 2000000000}, {false, 3}}},
      {"negative numbers and zero", {{false, -5}, {false, kSmallest}, {false, 0}, {false, 7}, {false, -1}}},
      // 9000 is far while the table is small; the run to 5000 and then 9500 bring it into reach.
      {"a far number reached later", Join({{{false, 1}, {false, 9000}}, Run(false, 2, 5000), {{false, 9500}}})},
      {"stores again: inserts keep the first, assignments the last",
       Join({Run(false, 1, 50), Run(true, 40, 60), Run(false, 30, 70), {{true, 100000}, {false, 100000}, {true, 5}}})},
      {"gaps of every size", {{false, 10}, {false, 4095}, {false, 4096}, {false, 4097}, {false, 20000}, {false, 16}}},
  };
}

class XrefEntriesTest : public testing::TestWithParam<Case> {};

TEST_P(XrefEntriesTest, AnswersAsAnOrderedMap) {
  XrefEntries entries;
  // The model keeps only the stamp, which is also stored as the entry's offset, so comparing
  // offsets tells which store a number's entry came from.
  std::map<std::int32_t, std::int64_t> model;
  std::int64_t stamp = 0;
  for (const Store& store : GetParam().stores) {
    // Braces evaluate from left to right, so the later fields see the raised stamp: the first
    // store has offset 1, generation 1 and type 2.
    const XrefEntry entry{++stamp, static_cast<std::uint16_t>(stamp % 7), 1 + static_cast<std::int32_t>(stamp % 2)};
    if (store.replace) {
      entries.Assign(store.number, entry);
      model[store.number] = stamp;
    } else {
      // emplace leaves a held number alone and reports false, which is the answer Insert must
      // give.
      EXPECT_EQ(entries.Insert(store.number, entry), model.emplace(store.number, stamp).second) << store.number;
    }
  }

  ASSERT_EQ(entries.size(), model.size());
  EXPECT_EQ(entries.empty(), model.empty());
  EXPECT_EQ(entries.Largest(), model.empty() ? 0 : model.rbegin()->first);
  using Visited = std::vector<std::pair<std::int32_t, std::int64_t>>;
  Visited visited;
  for (const auto& [number, entry] : entries) visited.emplace_back(number, entry.offset);
  EXPECT_EQ(visited, Visited(model.begin(), model.end()));

  // Each stored number is probed with both neighbours, to catch bounds that are off by one where
  // vector and map meet. The guards below keep the neighbours of the two limits from overflowing.
  std::vector<std::int32_t> probes = {kSmallest, -1, 0, 1, kLargest};
  for (const auto& [number, offset] : model) {
    probes.push_back(number);
    if (number > kSmallest) probes.push_back(number - 1);
    if (number < kLargest) probes.push_back(number + 1);
  }
  for (const std::int32_t probe : probes) {
    const auto found = entries.find(probe);
    const auto expected = model.find(probe);
    // This has to be an ASSERT: if only one side were at its end, the lines below would
    // dereference an end iterator.
    ASSERT_EQ(found == entries.end(), expected == model.end()) << probe;
    EXPECT_EQ(entries.count(probe), model.count(probe)) << probe;
    if (found != entries.end()) {
      EXPECT_EQ(found->first, probe);
      EXPECT_EQ(found->second.offset, expected->second);
      // Visiting on from a found entry reaches the same next entry.
      const auto next = std::next(found);
      const auto expectedNext = std::next(expected);
      ASSERT_EQ(next == entries.end(), expectedNext == model.end()) << probe;
      if (next != entries.end()) {
        EXPECT_EQ(next->first, expectedNext->first) << probe;
      }
    }
    // Checked for absent probes too, where the bound has to land on the next entry of either
    // store.
    const auto above = entries.upper_bound(probe);
    const auto expectedAbove = model.upper_bound(probe);
    ASSERT_EQ(above == entries.end(), expectedAbove == model.end()) << probe;
    if (above != entries.end()) {
      EXPECT_EQ(above->first, expectedAbove->first) << probe;
    }
  }
}

// The table's rebuild moves every entry while it visits them.
TEST_P(XrefEntriesTest, EntriesReplacedWhileVisitedAreAllVisitedOnce) {
  XrefEntries entries;
  for (const Store& store : GetParam().stores) entries.Assign(store.number, XrefEntry{store.number, 0, 1});
  std::size_t visits = 0;
  for (const auto& [number, entry] : entries) {
    ++visits;
    // The number is already held, so Assign overwrites in place and neither grows the vector nor
    // erases from the map, which would disturb the running iterator. The entry read here is the
    // iterator's own copy.
    entries.Assign(number, XrefEntry{entry.offset + 1000, 0, 1});
  }
  EXPECT_EQ(visits, entries.size());
  for (const auto& [number, entry] : entries) EXPECT_EQ(entry.offset, std::int64_t{number} + 1000) << number;
}

// GoogleTest accepts only letters, digits and underscores in these names: "numbers from one up"
// becomes numbers_from_one_up. The cast is needed because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Stores, XrefEntriesTest, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name;
  for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace xref_entries_test
