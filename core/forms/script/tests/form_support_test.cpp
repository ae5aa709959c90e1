// The form-support script as field actions call it: what the format, keystroke, validate and
// calculate functions make of a field's value, and the messages they show.

#include <gtest/gtest.h>

#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/scratch_folder.h"

namespace JavaScript {
namespace form_support_test {
namespace {

// Raises one field event at a time on the text field "txt", with a form-support call as the action
// script, and compares the answer: verdict, value, inserted change, and the messages and beeps
// that FakeAppHost records. SetUp opens a new form for each test, and Raise stores a value in the
// field before running the script on it. The tests cover formatting, keystrokes at commit,
// keystrokes while typing, ranges with calculations, and date parsing. Recorded messages pile up
// within a test unless it clears them, so the expected counts depend on the order of the calls.
class FormSupportTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use context_ and
  // field_ without checking them.
  void SetUp() override {
    host_ = ScriptTest::FormHost(folder_ / "form.pdf");
    ASSERT_TRUE(host_->document);
    context_ = std::make_unique<DocumentScriptContext>(*host_);
    field_ = FormTest::FormOf(*host_->document).FindField(L"txt");
    ASSERT_TRUE(field_);
  }

  // Stores the value in the field, then raises the event on it. With willCommit set, a keystroke
  // event stands for the whole entry being committed rather than for a piece of typing.
  FieldEventAnswer Raise(FieldEventKind kind, const std::wstring& value, const std::wstring& script,
                         bool willCommit = false) {
    field_->SetValue(value, nullptr);
    FieldEvent event;
    event.kind = kind;
    event.willCommit = willCommit;
    // Validation is given the proposed value in the event itself; for the other kinds the script
    // works from the value just stored in the field.
    if (kind == FieldEventKind::kValidate) event.value = value;
    return context_->RaiseFieldEvent(field_, event, script);
  }

  // Members are destroyed in reverse order: the field and the context go before the host, and the
  // engine goes last. Keep that order when adding members.
  ScriptTest::EngineScope engine_;
  ScriptTest::FakeAppHost app_;
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<ScriptTest::FakeHost> host_;
  std::unique_ptr<DocumentScriptContext> context_;
  std::shared_ptr<Core::FormField> field_;
};

TEST_F(FormSupportTest, FormatActionsShowTheValueAsTheFieldAsks) {
  // The second argument of AFNumber_Format picks the separators, so 1234.5 becomes 1,234.50,
  // 1234.50, 1.234,50 or 1234,50 for 0 to 3. It also governs reading: "12,5" is a number under
  // style 2. The third picks how negatives look: with 2, -3 becomes (3.00), and with 1 the minus
  // sign is dropped. The last puts the currency in front or behind. A day that does not exist,
  // 2/30/2021, gives empty text instead of rolling over into March.
  const struct {
    const wchar_t* value;
    const wchar_t* script;
    const wchar_t* shown;
  } cases[] = {
      {L"1234.5", L"AFNumber_Format(2, 0, 0, 0, '', true)", L"1,234.50"},
      {L"1234.5", L"AFNumber_Format(2, 1, 0, 0, '', true)", L"1234.50"},
      {L"1234.5", L"AFNumber_Format(2, 2, 0, 0, '', true)", L"1.234,50"},
      {L"1234.5", L"AFNumber_Format(2, 3, 0, 0, '', true)", L"1234,50"},
      {L"-3", L"AFNumber_Format(2, 0, 2, 0, '', true)", L"(3.00)"},
      {L"-3", L"AFNumber_Format(2, 0, 0, 0, '', false)", L"-3.00"},
      {L"-3", L"AFNumber_Format(2, 0, 0, 0, '$', true)", L"-$3.00"},
      {L"-3", L"AFNumber_Format(1, 0, 1, 0, ' EUR', false)", L"3.0 EUR"},
      {L"12,5", L"AFNumber_Format(1, 2, 0, 0, '', true)", L"12,5"},
      {L"abc", L"AFNumber_Format(2, 0, 0, 0, '', true)", L""},
      {L"0.256", L"AFPercent_Format(1, 0)", L"25.6%"},
      {L"3/4/2021", L"AFDate_FormatEx('mm/dd/yyyy')", L"03/04/2021"},
      {L"3/4/21", L"AFDate_FormatEx('mm/dd/yyyy')", L""},
      {L"4 March 2021", L"AFDate_FormatEx('dd-mmm-yyyy')", L"04-Mar-2021"},
      {L"2/30/2021", L"AFDate_FormatEx('m/d/yyyy')", L""},
      {L"20210304", L"AFDate_FormatEx('yyyymmdd')", L"20210304"},
      {L"3/4/21 1:05 pm", L"AFDate_Format(12)", L"3/4/21 1:05 pm"},
      {L"3/4/2021", L"AFDate_Format(11)", L"March 4, 2021"},
      {L"13:05", L"AFTime_Format(1)", L"1:05 pm"},
      {L"1:05:09 PM", L"AFTime_Format(2)", L"13:05:09"},
      {L"25:00", L"AFTime_Format(0)", L""},
      {L"12345", L"AFSpecial_Format(0)", L"12345"},
      {L"123456789", L"AFSpecial_Format(1)", L"12345-6789"},
      {L"5551234567", L"AFSpecial_Format(2)", L"(555) 123-4567"},
      {L"5551234", L"AFSpecial_Format(2)", L"555-1234"},
      {L"123456789", L"AFSpecial_Format(3)", L"123-45-6789"},
      {L"", L"AFSpecial_Format(2)", L""},
  };
  for (const auto& c : cases) {
    const FieldEventAnswer answer = Raise(FieldEventKind::kFormat, c.value, c.script);
    // Text that cannot be parsed still counts as a completed run; the empty value is the sign of
    // failure.
    EXPECT_EQ(answer.outcome, RunOutcome::kCompleted) << c.script << " " << c.value;
    EXPECT_EQ(answer.value, c.shown) << c.script << " " << c.value;
  }
  // Unparsable dates and times empty the field's shown value with a message.
  EXPECT_EQ(app_.shown.size(), 3u);
  // The three messages come from 3/4/21, 2/30/2021 and 25:00, in table order, so the first one
  // names the format of the 3/4/21 row. The number format of "abc" empties the value without a
  // message.
  EXPECT_EQ(app_.shown[0].message, L"Invalid date. Field should match format [mm/dd/yyyy]");
}

TEST_F(FormSupportTest, KeystrokesAtCommitAcceptOnlyTheFieldsKindOfText) {
  // `stored` is the value the event leaves behind. A decimal comma is turned into a point on
  // acceptance, 12,5 to 12.5, while a refused text comes back as it was, so rc alone tells the two
  // apart. In the mask 'AA-99' A stands for a letter and 9 for a digit; AB-1 is refused because it
  // is one digit short.
  const struct {
    const wchar_t* value;
    const wchar_t* script;
    bool rc;
    const wchar_t* stored;
  } cases[] = {
      {L"12.5", L"AFNumber_Keystroke(2, 0, 0, 0, '', true)", true, L"12.5"},
      {L"12,5", L"AFNumber_Keystroke(2, 2, 0, 0, '', true)", true, L"12.5"},
      {L"12a", L"AFNumber_Keystroke(2, 0, 0, 0, '', true)", false, L"12a"},
      {L"3/4/2021", L"AFDate_KeystrokeEx('mm/dd/yyyy')", true, L"3/4/2021"},
      {L"3/4/21", L"AFDate_KeystrokeEx('mm/dd/yyyy')", false, L"3/4/21"},
      {L"12345-6789", L"AFSpecial_Keystroke(1)", true, L"12345-6789"},
      {L"(555) 123-4567", L"AFSpecial_Keystroke(2)", true, L"(555) 123-4567"},
      {L"555-12", L"AFSpecial_Keystroke(2)", false, L"555-12"},
      {L"123-45-6789", L"AFSpecial_Keystroke(3)", true, L"123-45-6789"},
      {L"AB-12", L"AFSpecial_KeystrokeEx('AA-99')", true, L"AB-12"},
      {L"AB-1", L"AFSpecial_KeystrokeEx('AA-99')", false, L"AB-1"},
      {L"13:05", L"AFTime_Keystroke(0)", true, L"13:05"},
      {L"noon", L"AFTime_Keystroke(0)", false, L"noon"},
  };
  for (const auto& c : cases) {
    // Cleared per row, so that the count below belongs to this row alone.
    app_.shown.clear();
    const FieldEventAnswer answer = Raise(FieldEventKind::kKeystroke, c.value, c.script, true);
    EXPECT_EQ(answer.rc, c.rc) << c.script << " " << c.value;
    EXPECT_EQ(answer.value, c.stored) << c.script << " " << c.value;
    // Each refusal at commit shows exactly one message, and an accepted text shows none.
    EXPECT_EQ(app_.shown.size(), c.rc ? 0u : 1u) << c.script << " " << c.value;
  }
  app_.shown.clear();
  // Repeats a refused row to check its wording, which names both the field and the expected
  // format.
  EXPECT_FALSE(Raise(FieldEventKind::kKeystroke, L"3/4/21", L"AFDate_KeystrokeEx('mm/dd/yyyy')", true).rc);
  ASSERT_EQ(app_.shown.size(), 1u);
  EXPECT_EQ(app_.shown[0].message, L"Invalid date/time: field [ txt ] should match format mm/dd/yyyy");
}

TEST_F(FormSupportTest, KeystrokesWhileTypingBeepAtWhatCannotBecomeValid) {
  // `change` is the text being typed, and `inserted` is what the script makes of it. The mask adds
  // its own literals, so AB1 goes in as AB-1. A lone comma passes under separator style 2 because
  // a number can still grow from it, while six digits can no longer become a five-digit code.
  const struct {
    const wchar_t* change;
    const wchar_t* script;
    bool rc;
    const wchar_t* inserted;
  } cases[] = {
      {L"5", L"AFNumber_Keystroke(2, 0, 0, 0, '', true)", true, L"5"},
      {L"x", L"AFNumber_Keystroke(2, 0, 0, 0, '', true)", false, L"x"},
      {L",", L"AFNumber_Keystroke(2, 2, 0, 0, '', true)", true, L","},
      {L"123456", L"AFSpecial_Keystroke(0)", false, L"123456"},
      {L"AB1", L"AFSpecial_KeystrokeEx('AA-99')", true, L"AB-1"},
  };
  for (const auto& c : cases) {
    app_.beeps.clear();
    // Emptied for each row, so the typed text is judged by itself and not together with an earlier
    // row's.
    field_->SetValue(L"", nullptr);
    FieldEvent event;
    event.kind = FieldEventKind::kKeystroke;
    event.change = c.change;
    // An empty selection at position 0: the text is inserted at the start and replaces nothing.
    event.selection = std::make_pair(0, 0);
    const FieldEventAnswer answer = context_->RaiseFieldEvent(field_, event, c.script);
    EXPECT_EQ(answer.rc, c.rc) << c.script << " " << c.change;
    // A refused change is returned unaltered, so a caller has to look at rc before inserting it.
    EXPECT_EQ(answer.change, c.inserted) << c.script << " " << c.change;
    // While typing, a refusal is signalled by one beep.
    EXPECT_EQ(app_.beeps.size(), c.rc ? 0u : 1u) << c.script << " " << c.change;
  }
}

TEST_F(FormSupportTest, RangesAndCalculations) {
  // The arguments come in pairs, a switch and a limit, for the lower and then the upper bound.
  // Here both are on, and 11 is above 10.
  const FieldEventAnswer outside = Raise(FieldEventKind::kValidate, L"11", L"AFRange_Validate(true, 0, true, 10)");
  EXPECT_FALSE(outside.rc);
  ASSERT_EQ(app_.shown.size(), 1u);
  EXPECT_EQ(app_.shown[0].message, L"Invalid value: must be greater than or equal to 0 and less than or equal to 10.");
  // The limits belong to the range, so 10 passes.
  EXPECT_TRUE(Raise(FieldEventKind::kValidate, L"10", L"AFRange_Validate(true, 0, true, 10)").rc);
  // An empty value passes whatever the limits are, which lets a user clear the field.
  EXPECT_TRUE(Raise(FieldEventKind::kValidate, L"", L"AFRange_Validate(true, 0, true, 10)").rc);
  // With the upper switch off its limit of 0 plays no part, and the message mentions the lower
  // bound alone.
  EXPECT_FALSE(Raise(FieldEventKind::kValidate, L"-1", L"AFRange_Validate(true, 0, false, 0)").rc);
  EXPECT_EQ(app_.shown.back().message, L"Invalid value: must be greater than or equal to 0.");
  // silenceErrors suppresses the message but not the verdict, so the count stays at the two
  // messages from 11 and -1.
  EXPECT_FALSE(
      Raise(FieldEventKind::kValidate, L"11", L"event.silenceErrors = true; AFRange_Validate(false, 0, true, 10)").rc);
  EXPECT_EQ(app_.shown.size(), 2u);
  // Without a message text the verdict stands; nothing is shown.
  EXPECT_FALSE(Raise(FieldEventKind::kValidate, L"11", L"IDS_GT_AND_LT = ''; AFRange_Validate(true, 0, true, 10)").rc);
  // A value within the range is still accepted when the message text is missing.
  EXPECT_TRUE(Raise(FieldEventKind::kValidate, L"5", L"IDS_GT_AND_LT = ''; AFRange_Validate(true, 0, true, 10)").rc);
  EXPECT_EQ(app_.shown.size(), 2u);

  auto& form = FormTest::FormOf(*host_->document);
  form.FindField(L"a.b")->SetValue(L"2", nullptr);
  // The event is raised on the parent, and its result is read from the answer. The child a.b keeps
  // its 2 from row to row, as the later sums show.
  const auto parent = form.FindField(L"a");
  FieldEvent calculate;
  calculate.kind = FieldEventKind::kCalculate;
  // With a.b at 2, the rows change txt alone. An empty field counts as 0 in an average: (0 + 2) /
  // 2 = 1. Naming the parent 'a' brings in its child's value, 1 + 2 = 3. Names may come as an
  // array or as a comma-separated string, with or without spaces, and a name that has no field
  // does not spoil the result.
  const struct {
    const wchar_t* txt;
    const wchar_t* script;
    const wchar_t* result;
  } cases[] = {
      {L"1", L"AFSimple_Calculate('AVG', 'txt, a.b')", L"1.5"},
      {L"", L"AFSimple_Calculate('AVG', ['txt', 'a.b'])", L"1"},
      {L"1", L"AFSimple_Calculate('SUM', 'txt, a')", L"3"},
      {L"0.1", L"AFSimple_Calculate('SUM', 'txt,a.b')", L"2.1"},
      {L"3", L"AFSimple_Calculate('PRD', 'txt, a.b')", L"6"},
      {L"-4", L"AFSimple_Calculate('MIN', 'txt, a.b')", L"-4"},
      {L"-4", L"AFSimple_Calculate('MAX', 'txt, a.b, missing')", L"2"},
  };
  for (const auto& c : cases) {
    field_->SetValue(c.txt, nullptr);
    EXPECT_EQ(context_->RaiseFieldEvent(parent, calculate, c.script).value, c.result) << c.script;
  }
}

TEST_F(FormSupportTest, DateParsingRules) {
  // Two-digit years split at 50: 49 is 2049 and 50 is 1950. 'yyyy' wants exactly four digits, so
  // both 21 and 12021 give null. An empty date parses to a Date at noon rather than null. getMonth
  // counts from 0, which makes March 2. In dateFormat, lower-case m is the month and upper-case M
  // the minutes, and quoted text is copied as it stands. AFMakeNumber ignores surrounding spaces
  // and reads a comma as the decimal point.
  ScriptTest::ExpectAll(*context_, {
                                       {L"AFParseDateEx('3/4/49', 'm/d/yy').getFullYear()", L"2049"},
                                       {L"AFParseDateEx('3/4/50', 'm/d/yy').getFullYear()", L"1950"},
                                       {L"AFParseDateEx('3/4/21', 'mm/dd/yyyy')", L"null"},
                                       {L"AFParseDateEx('3/4/12021', 'mm/dd/yyyy')", L"null"},
                                       {L"AFParseDateEx('4.3.2021', 'dd.mm.yyyy').getMonth()", L"2"},
                                       {L"AFParseDateEx('2021-03-04', 'yyyy-mm-dd').getDate()", L"4"},
                                       {L"AFParseDateEx('', 'mm/dd/yyyy').getHours()", L"12"},
                                       {L"dateFormat(new Date(2021, 2, 4, 9, 7, 5), 'dddd d mmmm yyyy hh:MM:ss TT')",
                                        L"Thursday 4 March 2021 09:07:05 AM"},
                                       {L"dateFormat(new Date(2021, 2, 22), 'dS mmm \"of\" yy')", L"22nd Mar of 21"},
                                       {L"color.convert(color.red, 'G')[1].toFixed(2)", L"0.30"},
                                       {L"color.equal(color.black, ['RGB', 0, 0, 0])", L"true"},
                                       {L"AFMakeNumber('')", L"null"},
                                       {L"AFMakeNumber(' 1,5 ')", L"1.5"},
                                   });
}

}  // namespace
}  // namespace form_support_test
}  // namespace JavaScript
