#include "nesting_bound.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace Panekit::Engine {
namespace {

// Elements without content, and those whose end tag the parser may imply.
constexpr std::array<std::string_view, 16> kEmpty = {"area",  "base",  "br",       "col",  "embed", "hr",
                                                     "img",   "input", "link",     "meta", "param", "source",
                                                     "track", "wbr",   "basefont", "frame"};
constexpr std::array<std::string_view, 13> kImpliedEnd = {
    "p", "li", "dt", "dd", "td", "th", "tr", "tbody", "thead", "tfoot", "option", "optgroup", "colgroup"};
// Elements whose content is text up to their end tag.
constexpr std::array<std::string_view, 6> kRawText = {"script", "style", "textarea", "title", "xmp", "plaintext"};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct Tag {
  std::size_t begin = 0;
  std::size_t end = 0;  // just past '>'
  std::string name;  // lower case
  bool closing = false;
  bool selfClosing = false;
};

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The next tag at or after `from` (comments, declarations and raw text skipped); none at the end.
std::optional<Tag> NextTag(std::string_view html, std::size_t from) {
  for (std::size_t at = html.find('<', from); at != std::string_view::npos; at = html.find('<', at + 1)) {
    if (html.substr(at, 4) == "<!--") {
      const std::size_t close = html.find("-->", at + 4);
      if (close == std::string_view::npos) return std::nullopt;
      at = close + 2;
      continue;
    }
    if (at + 1 < html.size() && (html[at + 1] == '!' || html[at + 1] == '?')) {
      const std::size_t close = html.find('>', at);
      if (close == std::string_view::npos) return std::nullopt;
      at = close;
      continue;
    }
    Tag tag;
    tag.begin = at;
    std::size_t name = at + 1;
    if (name < html.size() && html[name] == '/') {
      tag.closing = true;
      ++name;
    }
    if (name >= html.size() || !std::isalpha(static_cast<unsigned char>(html[name]))) continue;
    std::size_t after = name;
    while (after < html.size() && !std::isspace(static_cast<unsigned char>(html[after])) && html[after] != '>' &&
           html[after] != '/')
      ++after;
    tag.name = Lowered(html.substr(name, after - name));
    // The attributes: a quote opens a value only right after '=' (and spaces), as the parser reads it.
    std::size_t end = after;
    while (end < html.size() && html[end] != '>') {
      if (html[end] != '=') {
        ++end;
        continue;
      }
      ++end;
      while (end < html.size() && std::isspace(static_cast<unsigned char>(html[end]))) ++end;
      if (end < html.size() && (html[end] == '"' || html[end] == '\'')) {
        const std::size_t close = html.find(html[end], end + 1);
        if (close == std::string_view::npos) return std::nullopt;
        end = close + 1;
      } else {
        // An unquoted value runs to white space or '>': an '=' or a quote in it ("href==\"x") opens
        // nothing, as the parser reads it.
        while (end < html.size() && html[end] != '>' && !std::isspace(static_cast<unsigned char>(html[end]))) ++end;
      }
    }
    if (end >= html.size()) return std::nullopt;
    tag.selfClosing = end > after && html[end - 1] == '/';
    tag.end = end + 1;
    return tag;
  }
  return std::nullopt;
}

// Where the scan goes on after a start tag: past the raw text of a raw-text element.
std::size_t AfterContentOf(std::string_view html, const Tag& tag) {
  if (tag.closing || !In(kRawText, tag.name)) return tag.end;
  for (std::size_t at = html.find("</", tag.end); at != std::string_view::npos; at = html.find("</", at + 2))
    if (Lowered(html.substr(at + 2, tag.name.size())) == tag.name) return at;
  return html.size();
}

// Whether the tag opens an element that counts for the nesting.
bool Opens(const Tag& tag) {
  return !tag.closing && !tag.selfClosing && !In(kEmpty, tag.name) && !In(kImpliedEnd, tag.name);
}
bool Ends(const Tag& tag) { return tag.closing && !In(kEmpty, tag.name) && !In(kImpliedEnd, tag.name); }

// Past the end of the element the start tag opens: its own end tag, counted by nesting, or the end.
std::size_t PastElement(std::string_view html, const Tag& start) {
  int depth = 1;
  for (std::size_t at = AfterContentOf(html, start); at < html.size();) {
    const std::optional<Tag> tag = NextTag(html, at);
    if (!tag) break;
    if (Opens(*tag)) ++depth;
    if (Ends(*tag) && --depth == 0) return tag->end;
    at = AfterContentOf(html, *tag);
  }
  return html.size();
}

}  // namespace

std::string BoundNesting(std::string_view html) {
  std::string out;
  bool cut = false;
  std::size_t copied = 0;
  int depth = 0;
  int tables = 0;
  for (std::size_t at = 0; at < html.size();) {
    const std::optional<Tag> tag = NextTag(html, at);
    if (!tag) break;
    if (Opens(*tag)) {
      const bool table = tag->name == "table";
      if (depth + 1 > kMaxNesting || (table && tables + 1 > kMaxTableNesting)) {
        out.append(html.substr(copied, tag->begin - copied));
        copied = at = PastElement(html, *tag);
        cut = true;
        continue;
      }
      ++depth;
      if (table) ++tables;
    } else if (Ends(*tag)) {
      depth = std::max(depth - 1, 0);
      if (tag->name == "table") tables = std::max(tables - 1, 0);
    }
    at = AfterContentOf(html, *tag);
  }
  if (!cut) return std::string(html);
  out.append(html.substr(copied));
  return out;
}

}  // namespace Panekit::Engine
