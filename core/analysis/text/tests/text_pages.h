#pragma once
// Pages for the phrase-group tests (the form tests' text pages), and the groups of a map written as
// readable lines.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/text/phrase_group_map.h"
#include "core/content/xobjects/tests/text_pages.h"

namespace Core::AnalysisTest {

using TextPages = XObjectTest::TextPages;

inline std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(value * 100.0f) / 100.0f + 0.0f);
  return text;
}

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// "[text]" for each group in map order, each entry opened with its angle when it is not 0.
inline std::string Texts(const PhraseGroupMap& map) {
  std::string out;
  for (const auto& [key, groups] : map) {
    if (key.angle != 0 || key.mirrored) out += "@" + Number(key.angle) + (key.mirrored ? "m" : "");
    for (const auto& group : groups) out += "[" + Narrow(group->GetText()) + "]";
  }
  return out;
}

// left,bottom,right,top rounded to hundredths.
inline std::string Box(const Math::Rectangle& r) {
  return Number(r.left) + "," + Number(r.bottom) + "," + Number(r.right) + "," + Number(r.top);
}

}  // namespace Core::AnalysisTest
