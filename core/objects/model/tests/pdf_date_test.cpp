#include "core/objects/model/pdf_date.h"

#include <gtest/gtest.h>

#include "core/objects/model/pdf_object_string.h"
#include "testing/scoped_env.h"

namespace pdf_date_test {
namespace {

using Core::PDFDate;

struct Fields {
  int year, month, day, hour, minute, second, zoneMinutes;
};

Fields FieldsOf(const PDFDate& date) {
  return {date.GetYear(),   date.GetMonth(),          date.GetDay(), date.GetHour(), date.GetMinute(),
          date.GetSecond(), date.GetTimeZoneMinutes()};
}

bool operator==(const Fields& a, const Fields& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.zoneMinutes == b.zoneMinutes;
}

std::ostream& operator<<(std::ostream& out, const Fields& f) {
  return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second
             << " zone " << f.zoneMinutes;
}

TEST(CorePdfDateTest, ParsesAndWritesTheDateForm) {
  struct Case {
    const char* text;
    Fields fields;
    const char* written;
  };
  const Case cases[] = {
      {"D:20240131120509+02'00'", {2024, 1, 31, 12, 5, 9, 120}, "D:20240131120509+02'00'"},
      {"D:20240131120509Z", {2024, 1, 31, 12, 5, 9, 0}, "D:20240131120509+00'00'"},
      {"D:20240131120509Z00'00'", {2024, 1, 31, 12, 5, 9, 0}, "D:20240131120509+00'00'"},
      {"D:20240131120509-05'00'", {2024, 1, 31, 12, 5, 9, -300}, "D:20240131120509-05'00'"},
      // Zone minutes are kept, so the date names the same moment when written again.
      {"D:20240131120509+05'30'", {2024, 1, 31, 12, 5, 9, 330}, "D:20240131120509+05'30'"},
      {"D:20240131", {2024, 1, 31, 0, 0, 0, 0}, "D:20240131000000+00'00'"},
      {"D:19990101", {1999, 1, 1, 0, 0, 0, 0}, "D:19990101000000+00'00'"},
      {"D:2024", {2024, 0, 0, 0, 0, 0, 0}, "D:20240000000000+00'00'"},
      // Each piece is a number as a whole or not at all; the text may end inside one.
      {"D:202401311a", {2024, 1, 31, 0, 0, 0, 0}, "D:20240131000000+00'00'"},
      {"D:2024013", {2024, 1, 3, 0, 0, 0, 0}, "D:20240103000000+00'00'"},
      // Year 0 keeps its four digits, so every later field stays in its place.
      {"D:00000101120000Z", {0, 1, 1, 12, 0, 0, 0}, "D:00000101120000+00'00'"},
      {"", {0, 0, 0, 0, 0, 0, 0}, "D:00000000000000+00'00'"},
      {"D:", {0, 0, 0, 0, 0, 0, 0}, "D:00000000000000+00'00'"},
      {"garbage text", {0, 0, 0, 0, 0, 0, 0}, "D:00000000000000+00'00'"},
      {"D:ABCDEFGHIJKLMNOPQRSTUV", {0, 0, 0, 0, 0, 0, 0}, "D:00000000000000+00'00'"},
  };
  for (const auto& c : cases) {
    const PDFDate date(c.text);
    EXPECT_EQ(FieldsOf(date), c.fields) << c.text;
    EXPECT_EQ(date.ToString(), c.written) << c.text;
    EXPECT_EQ(PDFDate(date.ToString()), date) << c.text;
  }
  EXPECT_EQ(PDFDate("D:20240131120509-05'00'").GetTimeZone(), -5);
  EXPECT_EQ(PDFDate("D:20240131120509+05'30'").GetTimeZone(), 5);
}

TEST(CorePdfDateTest, ParseReplacesEveryField) {
  // A piece that is no number reads as 0, never as what the date held before.
  PDFDate date("D:20230506070809+03'00'");
  date.Parse("D:2024xx");
  EXPECT_EQ(FieldsOf(date), (Fields{2024, 0, 0, 0, 0, 0, 0}));
}

TEST(CorePdfDateTest, PdfObjectHoldsTheDateForm) {
  const PDFDate date("D:20240131120509+02'00'");
  EXPECT_EQ(date.ToPDFObject()->GetBytes(), "D:20240131120509+02'00'");
}

TEST(CorePdfDateTest, DisplayStringShowsTheStoredFields) {
  EXPECT_EQ(PDFDate("D:20240131120509+02'00'").ToDisplayString(), L"31.01.2024 12:05:09");
  EXPECT_EQ(PDFDate("D:00000101").ToDisplayString(), L"01.01.0000 00:00:00");
}

TEST(CorePdfDateTest, LocalStringShowsTheMomentInTheLocalZone) {
  // Berlin's rules written out, so that no zone database is needed: CET, CEST from the last
  // Sunday of March to the last Sunday of October.
  const char* const kBerlinRules = "CET-1CEST,M3.5.0,M10.5.0/3";
  struct Case {
    const char* zone;  // POSIX zones count west of UTC as positive
    const char* date;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"UTC0", "D:20240131120509+02'00'", L"2024.01.31 10:05"},
      {"CET-1", "D:20240131120509+02'00'", L"2024.01.31 11:05"},
      {"CET-1", "D:20240131120509+01'00'", L"2024.01.31 12:05"},
      {"IST-5:30", "D:20240131120509Z", L"2024.01.31 17:35"},
      // The hour carries into the day, the month and the year.
      {"UTC0", "D:20231231233000-02'00'", L"2024.01.01 01:30"},
      {"EST+5", "D:20240301020000Z", L"2024.02.29 21:00"},
      // With summer time, each date is shown with the offset in force at its own moment,
      // whatever the offset is today.
      {kBerlinRules, "D:20240115120000Z", L"2024.01.15 13:00"},
      {kBerlinRules, "D:20240715120000Z", L"2024.07.15 14:00"},
      {kBerlinRules, "D:20240715140000+02'00'", L"2024.07.15 14:00"},
      {kBerlinRules, "D:20240115140000+02'00'", L"2024.01.15 13:00"},
      {kBerlinRules, "D:20240331005959Z", L"2024.03.31 01:59"},
      {kBerlinRules, "D:20240331010000Z", L"2024.03.31 03:00"},
      {kBerlinRules, "D:20241027005959Z", L"2024.10.27 02:59"},
      {kBerlinRules, "D:20241027010000Z", L"2024.10.27 02:00"},
      // No valid calendar time: shown as stored.
      {"UTC0", "D:2024", L"2024.00.00 00:00"},
      {"UTC0", "D:20240231250000Z", L"2024.02.31 25:00"},
      {"UTC0", "D:99990101000000Z", L"9999.01.01 00:00"},
  };
  for (const auto& c : cases) {
    KeloTest::ScopedEnv zone("TZ", c.zone);
    EXPECT_EQ(PDFDate(c.date).ToLocalString(), c.shown) << c.zone << " " << c.date;
  }
}

TEST(CorePdfDateTest, NowCarriesTheLocalZone) {
  struct Case {
    const char* zone;
    int minutes;
    const char* ending;
  };
  const Case cases[] = {{"IST-5:30", 330, "+05'30'"}, {"EST+5", -300, "-05'00'"}, {"UTC0", 0, "+00'00'"}};
  for (const auto& c : cases) {
    KeloTest::ScopedEnv zone("TZ", c.zone);
    const PDFDate now;
    EXPECT_EQ(now.GetTimeZoneMinutes(), c.minutes) << c.zone;
    EXPECT_GE(now.GetYear(), 2024);
    EXPECT_TRUE(now.ToString().ends_with(c.ending)) << now.ToString();
  }
}

}  // namespace
}  // namespace pdf_date_test
