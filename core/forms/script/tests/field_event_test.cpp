// The field event protocol: what each event carries into the script and what is read back.

#include <gtest/gtest.h>

#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/scratch_folder.h"

namespace JavaScript {
namespace field_event_test {
namespace {

// All rows act on the same txt field, so their order matters: it holds "hello" until the accepted
// calculate row stores "5", and the rows after that expect "5". Moving or inserting a row can
// change what later rows should see.
TEST(FieldEventTest, WhatScriptsAnswerIsReadBackByKind) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  const auto field = FormTest::FormOf(*host->document).FindField(L"txt");
  ASSERT_TRUE(field);
  // Only the kind and the typed text are set here. The value column still expects the field's
  // current text, so event.value is filled from the field when the event is raised.
  const auto keystroke = [](std::wstring change) {
    FieldEvent event;
    event.kind = FieldEventKind::kKeystroke;
    event.change = std::move(change);
    return event;
  };
  FieldEvent format;
  format.kind = FieldEventKind::kFormat;
  FieldEvent calculate;
  calculate.kind = FieldEventKind::kCalculate;
  // The value and stored columns differ on purpose. A format script's "[hello]" is returned for
  // display while the field keeps "hello", and a calculate script that sets 9 and then rc to false
  // returns "9" but stores nothing. Setting rc to undefined counts as false, whereas a throw
  // leaves rc true and keeps changes made before it.
  const struct {
    const char* what;
    FieldEvent event;
    const wchar_t* script;
    bool rc;
    const wchar_t* change;
    const wchar_t* value;
    const wchar_t* stored;
  } cases[] = {
      {"keystroke rejected", keystroke(L"a"), L"event.rc = false", false, L"a", L"hello", L"hello"},
      {"keystroke upper-cased", keystroke(L"abc"), L"event.change = event.change.toUpperCase()", true, L"ABC", L"hello",
       L"hello"},
      {"format shows, stores nothing", format, L"event.value = '[' + event.value + ']'", true, L"", L"[hello]",
       L"hello"},
      {"calculate rejected", calculate, L"event.value = 9; event.rc = false", false, L"", L"9", L"hello"},
      {"calculate stores a number as text", calculate, L"event.value = 5", true, L"", L"5", L"5"},
      {"rc undefined rejects", keystroke(L"x"), L"event.rc = undefined", false, L"x", L"5", L"5"},
      {"a throw is read back as it stood", keystroke(L"q"), L"event.change = 'Q'; throw 1", true, L"Q", L"5", L"5"},
      {"read-only members keep their values", keystroke(L"k"),
       L"event.name = 'x'; event.type = 'y'; event.commitKey = 3;"
       L"event.change = [event.type, event.name, event.commitKey, event.target.name, event.targetName].join()",
       true, L"Field,Keystroke,1,txt,txt", L"5", L"5"},
  };
  for (const auto& c : cases) {
    const FieldEventAnswer answer = context.RaiseFieldEvent(field, c.event, c.script);
    EXPECT_EQ(answer.rc, c.rc) << c.what;
    EXPECT_EQ(answer.change, c.change) << c.what;
    EXPECT_EQ(answer.value, c.value) << c.what;
    // Checked on the field itself after each row, since the answer alone cannot show whether the
    // value was written.
    EXPECT_EQ(field->GetValue(), c.stored) << c.what;
  }
  // The last event stays published for the scripts that run outside events.
  EXPECT_EQ(context.RunScript(L"event.name + ':' + event.rc").text, L"Keystroke:true");
}

TEST(FieldEventTest, AStoppedScriptAnswersAsOneThatThrew) {
  // The short budget ends each endless loop after about 200 ms, which keeps the test quick.
  ScriptTest::EngineScope engine({std::chrono::milliseconds(200)});
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  const auto field = FormTest::FormOf(*host->document).FindField(L"txt");
  FieldEvent calculate;
  calculate.kind = FieldEventKind::kCalculate;
  // The first script loops in its own body after setting a value. The second loops only when its
  // object is converted to text, so that conversion must fall under the time budget too.
  const char* scripts[] = {"event.value = 7; while (true) {}", "event.value = { toString() { while (true) {} } }"};
  for (const char* script : scripts) {
    const FieldEventAnswer answer =
        context.RaiseFieldEvent(field, calculate, std::wstring(script, script + std::strlen(script)));
    EXPECT_EQ(answer.outcome, RunOutcome::kStopped) << script;
    // A stop must not carry over: the same context has to run an ordinary script straight
    // afterwards.
    EXPECT_EQ(context.RunScript(L"2 + 2").text, L"4") << script;
  }
  // Nothing of the stops is left for the next document.
  DocumentScriptContext next(*host);
  EXPECT_EQ(next.RunScript(L"3 + 3").text, L"6");
}

}  // namespace
}  // namespace field_event_test
}  // namespace JavaScript
