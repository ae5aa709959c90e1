/*
 * Rewrites and filters selector and style sheet text by scanning its characters, without building
 * a parse tree. DoubleQuoteAttributeValues and SplitSelectorList work on their own, while
 * DropTooDeepRules and DropLongSelectors both judge a rule by SelectorTooDeep. Those two differ in
 * how they find a rule: DropRules skips comments and strings through SkipOpaque and recurses into
 * @media, whereas DropLongSelectors goes by the next brace alone. No state is kept between calls.
 */
#include "selector_text.h"

#include <algorithm>

namespace Panekit::Engine {

std::string DoubleQuoteAttributeValues(std::string_view text) {
  std::string out(text);
  bool inBrackets = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '"' && !inBrackets) {
      // A quoted text outside brackets (a declaration's value) is skipped whole.
      const auto close = out.find('"', i + 1);
      if (close == std::string::npos) break;
      i = close;
      continue;
    }
    if (out[i] == '[') inBrackets = true;
    if (out[i] == ']') inBrackets = false;
    if (!inBrackets || out[i] != '\'') continue;
    const auto close = out.find('\'', i + 1);
    if (close == std::string::npos) break;
    // npos is the largest value, so the test also passes when no double quote follows at all. Both
    // quotes are overwritten in place, which keeps the length and the index valid.
    if (out.find('"', i) > close) out[i] = out[close] = '"';
    i = close;
  }
  return out;
}

std::vector<std::string> SplitSelectorList(std::string_view selectors) {
  std::vector<std::string> out;
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < selectors.size(); ++i) {
    const char c = selectors[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[' || c == '(') {
      ++depth;
    } else if (c == ']' || c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      // Only a comma at depth 0 gets here: `a:not(b, c), d` gives `a:not(b, c)` and `d`.
      out.emplace_back(selectors.substr(start, i - start));
      start = i + 1;
    }
  }
  out.emplace_back(selectors.substr(start));
  for (auto& selector : out) {
    // For a blank piece find_first_not_of returns npos and the erase clears it; npos + 1 then
    // wraps to 0, so the second erase is valid as well. Such pieces, as in `a,,b`, are removed
    // below.
    selector.erase(0, selector.find_first_not_of(" \t\r\n"));
    selector.erase(selector.find_last_not_of(" \t\r\n") + 1);
  }
  std::erase_if(out, [](const std::string& s) { return s.empty(); });
  return out;
}

namespace {

constexpr int kMaxSelectorParts = 256;
constexpr int kMaxSelectorNesting = 8;
constexpr int kMaxBlockNesting = 16;

// The end of a comment or quoted string starting at `pos`, or `pos` when none starts there.
std::size_t SkipOpaque(std::string_view css, std::size_t pos) {
  if (css.substr(pos, 2) == "/*") {
    const auto end = css.find("*/", pos + 2);
    return end == std::string_view::npos ? css.size() : end + 2;
  }
  if (css[pos] == '"' || css[pos] == '\'') {
    for (auto i = pos + 1; i < css.size(); ++i) {
      if (css[i] == '\\') {
        ++i;
      } else if (css[i] == css[pos]) {
        return i + 1;
      }
    }
    return css.size();
  }
  return pos;
}

// The first of `stops` at the top level from `pos` (outside comments and strings), or the end.
std::size_t FindTopLevel(std::string_view css, std::size_t pos, std::string_view stops) {
  while (pos < css.size()) {
    const auto skipped = SkipOpaque(css, pos);
    if (skipped != pos) {
      pos = skipped;
      continue;
    }
    if (stops.find(css[pos]) != std::string_view::npos) return pos;
    ++pos;
  }
  return css.size();
}

// Just past the brace that closes the one at `open`.
std::size_t BlockEnd(std::string_view css, std::size_t open) {
  int depth = 0;
  for (auto i = open; i < css.size();) {
    const auto skipped = SkipOpaque(css, i);
    if (skipped != i) {
      i = skipped;
      continue;
    }
    if (css[i] == '{') ++depth;
    if (css[i] == '}' && --depth == 0) return i + 1;
    ++i;
  }
  return css.size();
}

std::string DropRules(std::string_view css, int depth) {
  std::string out;
  std::size_t pos = 0;
  while (pos < css.size()) {
    const auto stop = FindTopLevel(css, pos, "{;");
    if (stop == css.size() || css[stop] == ';') {
      // Keeps the semicolon with its text; the clamp matters when the sheet ended first and stop
      // is already the size.
      const auto end = std::min(stop + 1, css.size());
      const auto text = css.substr(pos, end - pos);
      const auto first = text.find_first_not_of(" \t\r\n");
      // Text that the sheet ends in without a block is no rule (a parser drops it): only an
      // at-rule without a block is kept.
      if (stop != css.size() || first == std::string_view::npos || text[first] == '@') out.append(text);
      pos = end;
      continue;
    }
    const auto prelude = css.substr(pos, stop - pos);
    const auto end = BlockEnd(css, stop);
    const auto first = prelude.find_first_not_of(" \t\r\n");
    const bool atRule = first != std::string_view::npos && prelude[first] == '@';
    // Only @media is opened to check the rules inside; other at-rules are copied whole.
    if (atRule && prelude.substr(first, 6) == "@media" && depth < kMaxBlockNesting) {
      const auto inner = css.substr(stop + 1, (end > stop + 1 && css[end - 1] == '}' ? end - 1 : end) - stop - 1);
      out.append(prelude);
      // The braces are written anew, so an @media block that runs unclosed to the end of the sheet
      // comes out closed.
      out += '{';
      out += DropRules(inner, depth + 1);
      out += '}';
    } else if (atRule || !SelectorTooDeep(prelude)) {
      out.append(css.substr(pos, end - pos));
    }
    pos = end;
  }
  return out;
}

}  // namespace

bool SelectorTooDeep(std::string_view selector) {
  // A text without joins is one part. `a > b` makes 2, as the space, the > and the second space
  // are one run; `a, b` makes 2 as well, so a list is measured as a whole. 256 parts pass, 257 do
  // not.
  int parts = 1, nesting = 0, deepest = 0;
  bool inJoin = false;
  for (const char c : selector) {
    // A run of spaces and combinators joins two compound selectors.
    const bool join = c == ' ' || c == '>' || c == '+' || c == '~' || c == ',';
    if (join && !inJoin) ++parts;
    inJoin = join;
    // Keeps the peak, since nesting falls again at a closing parenthesis: `:not(:is(a))` peaks at
    // 2.
    if (c == '(') deepest = std::max(deepest, ++nesting);
    if (c == ')') --nesting;
  }
  return parts > kMaxSelectorParts || deepest > kMaxSelectorNesting;
}

std::string DropTooDeepRules(std::string_view css) { return DropRules(css, 0); }

std::string DropLongSelectors(std::string_view css) {
  std::string out;
  std::size_t pos = 0;
  while (pos < css.size()) {
    const std::size_t open = css.find('{', pos);
    if (open == std::string_view::npos) {
      out.append(css.substr(pos));
      break;
    }
    const std::size_t close = css.find('}', open);
    const std::size_t end = close == std::string_view::npos ? css.size() : close + 1;
    const std::string_view selector = css.substr(pos, open - pos);
    // Semicolons and closing braces are passed over too: after the last rule of an @media block,
    // the text before the next selector begins with that block's own brace.
    const std::size_t first = selector.find_first_not_of(" \t\r\n;}");
    const bool atRule = first != std::string_view::npos && selector[first] == '@';
    // An at-rule's block (@media) holds rules of its own: only its prelude is passed here.
    if (atRule) {
      out.append(css.substr(pos, open + 1 - pos));
      pos = open + 1;
      continue;
    }
    if (selector.size() <= kMaxRuleSelectorBytes && !SelectorTooDeep(selector)) out.append(css.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

}  // namespace Panekit::Engine
