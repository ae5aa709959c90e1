/*
 * Checks conversion between date fields and PDF date text, and the two display formats. The fields
 * run from year to second, followed by the offset from UTC in minutes, positive to the east. The
 * last two tests set the TZ variable, because their results depend on the local zone.
 */
#include "common/pdf_date.h"

#include <gtest/gtest.h>

#include "testing/scoped_env.h"

namespace pdf_date_test {
namespace {

using Common::PdfDate;

// The sign covers both hours and minutes: -570 is -(9 * 60 + 30) and is written -09'30'.
TEST(PdfDateTest, FormatAndParseRoundTrip) {
  struct Case {
    PdfDate date;
    const char* text;
  };
  const Case cases[] = {
      {{2013, 5, 21, 14, 30, 5, 120}, "D:20130521143005+02'00'"},
      {{2013, 5, 21, 14, 30, 5, -300}, "D:20130521143005-05'00'"},
      {{2020, 12, 31, 23, 59, 59, 330}, "D:20201231235959+05'30'"},
      {{1999, 1, 2, 3, 4, 5, -570}, "D:19990102030405-09'30'"},
      {{2024, 2, 29, 0, 0, 0, 0}, "D:20240229000000+00'00'"},
      {{2001, 7, 8, 9, 10, 11, 14 * 60}, "D:20010708091011+14'00'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Common::FormatPdfDate(c.date), c.text);
    EXPECT_EQ(Common::ParsePdfDate(c.text), c.date) << c.text;
  }
}

TEST(PdfDateTest, ParseReadsEachPieceWholeOrNotAtAll) {
  struct Case {
    const char* text;
    PdfDate date;
  };
  // Pieces are cut by position: four characters for the year, two for each field down to seconds,
  // then three for the zone's sign and hours. A bad piece therefore does not shift the next one.
  // In "2024 1311205" the month piece is " 1", which gives 0, while day 31, hour 12 and minute 05
  // are still read. The zone "+5'" fails as a whole for the same reason. "-00'30'" must give -30,
  // so the sign cannot be taken from the hour value, which is 0.
  const Case cases[] = {
      {"", {}},
      {"D:", {}},
      {"D:2013", {2013, 0, 0, 0, 0, 0, 0}},
      {"D:19990101", {1999, 1, 1, 0, 0, 0, 0}},
      {"D:20130521", {2013, 5, 21, 0, 0, 0, 0}},
      {"D:20130521143005", {2013, 5, 21, 14, 30, 5, 0}},
      {"D:20240131120509+02'00'", {2024, 1, 31, 12, 5, 9, 120}},
      // A piece the text ends in is read from what is there.
      {"D:2024013", {2024, 1, 3, 0, 0, 0, 0}},
      {"D:201", {201, 0, 0, 0, 0, 0, 0}},
      {"D:20130521143005-5", {2013, 5, 21, 14, 30, 5, -300}},
      // A piece that is not wholly a number leaves its field 0; the next piece still counts.
      {"D:202401311a", {2024, 1, 31, 0, 0, 0, 0}},
      {"D:20xx0521", {0, 5, 21, 0, 0, 0, 0}},
      {"D:2024 1311205", {2024, 0, 31, 12, 5, 0, 0}},
      {"D:2024013112'509", {2024, 1, 31, 12, 0, 9, 0}},
      {"D:20240131-1+2", {2024, 1, 31, -1, 2, 0, 0}},
      {"D:20240131++0509", {2024, 1, 31, 0, 5, 9, 0}},
      {"D:20240131 10509", {2024, 1, 31, 0, 5, 9, 0}},
      // The zone: signed hours, or UTC when they are no number; minutes after an apostrophe.
      {"D:20130521143005Z", {2013, 5, 21, 14, 30, 5, 0}},
      {"D:20130521143005Z00'00'", {2013, 5, 21, 14, 30, 5, 0}},
      {"D:20130521143005-05", {2013, 5, 21, 14, 30, 5, -300}},
      {"D:20130521143005+05'30", {2013, 5, 21, 14, 30, 5, 330}},
      {"D:20130521143005-00'30'", {2013, 5, 21, 14, 30, 5, -30}},
      {"D:20130521143005+05'xx'", {2013, 5, 21, 14, 30, 5, 300}},
      {"D:20130521143005+05 30", {2013, 5, 21, 14, 30, 5, 300}},
      {"D:20130521143005+5'", {2013, 5, 21, 14, 30, 5, 0}},
      {"D:20130521143005 05", {2013, 5, 21, 14, 30, 5, 0}},
      {"D:20130521143005'05'", {2013, 5, 21, 14, 30, 5, 0}},
      // No field is range-checked.
      {"D:20249977886655+99'99'", {2024, 99, 77, 88, 66, 55, 99 * 60 + 99}},
  };
  for (const auto& c : cases) EXPECT_EQ(Common::ParsePdfDate(c.text), c.date) << c.text;
}

// The minutes appear just when they are not 0, and a zero offset is still shown, with a plus sign.
TEST(PdfDateTest, FormatDateTimeShowsOffsetHoursAndMinutesWhenThere) {
  EXPECT_EQ(Common::FormatDateTime({2013, 5, 21, 14, 30, 5, 120}), L"2013.05.21 14:30:05 +02");
  EXPECT_EQ(Common::FormatDateTime({2013, 5, 21, 14, 30, 5, -300}), L"2013.05.21 14:30:05 -05");
  EXPECT_EQ(Common::FormatDateTime({2013, 5, 21, 14, 30, 5, 330}), L"2013.05.21 14:30:05 +05:30");
  EXPECT_EQ(Common::FormatDateTime({2013, 5, 21, 14, 30, 5, 0}), L"2013.05.21 14:30:05 +00");
}

TEST(PdfDateTest, CurrentDateCarriesTheZonesOffsetInMinutes) {
  struct Case {
    const char* zone;  // POSIX zones count west of UTC as positive
    int offsetMinutes;
    const char* ending;
  };
  const Case cases[] = {
      {"IST-5:30", 330, "+05'30'"}, {"EST+5", -300, "-05'00'"}, {"ACST-9:30", 570, "+09'30'"}, {"UTC0", 0, "+00'00'"}};
  for (const auto& c : cases) {
    // The guard is a named variable so that it lives to the end of this pass; an unnamed temporary
    // would be gone before the date is read.
    KeloTest::ScopedEnv zone("TZ", c.zone);
    const PdfDate now = Common::GetCurrentPdfDate();
    EXPECT_EQ(now.utcOffsetMinutes, c.offsetMinutes) << c.zone;
    // The clock is live, so the fields can be checked just for plausible ranges; the offset and
    // the text's ending are fixed by the zone.
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
    const std::string text = Common::FormatPdfDate(now);
    EXPECT_TRUE(text.ends_with(c.ending)) << text;
    // A live date must survive the trip through text, which holds whole seconds and the offset.
    EXPECT_EQ(Common::ParsePdfDate(text), now);
  }
}

TEST(PdfDateTest, TimestampIsLocalDayMonthYear) {
  using namespace std::chrono;
  // The moment is 12:30:05 UTC. Two hours east gives 14:30:05 on the same day, and thirteen hours
  // east gives 01:30:05 on the next, so the day has to be taken after the shift to local time.
  const sys_seconds moment = sys_days{year{2013} / 5 / 21} + hours{12} + minutes{30} + seconds{5};
  {
    KeloTest::ScopedEnv zone("TZ", "CET-2");
    EXPECT_EQ(Common::FormatTimestamp(moment), L"21.05.2013 14:30:05");
  }
  {
    // Just after local midnight, with UTC still on the day before.
    KeloTest::ScopedEnv zone("TZ", "XST-13");
    EXPECT_EQ(Common::FormatTimestamp(moment), L"22.05.2013 01:30:05");
  }
}

}  // namespace
}  // namespace pdf_date_test
