#include "common/page_number_list.h"

#include <algorithm>
#include <optional>

#include <boost/spirit/include/qi.hpp>

namespace Common {

namespace {

namespace qi = boost::spirit::qi;

struct Element {
  std::uint32_t first = 0;
  bool dash = false;
  std::optional<std::uint32_t> second;
};

// The syntax alone: element ("," element)*, element = number ["-" [number]], numbers
// of 32-bit unsigned decimal digits without sign, ASCII white space between tokens.
// Nothing is appended until the whole text has matched.
bool ParseElements(const std::wstring& text, std::vector<Element>& elements) {
  Element current;
  auto startElement = [&](std::uint32_t value, qi::unused_type, bool&) { current = Element{value, false, {}}; };
  auto markDash = [&](qi::unused_type, qi::unused_type, bool&) { current.dash = true; };
  auto setSecond = [&](std::uint32_t value, qi::unused_type, bool&) { current.second = value; };
  auto finishElement = [&](qi::unused_type, qi::unused_type, bool&) { elements.push_back(current); };

  const qi::uint_parser<std::uint32_t, 10, 1, -1> number;
  const auto whiteSpace = boost::spirit::standard_wide::char_(L"\t\n\v\f\r ");
  const auto element =
      qi::copy((number[startElement] >> -(qi::lit(L'-')[markDash] >> -number[setSecond]))[finishElement]);
  const auto list = qi::copy(element % qi::lit(L','));

  auto position = text.begin();
  const bool matched = qi::phrase_parse(position, text.end(), list, whiteSpace);
  return matched && position == text.end();
}

}  // namespace

NumberList ParseNumberList(const std::wstring& text, std::uint32_t max) {
  std::vector<Element> elements;
  if (!ParseElements(text, elements)) return {};

  NumberList list;
  for (const Element& element : elements) {
    const std::uint32_t first = element.first;
    const std::uint32_t second = element.dash ? element.second.value_or(max) : first;
    if (first < 1 || first > second || second > max) return {};
    AppendNumberRange(list, first - 1, second - 1);
  }
  return list;
}

void AppendNumber(NumberList& list, std::uint32_t value) { list.push_back(value); }

void AppendNumberRange(NumberList& list, std::uint32_t first, std::uint32_t last) {
  if (first > last) return;
  list.reserve(list.size() + (static_cast<std::size_t>(last) - first + 1));
  for (std::uint64_t value = first; value <= last; ++value) list.push_back(static_cast<std::uint32_t>(value));
}

bool IsValidNumberList(const NumberList& list, bool allowDuplicates) {
  if (list.empty()) return false;
  if (allowDuplicates) return true;
  NumberList sorted = list;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool HasNumberGaps(const NumberList& list) {
  if (list.empty()) return true;
  NumberList sorted = list;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return static_cast<std::uint64_t>(sorted.back()) - sorted.front() + 1 != sorted.size();
}

bool ContainsNumber(const NumberList& list, std::uint32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void ClearNumberList(NumberList& list) { list.clear(); }

void ResizeNumberList(NumberList& list, std::size_t count) { list.resize(count, 0); }

}  // namespace Common
