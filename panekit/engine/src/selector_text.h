#pragma once
// Selector text as litehtml reads it. Pages write attribute values in single or double quotes;
// litehtml matches only the double-quoted form. And litehtml takes one selector at a time, so
// lists are split at their top-level commas here.

#include <string>
#include <string_view>
#include <vector>

namespace Panekit::Engine {

// `[type='tree']` becomes `[type="tree"]` (a value holding a double quote stays as it is), in
// selectors and in whole style sheets alike.
std::string DoubleQuoteAttributeValues(std::string_view text);

// The selectors of a comma-separated list, commas inside brackets, parentheses or quotes kept.
std::vector<std::string> SplitSelectorList(std::string_view selectors);

// Whether a selector (list) joins more compound selectors, or nests parentheses deeper, than
// litehtml is given: it parses and matches selectors recursively.
bool SelectorTooDeep(std::string_view selector);

// The style sheet without the rules whose selectors are too deep; at-rules are kept, the rules
// inside @media blocks checked as well.
std::string DropTooDeepRules(std::string_view css);

// The style sheet without the rules whose selector, as litehtml finds it (the text before the next
// '{', quotes and comments not looked at), is longer than kMaxRuleSelectorBytes or joins too
// many compound selectors: litehtml matches such a selector for minutes and gigabytes.
inline constexpr std::size_t kMaxRuleSelectorBytes = 4096;
std::string DropLongSelectors(std::string_view css);

}  // namespace Panekit::Engine
