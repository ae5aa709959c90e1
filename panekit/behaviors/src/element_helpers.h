#pragma once
// Small reads and writes of page elements that several behaviours share, straight on the engine.

#include <algorithm>
#include <cctype>
#include <string>

#include "common/text_conversion.h"
#include "panekit/engine/element.h"

namespace Panekit {

using Engine::ElementId;
using Engine::HtmlDocument;
using Engine::kNoElement;

inline std::string LowerTag(const HtmlDocument& document, ElementId id) {
  std::string tag = document.Tag(id);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
  return tag;
}

inline bool HasState(const HtmlDocument& document, ElementId id, unsigned bits) {
  return (document.State(id) & bits) != 0;
}

inline ElementId FirstMatch(const HtmlDocument& document, ElementId root, const std::string& selector) {
  if (root == kNoElement) return kNoElement;
  const auto found = document.Select(root, selector);
  return found.empty() ? kNoElement : found.front();
}

// The style property as set (the element's own or its sheets'), empty when none.
inline std::string StyleOf(const HtmlDocument& document, ElementId id, const char* name) {
  return document.Style(id, name).value_or("");
}

inline std::wstring WideAttribute(const HtmlDocument& document, ElementId id, const char* name) {
  return Common::Utf8ToWide(document.Attribute(id, name).value_or(""));
}

}  // namespace Panekit
