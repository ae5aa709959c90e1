#include "core/parsers/content_operand_decoder.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Core {

namespace {

constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsWhite(unsigned char c) { return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

}  // namespace

void ContentOperandDecoder::Integer(const char* begin, const char* end, std::int32_t& integer, float& real) {
  // Most integers of a page are short: up to nine digits the value is exact in a double, so it
  // is the double the general reader below would make, and rounding it to float gives its float.
  {
    const char* p = begin;
    const bool minus = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    constexpr std::ptrdiff_t kExactDigits = 9;
    if (end - p > 0 && end - p <= kExactDigits) {
      std::int32_t value = 0;
      for (; p < end && *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
      if (p == end) {
        integer = minus ? -value : value;
        real = static_cast<float>(static_cast<double>(integer));  // "-0" too is a positive zero
        return;
      }
    }
  }
  // The float is read as a real's is, so that "5e13" written with or without a fraction draws
  // alike; only the integer saturates.
  Real(begin, end, integer, real);
  if (real == 0.0f) real = 0.0f;  // "-0" is an integer 0, not a negative zero
  bool negative = false;
  if (begin < end && (*begin == '+' || *begin == '-')) negative = *begin++ == '-';
  std::int64_t value = 0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<std::int64_t>::max();
  if (negative) value = -value;
  integer = static_cast<std::int32_t>(value < kMinInt ? kMinInt : value > kMaxInt ? kMaxInt : value);
}

void ContentOperandDecoder::Real(const char* begin, const char* end, std::int32_t& integer, float& real) {
  if (begin < end && *begin == '+') ++begin;
  double value = 0;
  const auto result = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range)
    value = (begin < end && *begin == '-') ? -std::numeric_limits<double>::infinity()
                                           : std::numeric_limits<double>::infinity();
  constexpr double kMaxFloat = std::numeric_limits<float>::max();
  value = value > kMaxFloat ? kMaxFloat : value < -kMaxFloat ? -kMaxFloat : value;
  real = static_cast<float>(value);
  const double rounded = std::trunc(static_cast<double>(real) + (real >= 0 ? 0.5 : -0.5));
  integer = rounded <= kMinInt ? kMinInt : rounded >= kMaxInt ? kMaxInt : static_cast<std::int32_t>(rounded);
}

void ContentOperandDecoder::Name(const char* begin, const char* end, std::string& out) {
  for (const char* p = begin; p < end; ++p) {
    if (*p != '#') {
      out.push_back(*p);
      continue;
    }
    // Two bytes after "#" make the byte, without a check that they are hexadecimal digits.
    const auto nibble = [](char c) {
      const unsigned char upper = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      return static_cast<unsigned>(upper >= 'A' && upper <= 'F' ? upper - 55 : upper - 48);
    };
    unsigned value = 0;
    if (p + 1 < end) value = nibble(p[1]) * 16;
    if (p + 2 < end) value += nibble(p[2]);
    out.push_back(static_cast<char>(value & 0xFF));
    p += (end - p > 2) ? 2 : end - p - 1;
  }
}

void ContentOperandDecoder::Literal(const char* begin, const char* end, std::string& out) {
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (c == '\r') {
      out.push_back('\n');
      if (p + 1 < end && p[1] == '\n') ++p;
      continue;
    }
    if (c != '\\' || p + 1 == end) {
      out.push_back(c);
      continue;
    }
    const char e = *++p;
    switch (e) {
      case '\n': break;
      case '\r':
        if (p + 1 < end && p[1] == '\n') ++p;
        break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      default:
        if (e >= '0' && e <= '7') {
          unsigned value = static_cast<unsigned>(e - '0');
          for (int digits = 1; digits < 3 && p + 1 < end && p[1] >= '0' && p[1] <= '7'; ++digits)
            value = value * 8 + static_cast<unsigned>(*++p - '0');
          out.push_back(static_cast<char>(value & 0xFF));
        } else {
          // "(", ")", "\" and any unknown escape: the byte itself.
          out.push_back(e);
        }
    }
  }
}

void ContentOperandDecoder::Hex(const char* begin, const char* end, std::string& out) {
  int high = -1;
  for (const char* p = begin; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (IsWhite(c)) continue;
    const int value = HexValue(c);
    if (value < 0) continue;
    if (high < 0) {
      high = value;
    } else {
      out.push_back(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  if (high >= 0) out.push_back(static_cast<char>(high * 16));
}

}  // namespace Core
