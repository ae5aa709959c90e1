#include "core/objects/model/pdf_date.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/objects/model/pdf_object_string.h"
#include "platform/local_time.h"

namespace Core {

namespace {

// Years whose moments the system clock can hold (its nanosecond count spans 1677 to 2262).
constexpr int kFirstClockYear = 1700;
constexpr int kLastClockYear = 2200;

std::wstring FormatFields(const wchar_t* format, int a, int b, int c, int d, int e, int f = 0) {
  wchar_t text[128];
  std::swprintf(text, std::size(text), format, a, b, c, d, e, f);
  return text;
}

}  // namespace

PDFDate::PDFDate() { SetNow(); }

PDFDate::PDFDate(std::string_view text) { Parse(text); }

void PDFDate::SetNow() { value_ = Common::GetCurrentPdfDate(); }

void PDFDate::Parse(std::string_view text) { value_ = Common::ParsePdfDate(text); }

std::string PDFDate::ToString() const { return Common::FormatPdfDate(value_); }

std::shared_ptr<PDFObjectLiteral> PDFDate::ToPDFObject() const {
  return std::make_shared<PDFObjectLiteral>(ToString());
}

std::wstring PDFDate::ToDisplayString() const {
  const Common::PdfDate& d = value_;
  return FormatFields(L"%02d.%02d.%04d %02d:%02d:%02d", std::abs(d.day), std::abs(d.month), std::abs(d.year),
                      std::abs(d.hour), std::abs(d.minute), std::abs(d.second));
}

std::wstring PDFDate::ToLocalString() const {
  using namespace std::chrono;
  const Common::PdfDate& d = value_;
  const year_month_day date{year{d.year}, month{static_cast<unsigned>(d.month)}, day{static_cast<unsigned>(d.day)}};
  const bool valid = d.month >= 1 && d.day >= 1 && date.ok() && d.year >= kFirstClockYear && d.year <= kLastClockYear &&
                     d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 && d.second >= 0 && d.second <= 60;
  if (valid) {
    // The moment the date names, shown in the local zone as it stood at that moment.
    const sys_seconds utc =
        sys_days{date} + hours{d.hour} + minutes{d.minute} + seconds{d.second} - minutes{d.utcOffsetMinutes};
    if (const auto local = Platform::ToLocalTime(time_point_cast<system_clock::duration>(utc))) {
      return FormatFields(L"%04d.%02d.%02d %02d:%02d", local->year, local->month, local->day, local->hour,
                          local->minute);
    }
  }
  return FormatFields(L"%04d.%02d.%02d %02d:%02d", std::abs(d.year), std::abs(d.month), std::abs(d.day),
                      std::abs(d.hour), std::abs(d.minute));
}

}  // namespace Core
