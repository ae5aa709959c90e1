// The util formatters as scripts call them: printf's conversions, widths, precisions and
// separator styles, formats that must not reach a C format, printx's masks and printd.

#include <gtest/gtest.h>

#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"

namespace JavaScript {
namespace util_object_test {
namespace {

// Runs util.printf, util.printx and util.printd from script text and compares the answers as
// strings. Each test creates the engine, a host without a document and a context, in that order,
// so that they are destroyed in reverse and the context is gone before the engine is released.
// ExpectAll then runs the rows one after another in that single context. A row that fails is
// reported with its script and the later rows still run.
TEST(UtilObjectTest, PrintfConversions) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  DocumentScriptContext context(host);
  // A conversion without an argument loses its percent sign and keeps its letter, so '%d items'
  // gives "d items". A leading zero in the width pads with blanks, %s ignores its width, and %f
  // without a precision rounds to a whole number, 2.7 to 3. Negative numbers in %x appear as 32
  // bits, so -1 gives FFFFFFFF.
  ScriptTest::ExpectAll(context, {
                                     {L"util.printf('%d items', 5)", L"5 items"},
                                     {L"util.printf('%d items')", L"d items"},
                                     {L"util.printf('%5d', 42)", L"   42"},
                                     {L"util.printf('%05d', 42)", L"   42"},
                                     {L"util.printf('%,05d', 42)", L"   42"},
                                     {L"util.printf('%-5d|', 42)", L"42   |"},
                                     {L"util.printf('%.2f', 3.14159)", L"3.14"},
                                     {L"util.printf('%f', 2.7)", L"3"},
                                     {L"util.printf('%x', 255)", L"FF"},
                                     {L"util.printf('%x', -1)", L"FFFFFFFF"},
                                     {L"util.printf('%d', 'abc')", L"0"},
                                     {L"util.printf('%s is %d', 'a', 1)", L"a is 1"},
                                     {L"util.printf('%s %s', 'a')", L"a s"},
                                     {L"util.printf('100%%', 1)", L"100%"},
                                     {L"util.printf('100%%')", L"100"},
                                     {L"util.printf('%5s|', 'ab')", L"ab|"},
                                 });
}

// The digit after the comma picks the separators: 0 groups with commas and has a decimal point, 1
// has the point without grouping, 2 groups with points and has a decimal comma, 3 has the comma
// without grouping.
TEST(UtilObjectTest, PrintfSeparatorStyles) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  DocumentScriptContext context(host);
  // Grouping leaves the sign outside, as in -1,234,567.50, and adds nothing to three digits or to
  // infinity. It applies to %d as well as to %f.
  ScriptTest::ExpectAll(context, {
                                     {L"util.printf('%,0.2f', 1234.5)", L"1,234.50"},
                                     {L"util.printf('%,1.2f', 1234.5)", L"1234.50"},
                                     {L"util.printf('%,2.2f', 1234.5)", L"1.234,50"},
                                     {L"util.printf('%,3.2f', 1234.5)", L"1234,50"},
                                     {L"util.printf('%,0.2f', -1234567.5)", L"-1,234,567.50"},
                                     {L"util.printf('%,2.0f', 999)", L"999"},
                                     {L"util.printf('%,0d', 1234567)", L"1,234,567"},
                                     {L"util.printf('%,2d', -1234)", L"-1.234"},
                                     {L"util.printf('%,0.2f', 1/0)", L"inf"},
                                 });
}

// Widths and precisions are digits up to 100; anything else in their place is no width at all.
TEST(UtilObjectTest, PrintfFormatsNeverReachACFormat) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  DocumentScriptContext context(host);
  // The lengths show the cap of 100: a huge width gives 100 characters, and the left-aligned row
  // has 101 with its bar. A precision of 500 gives 1 digit, the point and 100 decimals, 102 in
  // all, while 1e308 has 309 digits before the point and so gives 410. In the last row the
  // arguments themselves look like conversions and come out unchanged, so inserted text is not
  // scanned again.
  ScriptTest::ExpectAll(context, {
                                     {L"util.printf('%n', 5)", L"n"},
                                     {L"util.printf('%*d', 5)", L"5"},
                                     {L"util.printf('%5$d', 7)", L"7"},
                                     {L"util.printf('%.*f', 1.5)", L"2"},
                                     {L"util.printf('%999999999999d', 1).length", L"100"},
                                     {L"util.printf('%-999d|', 1).length", L"101"},
                                     {L"util.printf('%.500f', 1).length", L"102"},
                                     {L"util.printf('%.500f', 1e308).length", L"410"},
                                     {L"util.printf('%s%s%s%s', '%d', '%n', '%s', '%%')", L"%d%n%s%%"},
                                 });
}

// Covers the mask language of printx, then the date patterns and the numbered styles of printd,
// and last the answers for values that are not dates.
TEST(UtilObjectTest, PrintxMasksAndPrintd) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  DocumentScriptContext context(host);
  // Backslashes pass through two literals, C++ and JavaScript, so four here are one in the mask.
  // In '>999 *' each 9 takes the next digit and skips letters, so 'a1b2c3xyz' gives 123, and the
  // star copies the remaining xyz. The signs >, < and = switch to upper case, lower case and
  // unchanged. Months in the Date constructor count from 0, so 11 is December; in a pattern m is
  // the month and M the minute, and hour 0 reads 0 with H and 12 with h.
  ScriptTest::ExpectAll(context,
                        {
                            {L"util.printx('(999) 999-9999', '5551234567')", L"(555) 123-4567"},
                            {L"util.printx('999-9999', '555 1234')", L"555-1234"},
                            {L"util.printx('9999999999', '555-1234')", L""},
                            {L"util.printx('99', '1a')", L"1a"},
                            {L"util.printx('>*', 'abc')", L"abc"},
                            {L"util.printx('>\\\\*', 'abc')", L"*"},
                            {L"util.printx('>X', 'abc')", L""},
                            {L"util.printx('9?', '12')", L""},
                            {L"util.printx('>ab<CD=Ef', '')", L"ABcdEf"},
                            {L"util.printx('>999 *', 'a1b2c3xyz')", L"123 xyz"},
                            {L"util.printx('ab\\\\', 'x')", L"ab"},
                            {L"util.printd('mm/dd/yyyy', new Date(2026, 11, 16, 0, 5, 36))", L"12/16/2026"},
                            {L"util.printd('yyyy-mm-dd', new Date(2021, 2, 4, 13, 5, 9))", L"2021-03-04"},
                            {L"util.printd('dddd, mmmm d, yyyy', new Date(2026, 11, 6))", L"Sunday, December 6, 2026"},
                            {L"util.printd('ddd mmm dd yy', new Date(2009, 0, 2))", L"Fri Jan 02 09"},
                            {L"util.printd('H:MM:ss h:M tt t', new Date(2026, 0, 1, 0, 5, 36))", L"0:05:36 12:5 am a"},
                            {L"util.printd('HH:MM hh tt', new Date(2026, 0, 1, 15, 45))", L"15:45 03 pm"},
                            {L"util.printd('\\\\mm \\\\\\\\ m/y', new Date(2026, 6, 1))", L"m7 \\ 7/y"},
                            {L"util.printd(0, new Date(2026, 11, 16, 0, 5, 36))", L"D:20261216000536"},
                            {L"util.printd(1, new Date(2026, 11, 16, 0, 5, 36))", L"2026.12.16 00:05:36"},
                            {L"util.printd(2, new Date(2026, 11, 16, 0, 5, 36))", L"2026/12/16 00:05:36"},
                            // Not a date, or an invalid one: the text as before.
                            {L"util.printd('mm/dd/yyyy')", L"undefined"},
                            {L"util.printd('yyyy', new Date(NaN))", L"Invalid Date"},
                            {L"[typeof util.scand, typeof util.scand('x', 'y')].join()", L"function,undefined"},
                        });
}

}  // namespace
}  // namespace util_object_test
}  // namespace JavaScript
