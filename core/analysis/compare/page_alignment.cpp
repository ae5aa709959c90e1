#include "core/analysis/compare/page_alignment.h"

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string_view>

namespace Core {

namespace {

// Pages agreeing in fewer of their words than this are no evidence of a pair on their own; the
// pages between two evidenced pairs are still paired by position.
constexpr double kLikePages = 0.5;

}  // namespace

PageAlignment::Words PageAlignment::WordsOf(std::wstring_view text) {
  Words words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::iswspace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::iswspace(text[i])) ++i;
    if (i > start) words.push_back(std::hash<std::wstring_view>{}(text.substr(start, i - start)));
  }
  std::sort(words.begin(), words.end());
  return words;
}

double PageAlignment::Likeness(const Words& a, const Words& b) {
  if (a.empty() && b.empty()) return 1.0;
  std::size_t common = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) {
      ++i;
    } else if (b[j] < a[i]) {
      ++j;
    } else {
      ++common;
      ++i;
      ++j;
    }
  }
  return 2.0 * static_cast<double>(common) / static_cast<double>(a.size() + b.size());
}

std::vector<PageAlignment::Step> PageAlignment::Align(const std::vector<Words>& first,
                                                      const std::vector<Words>& second) {
  const std::size_t n = first.size();
  const std::size_t m = second.size();
  // What pairing two pages is worth: their likeness above the threshold, and a little for the
  // pair itself, so that pages just at the threshold pair too.
  const auto gainOf = [&](std::size_t i, std::size_t j) {
    const double like = first[i] == second[j] ? 1.0 : Likeness(first[i], second[j]);
    return like >= kLikePages ? static_cast<float>(like - kLikePages) + 1e-3f : 0.0f;
  };
  // best[i][j]: the largest sum of gains over pairs among the first i and j pages, one float per
  // pair of pages.
  const std::size_t width = m + 1;
  std::vector<float> best((n + 1) * width, 0.0f);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      float value = std::max(best[(i - 1) * width + j], best[i * width + j - 1]);
      const float g = gainOf(i - 1, j - 1);
      if (g > 0.0f) value = std::max(value, best[(i - 1) * width + j - 1] + g);
      best[i * width + j] = value;
    }
  }
  // The evidenced pairs, walked back from the end; of equal choices the walk leaves a page
  // unpaired first, so that of two like pages in a row the earlier one is paired.
  std::vector<std::pair<int, int>> anchors;
  for (std::size_t i = n, j = m; i > 0 && j > 0;) {
    if (best[i * width + j] == best[(i - 1) * width + j]) {
      --i;
    } else if (best[i * width + j] == best[i * width + j - 1]) {
      --j;
    } else {
      anchors.emplace_back(static_cast<int>(i - 1), static_cast<int>(j - 1));
      --i;
      --j;
    }
  }
  std::reverse(anchors.begin(), anchors.end());
  anchors.emplace_back(static_cast<int>(n), static_cast<int>(m));

  std::vector<Step> steps;
  int i = 0;
  int j = 0;
  for (const auto& [ai, aj] : anchors) {
    // Between two pairs: by position, then the rest of the longer side alone.
    while (i < ai && j < aj) steps.push_back({i++, j++});
    while (i < ai) steps.push_back({i++, std::nullopt});
    while (j < aj) steps.push_back({std::nullopt, j++});
    if (ai < static_cast<int>(n)) steps.push_back({i++, j++});
  }
  return steps;
}

}  // namespace Core
