#pragma once
// Lists of page numbers as the user types them into page-range fields ("1-3, 5, 8-"),
// and small tests on such lists.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Common {

// Values in the order they were produced; duplicates allowed.
using NumberList = std::vector<std::uint32_t>;

// Parses a comma-separated list of pages and ranges into zero-based page indexes (page 1
// is 0), in text order. An element is a page number, optionally followed by "-" and a
// second number; a "-" without one runs to `max`. Each element needs
// 1 <= first <= second <= max. ASCII white space may surround every token. A text that is
// not one complete list of valid elements gives an empty list.
NumberList ParseNumberList(const std::wstring& text, std::uint32_t max);

void AppendNumber(NumberList& list, std::uint32_t value);
// Appends first, first + 1, ..., last as they are; nothing when first > last.
void AppendNumberRange(NumberList& list, std::uint32_t first, std::uint32_t last);
// False for an empty list; otherwise true when duplicates are allowed or absent.
bool IsValidNumberList(const NumberList& list, bool allowDuplicates);
// True for an empty list, and when the distinct values do not form one unbroken run.
bool HasNumberGaps(const NumberList& list);
bool ContainsNumber(const NumberList& list, std::uint32_t value);
void ClearNumberList(NumberList& list);
// Shortens the list to `count` values or lengthens it with zeros.
void ResizeNumberList(NumberList& list, std::size_t count);

}  // namespace Common
