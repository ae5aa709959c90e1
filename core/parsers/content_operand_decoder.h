#pragma once
// Conversions of content tokens to operand values, straight from the token's bytes (the input is
// not NUL-terminated and token text is never copied first).

#include <cstdint>
#include <string>

namespace Core {

class ContentOperandDecoder {
 public:
  // Every number gives both an integer and a float. The float is the same for both spellings of
  // a value: the text read as a double, clamped to the float range and rounded to float. An
  // integer token's integer is its value saturated at the 32-bit range; a real's integer is its
  // float rounded half away from zero, saturated the same way.
  static void Integer(const char* begin, const char* end, std::int32_t& integer, float& real);
  static void Real(const char* begin, const char* end, std::int32_t& integer, float& real);

  // The name's bytes (after the slash) with "#xx" escapes resolved, appended to `out`.
  static void Name(const char* begin, const char* end, std::string& out);
  // The bytes between the parentheses of a literal string, escapes resolved, CR LF and lone CR
  // read as LF.
  static void Literal(const char* begin, const char* end, std::string& out);
  // The bytes between the angle brackets: white space ignored, an odd last digit padded with 0.
  static void Hex(const char* begin, const char* end, std::string& out);
};

}  // namespace Core
