#pragma once
// Upper-case Roman numerals of page numbers. Thousands repeat "M" (5000 is "MMMMM"); 0 and
// negative numbers give the empty text. The text is built fresh on every call, so any thread may
// call it.

#include <cstdint>
#include <string>

namespace Core {

std::string ToRomanNumeral(std::int32_t number);

}  // namespace Core
