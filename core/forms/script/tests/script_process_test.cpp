// The script process: scripts run in kelo-script-host, their calls to the program come back and are
// answered here, and a script that ends the engine stops only itself: the program goes on, the
// stop is reported with the document's name, and the next script runs in a new context.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>

#include "core/forms/script/process_document_scripts.h"
#include "core/forms/script/script_process.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/scoped_env.h"

namespace script_process_test {
namespace {

using JavaScript::RunOutcome;
using JavaScript::ScriptProcess;
using JavaScript::ScriptResult;

constexpr char kAbortMark[] = "endTheScriptEngineForThisTest";
constexpr char kHangMark[] = "stopAnsweringForThisTest";

// A document of five pages with a title, as the program's host answers for it.
class FivePages : public ScriptTest::FakeHost {
 public:
  std::wstring title = L"Старое";
  int GetPageCount() override { return 5; }
  std::optional<std::wstring> GetInfoText(InfoEntry entry) override {
    if (entry == InfoEntry::kTitle) return title;
    return std::nullopt;
  }
  void SetInfoText(InfoEntry entry, const std::wstring& text) override {
    if (entry == InfoEntry::kTitle) title = text;
  }
  std::optional<std::wstring> GetDocumentFileName() override { return L"Café.pdf"; }
};

TEST(ScriptProcessTest, CallsToTheProgramAreAnsweredByTheDocumentsHostAndTheAppHost) {
  ScriptProcess process;
  ScriptTest::FakeAppHost app;
  process.SetAppHost(&app);
  FivePages host;
  host.page = 2;
  host.zoom = 125;
  host.chosenFile = "/tmp/Документы/Café.pdf";
  app.answers = {JavaScript::ScriptAppHost::kYes};
  JavaScript::ProcessDocumentScripts scripts(host, L"Café.pdf", process);
  const ScriptResult result = scripts.RunScript(
      L"var answer = app.alert('Café ☕', 1, 2, 'Документы'); this.pageNum = pageNum + 1; this.zoom = zoom * 2;"
      L"this.print(); this.mailDoc(false, 'a@example.org', 'b@example.org', '', 'Über'); this.closeDoc();"
      L"this.title = title + ' → 𝄞'; [answer, numPages, typeof author, documentFileName].join()");
  EXPECT_EQ(result.outcome, RunOutcome::kCompleted) << Common::WideToUtf8(result.error.message);
  EXPECT_EQ(result.text, L"4,5,undefined,Café.pdf");
  EXPECT_EQ(host.title, L"Старое → 𝄞");
  ASSERT_EQ(app.shown.size(), 1u);
  EXPECT_EQ(app.shown[0].title, L"Документы");
  EXPECT_EQ(app.shown[0].message, L"Café ☕");
  EXPECT_EQ(host.page, 3);
  EXPECT_EQ(host.zoom, 250.0f);
  EXPECT_EQ(host.prints, 1);
  ASSERT_EQ(host.mails.size(), 1u);
  EXPECT_EQ(host.mails[0].subject, L"Über");
  EXPECT_EQ(host.closes, 1);
  // Globals stay for the document's next script; another document's context does not see them.
  EXPECT_EQ(scripts.RunScript(L"typeof answer").text, L"number");
  ScriptTest::FakeHost otherHost;
  JavaScript::ProcessDocumentScripts other(otherHost, L"other.pdf", process);
  EXPECT_EQ(other.RunScript(L"typeof answer").text, L"undefined");
  EXPECT_EQ(process.Deaths(), 0);
}

// The hostile scripts of the in-process table end as errors or stops there too, each within the
// watch bound, and leave the context running the next script.
TEST(ScriptProcessTest, HostileScriptsEndAsErrorsOrStopsAndTheContextRunsTheNextScript) {
  KeloTest::ScopedEnv hang(JavaScript::kScriptHostHangVariable, kHangMark);
  ScriptProcess process;
  ScriptTest::FakeHost host;
  JavaScript::ProcessDocumentScripts scripts(host, L"hostile.pdf", process);
  const struct {
    const wchar_t* script;
    RunOutcome outcome;
  } cases[] = {
      {L"[...new Intl.Segmenter().segment('a '.repeat(2 ** 16))].length", RunOutcome::kThrew},
      {L"Array.from(new Intl.Segmenter().segment('a '.repeat(2 ** 16))).length", RunOutcome::kThrew},
      {L"Array.from({ length: 1e8 }).length", RunOutcome::kStopped},
      {L"'x'.repeat(2 ** 28).replaceAll('x', 'y').length", RunOutcome::kStopped},
      {L"for (;;) {}", RunOutcome::kStopped},
      {L"Array.from({ length: 1e8 }, (v, i) => i).length", RunOutcome::kStopped},
      {L"util.printd('yyyy'.repeat(1 << 20), new Date(2027, 0, 2)).length === 4194304 && undefined.x",
       RunOutcome::kThrew},
  };
  ASSERT_EQ(scripts.RunScript(L"var kept = 'kept'; kept").text, L"kept");
  for (const auto& c : cases) {
    EXPECT_EQ(scripts.RunScript(c.script).outcome, c.outcome) << Common::WideToUtf8(c.script);
    EXPECT_EQ(scripts.RunScript(L"kept + [1, 2].map(n => n * 2).join()").text, L"kept2,4")
        << "after " << Common::WideToUtf8(c.script);
  }
  EXPECT_EQ(process.Deaths(), 0);

  // A process that stops answering (a built-in that takes no interrupt) is killed past the watch
  // bound: the script is stopped, the document's next script runs in a new context.
  process.SetTimeBudget(std::chrono::milliseconds(300));
  process.Stop();
  ASSERT_EQ(scripts.RunScript(L"var kept = 'again'; kept").text, L"again");
  const pid_t silent = process.ProcessId();
  EXPECT_EQ(scripts.RunScript(std::wstring(L"'") + L"stopAnsweringForThisTest'").outcome, RunOutcome::kStopped);
  EXPECT_EQ(process.Deaths(), 1);
  EXPECT_NE(process.LastReport().find("\"hostile.pdf\" was stopped: it ran past its time budget"), std::string::npos)
      << process.LastReport();
  EXPECT_EQ(kill(silent, 0), -1) << "the silent process was killed and collected";
  EXPECT_EQ(scripts.RunScript(L"typeof kept").text, L"undefined");
}

TEST(ScriptProcessTest, AScriptThatEndsTheEngineStopsOnlyItselfAndTheNextScriptRunsInANewContext) {
  KeloTest::ScopedEnv abort(JavaScript::kScriptHostAbortVariable, kAbortMark);
  ScriptProcess process;
  ScriptTest::FakeHost host;
  ScriptTest::FakeHost otherHost;
  JavaScript::ProcessDocumentScripts scripts(host, L"Документы.pdf", process);
  JavaScript::ProcessDocumentScripts other(otherHost, L"other.pdf", process);
  ASSERT_EQ(scripts.RunScript(L"var kept = 1; typeof kept").text, L"number");
  ASSERT_EQ(other.RunScript(L"var mine = 2; mine").text, L"2");
  const pid_t first = process.ProcessId();
  ASSERT_GT(first, 0);

  // In a chain, the scripts after the one that ended the engine answer as stopped without running.
  scripts.BeginChain();
  EXPECT_EQ(scripts.RunScript(std::wstring(L"var x = '") + L"endTheScriptEngineForThisTest';").outcome,
            RunOutcome::kStopped);
  EXPECT_EQ(scripts.RunScript(L"this.print()").outcome, RunOutcome::kStopped);
  scripts.EndChain();
  EXPECT_EQ(host.prints, 0);
  EXPECT_EQ(process.Deaths(), 1);
  EXPECT_EQ(process.ProcessId(), 0);
  EXPECT_EQ(kill(first, 0), -1) << "the ended process was collected";
  EXPECT_NE(process.LastReport().find("\"Документы.pdf\" was stopped"), std::string::npos) << process.LastReport();
  EXPECT_NE(process.LastReport().find("signal " + std::to_string(SIGILL)), std::string::npos) << process.LastReport();

  // The next scripts start a new process, each document in a new context.
  const ScriptResult again = scripts.RunScript(L"typeof kept + ',' + (6 * 7)");
  EXPECT_EQ(again.outcome, RunOutcome::kCompleted);
  EXPECT_EQ(again.text, L"undefined,42");
  EXPECT_EQ(other.RunScript(L"typeof mine").text, L"undefined");
  EXPECT_GT(process.ProcessId(), 0);
  EXPECT_NE(process.ProcessId(), first);
  EXPECT_EQ(process.Deaths(), 1);
}

// A process that ended between scripts (killed from outside) is started again for the next one,
// which runs: nothing was running to report.
TEST(ScriptProcessTest, AProcessEndedBetweenScriptsIsStartedAgainForTheNext) {
  ScriptProcess process;
  ScriptTest::FakeHost host;
  JavaScript::ProcessDocumentScripts scripts(host, L"a.pdf", process);
  ASSERT_EQ(scripts.RunScript(L"1 + 1").text, L"2");
  const pid_t first = process.ProcessId();
  ASSERT_EQ(kill(first, SIGKILL), 0);
  // Collected here, as a program's own child handler might.
  ASSERT_EQ(waitpid(first, nullptr, 0), first);
  EXPECT_EQ(scripts.RunScript(L"2 + 2").text, L"4");
  EXPECT_NE(process.ProcessId(), first);
}

}  // namespace
}  // namespace script_process_test
