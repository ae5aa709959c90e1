#include "common/pdf_date.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "platform/local_time.h"

namespace Common {

namespace {
// Like atoi over the `length` characters at `position`.
std::int32_t ReadNumber(std::string_view text, std::size_t position, std::size_t length) {
  return std::atoi(std::string(text.substr(position, length)).c_str());
}

char OffsetSign(std::int32_t minutes) { return minutes < 0 ? '-' : '+'; }

std::int32_t Magnitude(std::int32_t minutes) { return minutes < 0 ? -minutes : minutes; }
}  // namespace

PdfDate GetCurrentPdfDate() {
  PdfDate date;
  const auto local = Platform::ToLocalTime(std::chrono::system_clock::now());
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
  const std::size_t size = text.size();
  if (size >= 6) date.year = ReadNumber(text, 2, 4);
  if (size >= 8) date.month = ReadNumber(text, 6, 2);
  if (size >= 10) date.day = ReadNumber(text, 8, 2);
  if (size >= 12) date.hour = ReadNumber(text, 10, 2);
  if (size >= 14) date.minute = ReadNumber(text, 12, 2);
  if (size >= 16) date.second = ReadNumber(text, 14, 2);
  std::int32_t offset = 0;
  if (size >= 19) offset = ReadNumber(text, 17, 2) * 60;
  if (size >= 22) offset += ReadNumber(text, 20, 2);
  date.utcOffsetMinutes = size >= 17 && text[16] == '-' ? -offset : offset;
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
