#pragma once
// A date as PDF files store it ("D:YYYYMMDDHHmmSSOHH'mm'"), with the current time, parsing,
// formatting and the texts the user interface shows. The zone offset keeps its minutes, so a date
// read with +05'30' is written back with +05'30'.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/pdf_date.h"

namespace Core {

class PDFObjectLiteral;

class PDFDate {
 public:
  // The current local date and time.
  PDFDate();
  // All fields 0, then Parse.
  explicit PDFDate(std::string_view text);
  explicit PDFDate(const Common::PdfDate& value) : value_(value) {}

  // The local date and time now, with the local zone's offset from UTC.
  void SetNow();
  // All fields 0, then each read from its fixed piece after the first two characters (normally
  // "D:"), as Common::ParsePdfDate says. Never fails: a piece that is not wholly a number reads
  // as 0.
  void Parse(std::string_view text);

  // "D:" year (4 digits), month, day, hour, minute, second (2 digits each), the offset's sign
  // ("+" for 0), its hours and minutes as "HH'mm'".
  std::string ToString() const;
  std::shared_ptr<PDFObjectLiteral> ToPDFObject() const;
  // "DD.MM.YYYY HH:mm:SS" of the stored fields, without any zone conversion.
  std::wstring ToDisplayString() const;
  // "YYYY.MM.DD HH:mm" in the local zone. A date that is no valid calendar time, or lies outside
  // the years the clock can hold, is shown as stored.
  std::wstring ToLocalString() const;

  std::int32_t GetYear() const { return value_.year; }
  std::int32_t GetMonth() const { return value_.month; }
  std::int32_t GetDay() const { return value_.day; }
  std::int32_t GetHour() const { return value_.hour; }
  std::int32_t GetMinute() const { return value_.minute; }
  std::int32_t GetSecond() const { return value_.second; }
  // The zone's offset from UTC in whole hours (truncated toward zero), positive east of Greenwich.
  std::int32_t GetTimeZone() const { return value_.utcOffsetMinutes / 60; }
  std::int32_t GetTimeZoneMinutes() const { return value_.utcOffsetMinutes; }

  const Common::PdfDate& GetValue() const { return value_; }
  void SetValue(const Common::PdfDate& value) { value_ = value; }

  friend bool operator==(const PDFDate&, const PDFDate&) = default;

 private:
  Common::PdfDate value_;
};

}  // namespace Core
