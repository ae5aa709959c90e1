/*
 * Copies a style sheet piece by piece and decides the @media blocks whose condition holds == or
 * !=. Filter finds such a block, hands its prelude to MediaConditionHolds and recurses into the
 * body when the answer is true. There a ConditionParser walks the prelude by recursive descent
 * over one shared cursor, pos_, and an empty optional carries a syntax error up to the caller,
 * where it becomes false. kMaxConditionDepth bounds both recursions.
 */
#include "media_variable_filter.h"

#include <cctype>
#include <optional>

namespace Panekit::Engine {

namespace {

// Parentheses and "not" nest at most this deep, so a hostile condition cannot exhaust the stack.
constexpr int kMaxConditionDepth = 16;

// Serves one parse: pos_ is never set back to 0, and both the text and the variables are borrowed
// and must outlive it.
class ConditionParser {
 public:
  ConditionParser(std::string_view text, const MediaVariables& variables) : text_(text), variables_(variables) {}

  std::optional<bool> Parse() {
    const auto value = Expression(0);
    SkipSpace();
    // Leftover text makes the whole condition unparsable: `a == b c` stops after b, as c is no
    // joining word.
    if (!value || pos_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  std::optional<bool> Expression(int depth) {
    auto value = Term(depth);
    // `and` and `or` bind alike and join from left to right: `a or b and c` is (a or b) and c,
    // which is false when only a is set.
    while (value) {
      SkipSpace();
      bool isAnd;
      if (Accept("&&") || AcceptWord("and")) {
        isAnd = true;
      } else if (Accept("||") || AcceptWord("or")) {
        isAnd = false;
      } else {
        break;
      }
      // The right side is parsed even when the left one settles the result, because the cursor
      // must pass it and its syntax still counts.
      const auto right = Term(depth);
      if (!right) return std::nullopt;
      value = isAnd ? (*value && *right) : (*value || *right);
    }
    return value;
  }

  std::optional<bool> Term(int depth) {
    // Each `not` and each parenthesis adds one level, so 15 parentheses around a name still parse
    // and a 16th fails at depth 16.
    if (depth >= kMaxConditionDepth) return std::nullopt;
    SkipSpace();
    if (AcceptWord("not") || Accept("!")) {
      const auto inner = Term(depth + 1);
      if (!inner) return std::nullopt;
      return !*inner;
    }
    if (Accept("(")) {
      const auto inner = Expression(depth + 1);
      SkipSpace();
      if (!inner || !Accept(")")) return std::nullopt;
      return inner;
    }
    const auto name = Word();
    if (!name) return std::nullopt;
    const auto found = variables_.find(*name);
    const std::string current = found == variables_.end() ? std::string() : found->second;
    SkipSpace();
    bool equal;
    if (Accept("==")) {
      equal = true;
    } else if (Accept("!=")) {
      equal = false;
    } else {
      return found != variables_.end() && !current.empty() && current != "0";
    }
    SkipSpace();
    const auto value = Value();
    if (!value) return std::nullopt;
    // An unset variable equals nothing, not even an empty text: `a == ""` is then false and `a !=
    // ""` true.
    return (found != variables_.end() && current == *value) == equal;
  }

  std::optional<std::string> Value() {
    if (pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\'')) {
      const char quote = text_[pos_];
      const auto end = text_.find(quote, pos_ + 1);
      if (end == std::string_view::npos) return std::nullopt;
      std::string value(text_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
      return value;
    }
    return Word();
  }

  std::optional<std::string> Word() {
    const auto start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
                                   text_[pos_] == '_' || text_[pos_] == '.')) {
      ++pos_;
    }
    if (pos_ == start) return std::nullopt;
    return std::string(text_.substr(start, pos_ - start));
  }

  bool Accept(std::string_view token) {
    // pos_ never passes the end of the text, so substr cannot throw; near the end it only comes
    // back shorter and then differs from the token.
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }

  bool AcceptWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    const auto after = pos_ + word.size();
    // A word that goes on is no operator: the `or` of `order` stays part of a name.
    if (after < text_.size() &&
        (std::isalnum(static_cast<unsigned char>(text_[after])) || text_[after] == '-' || text_[after] == '_')) {
      return false;
    }
    pos_ = after;
    return true;
  }

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string_view text_;
  const MediaVariables& variables_;
  std::size_t pos_ = 0;
};

// The end of a comment or quoted string starting at `pos`, or `pos` when none starts there.
std::size_t SkipOpaque(std::string_view css, std::size_t pos) {
  if (css.substr(pos, 2) == "/*") {
    const auto end = css.find("*/", pos + 2);
    return end == std::string_view::npos ? css.size() : end + 2;
  }
  if (css[pos] == '"' || css[pos] == '\'') {
    const char quote = css[pos];
    for (auto i = pos + 1; i < css.size(); ++i) {
      if (css[i] == '\\') {
        ++i;
      } else if (css[i] == quote) {
        return i + 1;
      }
    }
    return css.size();
  }
  return pos;
}

// The position just past the brace that closes the one at `open`.
std::size_t BlockEnd(std::string_view css, std::size_t open) {
  // The brace at `open` itself takes the depth to 1, so the match is where it falls back to 0;
  // braces in strings and comments are jumped over.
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

std::string Filter(std::string_view css, const MediaVariables& variables, int depth) {
  std::string out;
  out.reserve(css.size());
  std::size_t i = 0;
  while (i < css.size()) {
    const auto skipped = SkipOpaque(css, i);
    if (skipped != i) {
      out.append(css.substr(i, skipped - i));
      i = skipped;
      continue;
    }
    if (css.substr(i, 6) == "@media" &&
        (i + 6 >= css.size() || !std::isalnum(static_cast<unsigned char>(css[i + 6])))) {
      const auto open = css.find('{', i);
      if (open == std::string_view::npos) break;
      const auto condition = css.substr(i + 6, open - i - 6);
      const auto end = BlockEnd(css, open);
      if (condition.find("==") != std::string_view::npos || condition.find("!=") != std::string_view::npos) {
        if (depth < kMaxConditionDepth && MediaConditionHolds(condition, variables)) {
          const auto innerEnd = end > open + 1 && css[end - 1] == '}' ? end - 1 : end;
          out += Filter(css.substr(open + 1, innerEnd - open - 1), variables, depth + 1);
        }
        i = end;
        continue;
      }
      // Copied whole without a look inside, so a variable condition nested in a standard @media
      // block stays as written.
      out.append(css.substr(i, end - i));
      i = end;
      continue;
    }
    out += css[i++];
  }
  return out;
}

}  // namespace

bool MediaConditionHolds(std::string_view condition, const MediaVariables& variables) {
  return ConditionParser(condition, variables).Parse().value_or(false);
}

std::string FilterMediaVariables(std::string_view css, const MediaVariables& variables) {
  return Filter(css, variables, 0);
}

}  // namespace Panekit::Engine
