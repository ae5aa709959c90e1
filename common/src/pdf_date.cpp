#include "common/pdf_date.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>

#include "platform/local_time.h"

namespace Common {

namespace {
// The piece of `length` characters at `position` as a whole number: an optional sign (when
// `withSign`), then digits, nothing else. A piece running past the end is cut to what is there;
// one starting at or beyond the end is no number.
std::optional<std::int32_t> ReadPiece(std::string_view text, std::size_t position, std::size_t length,
                                      bool withSign = true) {
  if (position >= text.size()) return std::nullopt;
  std::string_view piece = text.substr(position, length);
  bool negative = false;
  if (withSign && (piece.front() == '+' || piece.front() == '-')) {
    negative = piece.front() == '-';
    piece.remove_prefix(1);
  }
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (piece.empty() || !std::all_of(piece.begin(), piece.end(), isDigit)) return std::nullopt;
  std::int32_t value = 0;  // pieces are at most four characters long, so every value fits
  std::from_chars(piece.data(), piece.data() + piece.size(), value);
  return negative ? -value : value;
}

// Fixed places of the pieces after the leading "D:".
struct Piece {
  std::int32_t PdfDate::*field;
  std::size_t position;
  std::size_t length;
};
constexpr Piece kPieces[] = {{&PdfDate::year, 2, 4},  {&PdfDate::month, 6, 2},   {&PdfDate::day, 8, 2},
                             {&PdfDate::hour, 10, 2}, {&PdfDate::minute, 12, 2}, {&PdfDate::second, 14, 2}};

char OffsetSign(std::int32_t minutes) { return minutes < 0 ? '-' : '+'; }

std::int32_t Magnitude(std::int32_t minutes) { return minutes < 0 ? -minutes : minutes; }
}  // namespace

PdfDate GetCurrentPdfDate() { return ToLocalPdfDate(std::chrono::system_clock::now()); }

PdfDate ToLocalPdfDate(std::chrono::system_clock::time_point moment) {
  PdfDate date;
  auto local = Platform::ToLocalTime(moment);
  if (!local) local = Platform::ToLocalTime(std::chrono::system_clock::now());
  if (!local) return date;
  date.year = local->year;
  date.month = local->month;
  date.day = local->day;
  date.hour = local->hour;
  date.minute = local->minute;
  date.second = local->second;
  date.utcOffsetMinutes = static_cast<std::int32_t>(local->utcOffsetSeconds / 60);
  return date;
}

std::string FormatPdfDate(const PdfDate& date) {
  const std::int32_t offset = Magnitude(date.utcOffsetMinutes);
  char text[96];
  std::snprintf(text, sizeof(text), "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", date.year, date.month, date.day,
                date.hour, date.minute, date.second, OffsetSign(date.utcOffsetMinutes), offset / 60, offset % 60);
  return text;
}

PdfDate ParsePdfDate(std::string_view text) {
  PdfDate date;
  // A piece that is no number leaves its field at 0.
  for (const Piece& piece : kPieces) {
    if (const auto value = ReadPiece(text, piece.position, piece.length)) date.*piece.field = *value;
  }
  // The zone: signed hours ("Z" and anything else that is no number means UTC), then, after an
  // apostrophe, unsigned minutes. The minutes are kept so that the date names the same moment
  // when written again.
  if (const auto hours = ReadPiece(text, 16, 3)) {
    std::int32_t minutes = 0;
    if (text.size() > 19 && text[19] == '\'') minutes = ReadPiece(text, 20, 2, false).value_or(0);
    const std::int32_t offset = std::abs(*hours) * 60 + minutes;
    date.utcOffsetMinutes = text[16] == '-' ? -offset : offset;
  }
  return date;
}

std::wstring FormatDateTime(const PdfDate& date) {
  const std::int32_t offset = Magnitude(date.utcOffsetMinutes);
  wchar_t text[96];
  std::swprintf(text, std::size(text), L"%04d.%02d.%02d %02d:%02d:%02d %lc%02d", date.year, date.month, date.day,
                date.hour, date.minute, date.second, static_cast<wint_t>(OffsetSign(date.utcOffsetMinutes)),
                offset / 60);
  std::wstring result = text;
  if (offset % 60 != 0) {
    std::swprintf(text, std::size(text), L":%02d", offset % 60);
    result += text;
  }
  return result;
}

std::wstring FormatTimestamp(std::chrono::system_clock::time_point moment) {
  const auto local = Platform::ToLocalTime(moment);
  if (!local) return {};
  wchar_t text[64];
  std::swprintf(text, std::size(text), L"%02d.%02d.%04d %02d:%02d:%02d", local->day, local->month, local->year,
                local->hour, local->minute, local->second);
  return text;
}

}  // namespace Common
