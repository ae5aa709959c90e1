#include "common/xml_nesting.h"

namespace Common {
namespace {

// The position just past `terminator` at or after `from`; npos when it never comes.
std::size_t After(std::string_view text, std::size_t from, std::string_view terminator) {
  const std::size_t at = text.find(terminator, from);
  return at == std::string_view::npos ? at : at + terminator.size();
}

// Past a start tag that opens at `from` ("<name"): its attributes' quoted values may hold ">".
// npos when the tag never closes; `empty` tells an empty-element tag ("/>").
std::size_t AfterStartTag(std::string_view text, std::size_t from, bool& empty) {
  for (std::size_t at = from; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"' || c == '\'') {
      at = text.find(c, at + 1);
      if (at == std::string_view::npos) return at;
    } else if (c == '>') {
      empty = text[at - 1] == '/';
      return at + 1;
    }
  }
  return std::string_view::npos;
}

// Past a document type declaration: its internal subset in brackets may hold ">".
std::size_t AfterDoctype(std::string_view text, std::size_t from) {
  int brackets = 0;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '[') ++brackets;
    if (text[at] == ']') --brackets;
    if (text[at] == '>' && brackets <= 0) return at + 1;
  }
  return std::string_view::npos;
}

}  // namespace

bool XmlNestsWithin(std::string_view text, int limit) {
  int depth = 0;
  std::size_t at = text.find('<');
  while (at != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    std::size_t next = std::string_view::npos;
    if (rest.starts_with("<!--")) {
      next = After(text, at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      next = After(text, at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      next = After(text, at + 2, "?>");
    } else if (rest.starts_with("<!DOCTYPE")) {
      next = AfterDoctype(text, at + 9);
    } else if (rest.starts_with("<!")) {
      next = After(text, at + 2, ">");
    } else if (rest.starts_with("</")) {
      if (--depth < 0) return false;
      next = After(text, at + 2, ">");
    } else {
      bool empty = false;
      next = AfterStartTag(text, at + 1, empty);
      if (!empty && ++depth > limit) return false;
    }
    if (next == std::string_view::npos) return false;
    at = text.find('<', next);
  }
  return true;
}

}  // namespace Common
