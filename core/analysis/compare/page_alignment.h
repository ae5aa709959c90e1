#pragma once
// Lines up the pages of two ranges by their words, so that a page inserted into or removed from
// one of them leaves the pages after it paired with their counterparts. Pages whose words mostly
// agree are paired in order, as a longest common sequence weighted by how much they agree; the
// pages left between two such pairs are paired by their position, and what is left over of the
// longer side stands alone, as an inserted or a deleted page.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Core {

class PageAlignment {
 public:
  // The words of a page as hashes, sorted: what the pairing compares.
  using Words = std::vector<std::uint64_t>;
  // One place of the result: a page of the first range, of the second, or both (0-based within
  // their ranges).
  struct Step {
    std::optional<int> first;
    std::optional<int> second;
  };

  // The words of a text: runs of characters between white space.
  static Words WordsOf(std::wstring_view text);
  // How much two pages agree, from 0 (no word in common) to 1 (the same words).
  static double Likeness(const Words& a, const Words& b);
  // Every page of both ranges once, in the order of each range.
  static std::vector<Step> Align(const std::vector<Words>& first, const std::vector<Words>& second);
};

}  // namespace Core
