// The app object through a fake of the program: the message box's buttons and answers, sounds,
// the texts of getString, the commands execMenuItem may run, and one document's app and util
// left alone by another's scripts.

#include <gtest/gtest.h>

#include <vector>

#include "core/forms/script/document_script_context.h"
#include "core/forms/script/script_app_host.h"
#include "core/forms/script/tests/script_test_support.h"

namespace JavaScript {
namespace app_object_test {
namespace {

using ScriptTest::FakeAppHost;
// Short names keep the table rows below readable; the values stay those of ScriptAppHost.
constexpr int kOk = ScriptAppHost::kOk, kCancel = ScriptAppHost::kCancel, kYes = ScriptAppHost::kYes,
              kNo = ScriptAppHost::kNo;

// Each row runs one alert with a prepared answer, then checks both directions: what the program
// was asked to show, and what the script got back.
TEST(AppObjectTest, AlertShowsTheButtonsOfItsTypeAndAnswersThePressedOne) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  FakeAppHost app;
  DocumentScriptContext context(host);
  // The third argument picks the buttons: 0 gives OK, 1 OK and Cancel, 2 Yes and No, 3 all but OK,
  // and the unknown 7 falls back to OK. Scripts see OK as 1, Cancel as 2, No as 3 and Yes as 4. A
  // title passed as undefined counts as left out, and the default title ends in a space. In the
  // last row the program answers 8, which is none of the buttons, and the script gets undefined.
  const struct {
    const wchar_t* script;
    int pressed;
    std::vector<int> buttons;
    const wchar_t* title;
    const wchar_t* answer;
  } cases[] = {
      {L"app.alert('m')", kOk, {kOk}, L"JavaScript ", L"1"},
      {L"app.alert('m', 0, 0)", kOk, {kOk}, L"JavaScript ", L"1"},
      {L"app.alert('m', 0, 1)", kCancel, {kOk, kCancel}, L"JavaScript ", L"2"},
      {L"app.alert('m', 0, 2)", kYes, {kYes, kNo}, L"JavaScript ", L"4"},
      {L"app.alert('m', 0, 2)", kNo, {kYes, kNo}, L"JavaScript ", L"3"},
      {L"app.alert('m', 0, 3)", kCancel, {kYes, kNo, kCancel}, L"JavaScript ", L"2"},
      {L"app.alert('m', 0, 7)", kOk, {kOk}, L"JavaScript ", L"1"},
      {L"app.alert('m', 0, 0, 'Mine')", kOk, {kOk}, L"Mine", L"1"},
      {L"app.alert('m', 0, 0, undefined)", kOk, {kOk}, L"JavaScript ", L"1"},
      {L"app.alert('m', 0, 1)", 8, {kOk, kCancel}, L"JavaScript ", L"undefined"},
  };
  for (const auto& c : cases) {
    // The rows share one fake and one context, so the record is emptied first; otherwise the size
    // check would count earlier boxes.
    app.shown.clear();
    app.answers = {c.pressed};
    EXPECT_EQ(context.RunScript(c.script).text, c.answer) << c.script;
    // An assertion rather than an expectation, because the checks after it index shown[0].
    ASSERT_EQ(app.shown.size(), 1u) << c.script;
    EXPECT_EQ(app.shown[0].buttons, c.buttons) << c.script;
    EXPECT_EQ(app.shown[0].title, c.title) << c.script;
    EXPECT_EQ(app.shown[0].message, L"m") << c.script;
  }
}

TEST(AppObjectTest, BeepPlaysTheSoundOfItsType) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  FakeAppHost app;
  DocumentScriptContext context(host);
  // Leaving the argument out plays the default sound, which no number in the table selects. The
  // numbers 0 to 3 each have their own sound, while 4 and -1 lie just outside the range and play
  // nothing.
  const struct {
    const wchar_t* script;
    std::vector<BeepKind> played;
  } cases[] = {
      {L"app.beep()", {BeepKind::kDefault}},
      {L"app.beep(0)", {BeepKind::kError}},
      {L"app.beep(1)", {BeepKind::kWarning}},
      {L"app.beep(2)", {BeepKind::kQuestion}},
      {L"app.beep(3)", {BeepKind::kInformation}},
      {L"app.beep(4)", {}},
      {L"app.beep(-1)", {}},
  };
  for (const auto& c : cases) {
    app.beeps.clear();
    // The answer is undefined for the out-of-range types too, so a wrong number is ignored and
    // raises no error in the script.
    EXPECT_EQ(context.RunScript(c.script).text, L"undefined") << c.script;
    EXPECT_EQ(app.beeps, c.played) << c.script;
  }
}

TEST(AppObjectTest, GetStringAnswersTheInterfaceTexts) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  FakeAppHost app;
  DocumentScriptContext context(host);
  // The two invalid-date names must give the same text, and the length check keeps two empty
  // answers from passing as equal. A single argument or an unknown name gives an empty string, not
  // an error. The month text is compared by its beginning only: indexOf answers 0 when the text
  // starts with the words given.
  ScriptTest::ExpectAll(
      context,
      {
          {L"app.getString('EScript', 'IDS_INVALID_DATE2') === app.getString('EScript', 'IDS_INVALID_DATE')", L"true"},
          {L"app.getString('EScript', 'IDS_INVALID_DATE2').length > 0", L"true"},
          {L"app.getString('EScript', 'IDS_STARTUP_CONSOLE_MSG')", L"Startup console msg"},
          {L"app.getString('EScript', 'IDS_AM')", L"AM"},
          {L"app.getString('IDS_AM')", L""},
          {L"app.getString('EScript', 'IDS_NOT_THERE')", L""},
          {L"app.getString('EScript', 'IDS_MONTH_INFO').indexOf('January 1 February 2')", L"0"},
          // The form-support script reads them as values: nothing in a text can break it.
          {L"IDS_GT_AND_LT === app.getString('EScript', 'IDS_GT_AND_LT')", L"true"},
      });
}

// Guards the list of commands that a document's script may trigger. A name that is not on it must
// leave the program's command record empty.
TEST(AppObjectTest, ExecMenuItemRunsOnlyViewAndNavigationCommands) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  FakeAppHost app;
  DocumentScriptContext context(host);
  // Nine names run a command, each exactly one. Matching is exact: 'nextpage' differs in case and
  // 'NextPage ' by a trailing space, and neither runs. The remaining names, among them closing,
  // saving, printing and page editing, must run nothing.
  const struct {
    const wchar_t* name;
    std::vector<int> run;
  } cases[] = {
      {L"NextPage", {2312}},    {L"PrevPage", {2313}},
      {L"FirstPage", {1935}},   {L"LastPage", {1936}},
      {L"FitPage", {2326}},     {L"ZoomViewIn", {2324}},
      {L"TwoPages", {2318}},    {L"FullScreen", {2323}},
      {L"FindSearch", {57636}}, {L"nextpage", {}},
      {L"NextPage ", {}},       {L"ShowHideBookmarks", {}},
      {L"PageSetup", {}},       {L"Quit", {}},
      {L"Close", {}},           {L"SaveAs", {}},
      {L"Print", {}},           {L"DeletePages", {}},
      {L"InsertPages", {}},     {L"RotatePages", {}},
      {L"ExtractPages", {}},    {L"AcroSendMail:SendMail", {}},
      {L"Web2PDF:OpenURL", {}}, {L"Kelo:Open", {}},
      {L"Kelo:ConvertAny", {}}, {L"Scan", {}},
      {L"Properties", {}},
  };
  for (const auto& c : cases) {
    app.commands.clear();
    // The name is pasted between single quotes unescaped, so a name added to the table must hold
    // no quote or backslash.
    context.RunScript(std::wstring(L"app.execMenuItem('") + c.name + L"')");
    EXPECT_EQ(app.commands, c.run) << c.name;
  }
  app.commands.clear();
  // The doubled backslash leaves the escape for the script engine to decode, so the name that
  // arrives holds a character outside ASCII.
  context.RunScript(L"app.execMenuItem(); app.setShowKeloWelcomer(true); app.execMenuItem('Next\\u00e9Page')");
  EXPECT_TRUE(app.commands.empty());
}

// No FakeAppHost is created here, unlike in the other tests, so these answers must come without an
// app host.
TEST(AppObjectTest, ViewerValuesAreFixedAndStubsAnswerUndefined) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost host;
  DocumentScriptContext context(host);
  // Assigning to a fixed value neither throws nor sticks: after both assignments the script still
  // joins 'Exchange-Pro' and 12. The assignment to fullscreen is dropped too, so it still reads
  // undefined.
  ScriptTest::ExpectAll(
      context,
      {
          {L"[app.viewerType, app.viewerVariation, app.viewerVersion].join()", L"Exchange-Pro,Full,12"},
          {L"app.viewerType = 'x'; app.viewerVersion = 1; app.viewerType + app.viewerVersion", L"Exchange-Pro12"},
          {L"app.fullscreen = true; typeof app.fullscreen", L"undefined"},
          {L"typeof app.launchURL('https://example.com')", L"undefined"},
          // Without a program around, alert shows nothing and answers undefined.
          {L"typeof app.alert('m')", L"undefined"},
      });
}

// Both contexts exist before the first one's script runs, so the test covers changes leaking into
// a document that is already open.
TEST(AppObjectTest, OneDocumentsChangesToAppAndUtilStayInIt) {
  ScriptTest::EngineScope engine;
  ScriptTest::FakeHost firstHost;
  ScriptTest::FakeHost secondHost;
  FakeAppHost app;
  DocumentScriptContext first(firstHost);
  DocumentScriptContext second(secondHost);
  // Changes an own method, a method on app's prototype, a util function and a global, and adds a
  // property. The answer 'mine' shows that the replacement took hold here; without that, the
  // checks on the second document would prove little.
  EXPECT_EQ(first
                .RunScript(L"app.alert = function () { return 'mine'; }; util.printf = null; app.extra = 1;"
                           L"Object.getPrototypeOf(app).beep = null; AFNumber_Format = null; app.alert()")
                .text,
            L"mine");
  // The second document must still have the original functions, and must not see the added
  // property.
  ScriptTest::ExpectAll(second, {
                                    {L"app.alert('m')", L"1"},
                                    {L"util.printf('%d', 3)", L"3"},
                                    {L"[typeof app.extra, typeof app.beep, typeof AFNumber_Format].join()",
                                     L"undefined,function,function"},
                                });
}

}  // namespace
}  // namespace app_object_test
}  // namespace JavaScript
