#include "core/analysis/tables/rules_across.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "core/analysis/text/vector_image_geometry.h"

namespace Core {

namespace {

// How many rules across make a table: above, under the header and below.
constexpr std::size_t kRulesAcross = 3;
// A bar no taller than this is a rule drawn as a filled rectangle.
constexpr float kRuleThickness = 3.0f;
// The upper two rules frame the header row, no taller than this.
constexpr float kTallestHeader = 40.0f;
// Rule ends this close are one.
constexpr float kEnd = 1.0f;
// Text ending this close before a line's start, or starting this close after its end, on the
// line's height, leads into it.
constexpr float kLeaderGap = 12.0f;

struct RuleExtent {
  float left = 0.0f;
  float right = 0.0f;
  // The heights of its rules, each once, top first.
  std::vector<float> heights;
};

bool SameEnds(const RuleExtent& a, const RuleExtent& b) {
  return std::abs(a.left - b.left) <= kEnd && std::abs(a.right - b.right) <= kEnd;
}

// The extent of a cluster that draws horizontal rules and nothing else, all with the same ends.
std::optional<RuleExtent> ExtentOf(const VectorImageCluster& cluster) {
  std::optional<RuleExtent> extent;
  const auto add = [&](float left, float right, float y) {
    const RuleExtent rule{std::min(left, right), std::max(left, right), {y}};
    if (!extent) {
      extent = rule;
      return true;
    }
    if (!SameEnds(*extent, rule)) return false;
    extent->heights.push_back(y);
    return true;
  };
  for (const auto& wrapper : cluster) {
    const VectorImageGeometry& geometry = wrapper->GetGeometry();
    if (!geometry.strokeRects.empty() || !geometry.points.empty()) return std::nullopt;
    for (const auto& [a, b] : geometry.segments) {
      if (a.y != b.y || !add(a.x, b.x, a.y)) return std::nullopt;
    }
    for (Math::Rectangle r : geometry.fillRects) {
      r.Normalize();
      if (r.top - r.bottom > kRuleThickness || !add(r.left, r.right, (r.top + r.bottom) / 2)) return std::nullopt;
    }
  }
  if (!extent) return std::nullopt;
  std::sort(extent->heights.begin(), extent->heights.end(), std::greater<>());
  return extent;
}

// Whether the rules of an extent frame a table: enough of them, a header row under the top one.
bool FramesATable(const RuleExtent& extent) {
  return extent.heights.size() >= kRulesAcross && extent.heights[0] - extent.heights[1] <= kTallestHeader;
}

// Whether a line of the extent runs through a line of text, from words that end just before its
// start to words that start just after its end.
bool LeadsThroughText(const RuleExtent& extent, const std::vector<PhraseGroupMap>& groupMaps) {
  for (const float y : extent.heights) {
    bool before = false, after = false;
    for (const PhraseGroupMap& map : groupMaps) {
      for (const auto& [key, groups] : map) {
        for (const auto& group : groups) {
          if (!group) continue;
          Math::Rectangle box = group->GetRect();
          box.Normalize();
          if (y < box.bottom || y > box.top) continue;
          before = before || (box.right <= extent.left + kEnd && box.right >= extent.left - kLeaderGap);
          after = after || (box.left >= extent.right - kEnd && box.left <= extent.right + kLeaderGap);
        }
      }
    }
    if (before && after) return true;
  }
  return false;
}

}  // namespace

void JoinRuleClusters(std::vector<VectorImageCluster>& clusters, const std::vector<PhraseGroupMap>& groupMaps) {
  std::vector<std::pair<RuleExtent, std::size_t>> rules;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    auto extent = ExtentOf(clusters[i]);
    if (extent && !LeadsThroughText(*extent, groupMaps)) rules.emplace_back(std::move(*extent), i);
  }
  std::vector<bool> joined(clusters.size(), false);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (joined[rules[i].second]) continue;
    RuleExtent all = rules[i].first;
    std::vector<std::size_t> same{rules[i].second};
    for (std::size_t j = i + 1; j < rules.size(); ++j) {
      if (joined[rules[j].second] || !SameEnds(all, rules[j].first)) continue;
      same.push_back(rules[j].second);
      all.heights.insert(all.heights.end(), rules[j].first.heights.begin(), rules[j].first.heights.end());
    }
    std::sort(all.heights.begin(), all.heights.end(), std::greater<>());
    if (same.size() < 2 || !FramesATable(all)) continue;
    for (std::size_t k = 1; k < same.size(); ++k) {
      clusters[same.front()].insert(clusters[same[k]].begin(), clusters[same[k]].end());
      joined[same[k]] = true;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    if (joined[i]) continue;
    if (kept != i) clusters[kept] = std::move(clusters[i]);
    ++kept;
  }
  clusters.resize(kept);
}

void AddSidesOfRulesAcross(const VectorImageCluster& cluster, std::vector<GridPointList>& lists) {
  const std::optional<RuleExtent> extent = ExtentOf(cluster);
  if (!extent || !FramesATable(*extent)) return;
  const float top = extent->heights.front();
  const float bottom = extent->heights.back();
  GridSides down;
  down.set(3);
  GridSides up;
  up.set(2);
  for (const float x : {extent->left, extent->right}) {
    lists.push_back({{Math::Point(x, top), ElementIds(), down}, {Math::Point(x, bottom), ElementIds(), up}});
  }
}

}  // namespace Core
