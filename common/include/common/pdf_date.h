#pragma once
// Dates in the form of the PDF standard (D:YYYYMMDDHHmmSSOHH'mm') and in the program's own forms.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Common {

// A calendar time with its offset from UTC. Missing parts are 0.
struct PdfDate {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1-12
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  // Local time minus UTC, in minutes (+05'30' is 330).
  std::int32_t utcOffsetMinutes = 0;

  friend bool operator==(const PdfDate&, const PdfDate&) = default;
};

// The local time now, with the local zone's offset.
PdfDate GetCurrentPdfDate();

// The local time of `moment`, with the local zone's offset then; the local time now when the
// moment is outside the calendar's range.
PdfDate ToLocalPdfDate(std::chrono::system_clock::time_point moment);

// "D:YYYYMMDDHHmmSS", the offset's sign ("+" for 0 and above), its hours and minutes as "HH'mm'".
std::string FormatPdfDate(const PdfDate& date);

// Fields read piece by piece from their fixed places after the first two characters (normally
// "D:"): year 4 characters, month, day, hour, minute, second 2 each, the zone's signed hours 3,
// then after an apostrophe its minutes 2. A piece the text ends in is cut short; a piece that is
// not wholly a number (an optional sign, then digits) leaves its field 0, and a zone whose hours
// are no number ("Z") is UTC. No field is range-checked. Never fails.
PdfDate ParsePdfDate(std::string_view text);

// "YYYY.MM.DD HH:mm:SS" and the offset: its sign and hours ("+02"), then ":mm" when it has minutes.
std::wstring FormatDateTime(const PdfDate& date);

// `moment` in local time as "DD.MM.YYYY HH:mm:SS"; empty when it is outside the calendar's range.
std::wstring FormatTimestamp(std::chrono::system_clock::time_point moment);

}  // namespace Common
