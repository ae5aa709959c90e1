// The script process: scripts run in kelo-script-host, their calls to the program come back and are
// answered here, and a script that ends the engine stops only itself: the program goes on, the
// stop is reported with the document's name, and the next script runs in a new context.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/process_document_scripts.h"
#include "core/forms/script/script_process.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/pdf_builder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace script_process_test {
namespace {

using JavaScript::RunOutcome;
using JavaScript::ScriptProcess;
using JavaScript::ScriptResult;

// Runs scripts and field events through ProcessDocumentScripts objects and compares what comes
// back with what a fake document host, a fake app host or a real PDF in memory then holds. Each
// test makes one ScriptProcess and passes it to the script object of each document, so contexts of
// several documents can live in one process and are lost together when it ends. Deaths(),
// ProcessId() and LastReport() are how the tests tell a script that was stopped inside a living
// process from a process that was lost. Marks placed in the environment let a test end or silence
// the process at a chosen script.
constexpr char kAbortMark[] = "endTheScriptEngineForThisTest";
// The scripts and the PDF objects below spell both marks out again, as wide literals or inside
// object text, so a changed constant needs the same change there or the script no longer triggers
// anything.
constexpr char kHangMark[] = "stopAnsweringForThisTest";

// A document of five pages with a title, as the program's host answers for it.
class FivePages : public ScriptTest::FakeHost {
 public:
  // Starts beyond ASCII, so both reading the title and writing it back cross the process boundary
  // with such text.
  std::wstring title = L"Старое";
  // The test loads no PDF into this host, so the count is fixed here; a script's numPages reads it
  // as 5.
  int GetPageCount() override { return 5; }
  // An entry other than the title answers nullopt, which the script sees as undefined: typeof
  // author gives "undefined" in the test below.
  std::optional<std::wstring> GetInfoText(InfoEntry entry) override {
    if (entry == InfoEntry::kTitle) return title;
    return std::nullopt;
  }
  // Writes to other entries are dropped without an error; the title is kept in the member so the
  // test can compare it after the run.
  void SetInfoText(InfoEntry entry, const std::wstring& text) override {
    if (entry == InfoEntry::kTitle) title = text;
  }
  std::optional<std::wstring> GetDocumentFileName() override { return L"Café.pdf"; }
};

// One script makes every request, and its last expression, the joined array, becomes the text of
// the result. What the script asked for is then read from the fakes, so both directions are
// checked: values that came back to the script and calls that reached the program.
TEST(ScriptProcessTest, CallsToTheProgramAreAnsweredByTheDocumentsHostAndTheAppHost) {
  ScriptProcess process;
  ScriptTest::FakeAppHost app;
  process.SetAppHost(&app);
  FivePages host;
  // The script adds 1 to this page and doubles the zoom of 125, so the host must end at page 3 and
  // zoom 250; a lost read or a lost write would each show there.
  host.page = 2;
  host.zoom = 125;
  host.chosenFile = "/tmp/Документы/Café.pdf";
  // The single queued answer is taken by app.alert and appears as the 4 at the start of the joined
  // text. An empty queue would answer kOk instead.
  app.answers = {JavaScript::ScriptAppHost::kYes};
  JavaScript::ProcessDocumentScripts scripts(host, L"Café.pdf", process);
  const ScriptResult result = scripts.RunScript(
      L"var answer = app.alert('Café ☕', 1, 2, 'Документы'); this.pageNum = pageNum + 1; this.zoom = zoom * 2;"
      L"this.print(); this.mailDoc(false, 'a@example.org', 'b@example.org', '', 'Über'); this.closeDoc();"
      L"this.title = title + ' → 𝄞'; [answer, numPages, typeof author, documentFileName].join()");
  EXPECT_EQ(result.outcome, RunOutcome::kCompleted) << Common::WideToUtf8(result.error.message);
  EXPECT_EQ(result.text, L"4,5,undefined,Café.pdf");
  // The last character lies outside the basic plane and is two units in a JavaScript string, so
  // the comparison fails if a conversion splits or drops a surrogate.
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
  // Uses the same process as the first document, so the undefined below comes from a separate
  // context and not from a separate process.
  ScriptTest::FakeHost otherHost;
  JavaScript::ProcessDocumentScripts other(otherHost, L"other.pdf", process);
  EXPECT_EQ(other.RunScript(L"typeof answer").text, L"undefined");
  EXPECT_EQ(process.Deaths(), 0);
}

// The hostile scripts of the in-process table end as errors or stops there too, each within the
// watch bound, and leave the context running the next script.
TEST(ScriptProcessTest, HostileScriptsEndAsErrorsOrStopsAndTheContextRunsTheNextScript) {
  // Set before the process object exists, so the variable is already in the environment when the
  // script host is started.
  KeloTest::ScopedEnv hang(JavaScript::kScriptHostHangVariable, kHangMark);
  ScriptProcess process;
  ScriptTest::FakeHost host;
  JavaScript::ProcessDocumentScripts scripts(host, L"hostile.pdf", process);
  // Pairs each script with the outcome it must end in. The last row checks a value by throwing: 2
  // to the power 20 repeats of four letters must format to 4194304 characters, and only then is
  // undefined.x evaluated and kThrew reached. A wrong length would give false and complete.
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
  // Plants a global whose survival shows, after each row, that the context was not replaced.
  ASSERT_EQ(scripts.RunScript(L"var kept = 'kept'; kept").text, L"kept");
  for (const auto& c : cases) {
    EXPECT_EQ(scripts.RunScript(c.script).outcome, c.outcome) << Common::WideToUtf8(c.script);
    // Reading kept would throw in a fresh context, and the mapped array gives "2,4", so the text
    // proves both that the old context is still there and that it still runs code.
    EXPECT_EQ(scripts.RunScript(L"kept + [1, 2].map(n => n * 2).join()").text, L"kept2,4")
        << "after " << Common::WideToUtf8(c.script);
  }
  // Still zero, so each stop in the table happened inside the process and none was reached by
  // killing it.
  EXPECT_EQ(process.Deaths(), 0);

  // A process that stops answering (a built-in that takes no interrupt) is killed past the watch
  // bound: the script is stopped, the document's next script runs in a new context.
  process.SetTimeBudget(std::chrono::milliseconds(300));
  // Ends the process after the budget was changed, so the next script starts one with the 300 ms
  // in force. A requested stop is not counted as a death: the count is 1 after the silent script
  // below, not 2.
  process.Stop();
  // The stop discarded the earlier kept, so it is planted again for the check that a killed
  // process loses it.
  ASSERT_EQ(scripts.RunScript(L"var kept = 'again'; kept").text, L"again");
  // Taken while the process is alive, since the id is needed after the kill to ask the system
  // about it.
  const pid_t silent = process.ProcessId();
  EXPECT_EQ(scripts.RunScript(std::wstring(L"'") + L"stopAnsweringForThisTest'").outcome, RunOutcome::kStopped);
  EXPECT_EQ(process.Deaths(), 1);
  EXPECT_NE(process.LastReport().find("\"hostile.pdf\" was stopped: it ran past its time budget"), std::string::npos)
      << process.LastReport();
  // Signal 0 delivers nothing and only asks whether the process exists. A killed child that nobody
  // waited for would still be found, so -1 shows that it was also collected.
  EXPECT_EQ(kill(silent, 0), -1) << "the silent process was killed and collected";
  EXPECT_EQ(scripts.RunScript(L"typeof kept").text, L"undefined");
}

// Two documents have live contexts in one process when the first one's script ends it. The test
// follows the chain that script belongs to, the report, and then both documents in the process
// that replaces it.
TEST(ScriptProcessTest, AScriptThatEndsTheEngineStopsOnlyItselfAndTheNextScriptRunsInANewContext) {
  KeloTest::ScopedEnv abort(JavaScript::kScriptHostAbortVariable, kAbortMark);
  ScriptProcess process;
  ScriptTest::FakeHost host;
  ScriptTest::FakeHost otherHost;
  JavaScript::ProcessDocumentScripts scripts(host, L"Документы.pdf", process);
  JavaScript::ProcessDocumentScripts other(otherHost, L"other.pdf", process);
  ASSERT_EQ(scripts.RunScript(L"var kept = 1; typeof kept").text, L"number");
  // Gives the second document a context in the same process, so the loss of mine can be seen later
  // although none of its own scripts did anything wrong.
  ASSERT_EQ(other.RunScript(L"var mine = 2; mine").text, L"2");
  const pid_t first = process.ProcessId();
  ASSERT_GT(first, 0);

  // In a chain, the scripts after the one that ended the engine answer as stopped without running.
  scripts.BeginChain();
  EXPECT_EQ(scripts.RunScript(std::wstring(L"var x = '") + L"endTheScriptEngineForThisTest';").outcome,
            RunOutcome::kStopped);
  EXPECT_EQ(scripts.RunScript(L"this.print()").outcome, RunOutcome::kStopped);
  // Closing the chain lifts the stop: the same document runs scripts again further down, which it
  // could not do while the chain was open.
  scripts.EndChain();
  // The print request never reached the host, so the second script of the chain was answered
  // without being run.
  EXPECT_EQ(host.prints, 0);
  // One death for two stopped scripts: the second neither started a process nor ended one.
  EXPECT_EQ(process.Deaths(), 1);
  // Zero means that no process is running; a replacement is started by the next script and not at
  // the moment of the death.
  EXPECT_EQ(process.ProcessId(), 0);
  EXPECT_EQ(kill(first, 0), -1) << "the ended process was collected";
  EXPECT_NE(process.LastReport().find("\"Документы.pdf\" was stopped"), std::string::npos) << process.LastReport();
  // The abort mark makes the process die of an illegal instruction, and the report carries the
  // signal's number, taken from the platform's header.
  EXPECT_NE(process.LastReport().find("signal " + std::to_string(SIGILL)), std::string::npos) << process.LastReport();

  // The next scripts start a new process, each document in a new context.
  const ScriptResult again = scripts.RunScript(L"typeof kept + ',' + (6 * 7)");
  EXPECT_EQ(again.outcome, RunOutcome::kCompleted);
  // The global kept is gone with the old process, while 6 * 7 shows that the new context evaluates
  // code.
  EXPECT_EQ(again.text, L"undefined,42");
  // This document lost its context too, because it lived in the process that the other document's
  // script ended.
  EXPECT_EQ(other.RunScript(L"typeof mine").text, L"undefined");
  EXPECT_GT(process.ProcessId(), 0);
  EXPECT_NE(process.ProcessId(), first);
  // Starting the replacement leaves the count alone; it counts ends, not starts.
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
  // SIGKILL cannot be caught or ignored, so the process is certain to end.
  ASSERT_EQ(kill(first, SIGKILL), 0);
  // Collected here, as a program's own child handler might.
  ASSERT_EQ(waitpid(first, nullptr, 0), first);
  EXPECT_EQ(scripts.RunScript(L"2 + 2").text, L"4");
  EXPECT_NE(process.ProcessId(), first);
}

// A document with a document-level script named beyond ASCII, and layers 5, 6 and 7 listed 7, 5, 6,
// 5 off; 6 named "Слой 😀".
std::string DocumentOfLayers() {
  // Object numbers are given by hand and the references in the dictionaries rely on them, so an
  // object that is renumbered must be changed in both places.
  KeloTest::PdfBuilder pdf;
  // The order of the OCGs array is the order in which getOCGs answers: index 0 is object 7, index
  // 1 is object 5 and index 2 is object 6. The layer case depends on these positions.
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [7 0 R 5 0 R 6 0 R] /D << /OFF [5 0 R] >> >> "
                "/Names << /JavaScript << /Names [<FEFF041A0430044404350301> 4 0 R] >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  // The script counts its own runs in a context: opened is 1 after the first and would be 2 after
  // a second in the same context. The accented letter is built from its code 233, which keeps the
  // PDF source plain ASCII.
  pdf.AddObject(4,
                "<< /S /JavaScript /JS (var opened = (opened || 0) + 1; "
                "function greet(n) { return 'Caf' + String.fromCharCode(233) + ' ' + n; }) >>");
  pdf.AddObject(5, "<< /Type /OCG /Name (A) >>");
  pdf.AddObject(6, "<< /Type /OCG /Name <FEFF0421043B043E04390020D83DDE00> >>");
  pdf.AddObject(7, "<< /Type /OCG /Name (C) >>");
  // Size is the highest object number plus one; a new object 8 would need 9 here.
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  return pdf.Bytes();
}

// A form of three text fields named beyond ASCII: "Café" (value "1"; its keystroke at commit
// upper-cases the value, and refuses "нет", its validate refuses ten letters or more), "Сумма"
// (calculated as twice the length of Café's value, shown in brackets), "Взрыв", whose validate
// ends the script engine, and "Тишина", whose validate makes the script process stop answering.
std::string DocumentOfFields() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R 6 0 R 7 0 R 8 0 R] >>");
  // CO lists only object 6, so a calculation pass runs the script of that one field.
  pdf.AddObject(4,
                "<< /Fields [5 0 R 6 0 R 7 0 R 8 0 R] /CO [6 0 R] /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv << /Type "
                "/Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  // The keystroke script acts only at commit: it refuses the value 'nope' and upper-cases others.
  // It also appends ' another object' if event.target is not the very object that getField
  // returns, so a broken identity shows up as a wrong field value.
  pdf.AddObject(5, FormTest::Widget(
                       "/FT /Tx /T <FEFF00430061006600E9> /V (1) /AA << "
                       "/K << /S /JavaScript /JS (if (event.willCommit) { if (event.value == 'nope') event.rc = "
                       "false; event.value = event.value.toUpperCase() + (event.target === getField(event.targetName) "
                       "? '' : ' another object'); }) >> "
                       "/V << /S /JavaScript /JS (event.rc = event.value.length < 10;) >> >>"));
  // The calculate script stores a plain number and the format script adds the brackets for
  // display, so the stored value and the displayed text differ: "2" and "[2]".
  pdf.AddObject(6, FormTest::Widget("/FT /Tx /T <FEFF04210443043C043C0430> /V (0) /AA << "
                                    "/C << /S /JavaScript /JS (event.value = getField('Caf' + String.fromCharCode(233)"
                                    ").value.length * 2) >> "
                                    "/F << /S /JavaScript /JS (event.value = '[' + event.value + ']') >> >>"));
  // The bare mark acts only in a process started with the abort variable set; elsewhere it is just
  // an unknown name.
  pdf.AddObject(7, FormTest::Widget("/FT /Tx /T <FEFF041204370440044B0432> /V (kept) /AA << "
                                    "/V << /S /JavaScript /JS (endTheScriptEngineForThisTest) >> >>"));
  pdf.AddObject(8, FormTest::Widget("/FT /Tx /T <FEFF0422043804480438043D0430> /V (kept) /AA << "
                                    "/V << /S /JavaScript /JS (stopAnsweringForThisTest) >> >>"));
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  return pdf.Bytes();
}

std::shared_ptr<Core::FormField> FieldOf(Core::Document& document, const std::wstring& name) {
  return FormTest::FormOf(document).FindField(name);
}

// Builds the reference with generation 0, as the test PDF writes its objects. The document must
// have optional content properties, since the result of the cast is used directly.
bool LayerOn(Core::Document& document, int number) {
  const auto properties = std::dynamic_pointer_cast<Core::OCProperties>(document.GetOCProperties());
  return properties->GetDefaultConfig()->GetState(properties->FindOCG(Core::PDFObjectReference(number, 0)).get());
}

// What a document's scripts reach of the document itself goes through the process and is answered
// against the program's document; a restart keeps none of it lost.
TEST(ScriptProcessTest, TheDocumentsOwnObjectsAreAnsweredByTheProgram) {
  // Both marks are set for the whole table because its cases share one process; rows without a
  // mark in their scripts are unaffected.
  KeloTest::ScopedEnv abort(JavaScript::kScriptHostAbortVariable, kAbortMark);
  KeloTest::ScopedEnv hang(JavaScript::kScriptHostHangVariable, kHangMark);
  KeloTest::ScratchFolder folder;
  ScriptProcess process;
  ScriptTest::FakeAppHost app;
  process.SetAppHost(&app);
  // The rows run in order and capture process and app by reference, so what one leaves behind,
  // such as a death count or a time budget, is there for the next. The document, the host and the
  // script object are new for each row.
  const struct {
    const char* what;
    std::string pdf;
    std::function<void(JavaScript::ProcessDocumentScripts&, ScriptTest::FakeHost&)> check;
  } cases[] = {
      {"document-level scripts run once at the opening, again in a new context after a restart", DocumentOfLayers(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost&) {
         EXPECT_EQ(scripts.RunScript(L"greet('☕') + ' ' + opened").text, L"Café ☕ 1");
         process.Stop();
         // Still 1 and not 2: the document-level script ran again for the new context, where
         // opened did not exist yet.
         EXPECT_EQ(scripts.RunScript(L"greet('Документы') + ' ' + opened").text, L"Café Документы 1");
       }},
      {"layers are read and switched in the program's document", DocumentOfLayers(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost& host) {
         // Index 1 is layer 5, which starts off and is toggled on; index 0 is layer 7, switched
         // off with 0; index 2 is layer 6, which is renamed. A second getOCGs reads the values
         // back from the program.
         const ScriptResult result = scripts.RunScript(
             L"var l = getOCGs(); l[1].state = !l[1].state; l[0].state = 0; l[2].name += ' ✓';"
             L"[l.length, l[0].name, getOCGs()[1].state, getOCGs()[0].state, getOCGs()[2].name].join('|')");
         EXPECT_EQ(result.text, L"3|C|true|false|Слой 😀 ✓") << Common::WideToUtf8(result.error.message);
         EXPECT_TRUE(LayerOn(*host.document, 5));
         EXPECT_FALSE(LayerOn(*host.document, 7));
         EXPECT_TRUE(LayerOn(*host.document, 6));
         const auto properties = std::dynamic_pointer_cast<Core::OCProperties>(host.document->GetOCProperties());
         EXPECT_EQ(properties->FindOCG(Core::PDFObjectReference(6, 0))->GetName(), L"Слой 😀 ✓");
         // The two state changes are told as true and the later rename as false, in the order the
         // script made them.
         EXPECT_EQ(host.layerChanges, (std::vector<bool>{true, true, false}));
         // A layer object outlives its document: it reads as no layer.
         host.document.reset();
         // Writing to the orphaned layer must not throw, or the script would end before its two
         // typeof reads.
         EXPECT_EQ(scripts.RunScript(L"l[0].state = true; typeof l[0].name + typeof l[0].state").text,
                   L"undefinedundefined");
       }},
      {"fields are read and written in the program's form, a field object keeps its own properties", DocumentOfFields(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost& host) {
         // An unknown name still answers an object, as null.value would throw. The sum stays 0
         // although the value was written, so an assignment from a script does not run the
         // calculation by itself.
         const ScriptResult result = scripts.RunScript(
             L"var f = getField('Café'); f.mine = 'свой'; f.value = 'Привет ☕'; f.readonly = true;"
             L"f.textColor = ['RGB', 1, 0, 0]; f.borderStyle = 'dashed'; f.charLimit = 12;"
             L"[f.value, f.name, f.readonly, f.textColor.join(), f.borderStyle, f.charLimit, f.getArray()[0] === f,"
             L" typeof getField('Нет такого').value, typeof getField(), getField('Сумма').value].join('|')");
         EXPECT_EQ(result.text, L"Привет ☕|Café|true|RGB,1,0,0|dashed|12|true|undefined|object|0")
             << Common::WideToUtf8(result.error.message);
         const auto field = FieldOf(*host.document, L"Café");
         EXPECT_EQ(field->GetValue(), L"Привет ☕");
         // The lowest flag bit is ReadOnly in PDF, set here by f.readonly.
         EXPECT_TRUE(field->GetFlags() & 1u);
         // A later script looks the field up anew and still finds mine, so the object persists
         // between scripts; the other field has no such property.
         EXPECT_EQ(scripts.RunScript(L"getField('Café').mine + (getField('Сумма').mine === undefined)").text,
                   L"свойtrue");
       }},
      {"a field read again answers what the program holds now: after a write, a message box, a calculation and "
       "between scripts",
       DocumentOfFields(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost& host) {
         const auto cafe = FieldOf(*host.document, L"Café");
         // The program changes the field while the script's message box is up.
         app.whileShown = [&] { cafe->SetValue(L"во время", nullptr); };
         // Trace: 1, 1 and 0 as opened, then the written value twice, then the value the program
         // set during the alert. That one has 8 characters, so calculateNow makes the sum 16, read
         // once through the old object and once through a new one.
         const ScriptResult result = scripts.RunScript(
             L"var f = getField('Café'), s = getField('Сумма'); var seen = [f.value, getField('Café').value, s.value];"
             L"f.value = 'два'; seen.push(f.value, getField('Café').getArray()[0].value);"
             L"app.alert('☕'); seen.push(f.value); this.calculateNow(); seen.push(s.value, getField('Сумма').value);"
             L"seen.join('|')");
         // The lambda refers to cafe, which ends with this case, while app lives on for the next
         // ones.
         app.whileShown = nullptr;
         EXPECT_EQ(result.text, L"1|1|0|два|два|во время|16|16") << Common::WideToUtf8(result.error.message);
         cafe->SetValue(L"между", nullptr);
         // The variable f was declared by the previous script, so an object held across scripts
         // must also give the new value.
         EXPECT_EQ(scripts.RunScript(L"getField('Café').value + '|' + f.value").text, L"между|между");
       }},
      {"keystroke, validate, calculate and format run in the process and are answered by the program",
       DocumentOfFields(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost& host) {
         Core::AcroForm& form = FormTest::FormOf(*host.document);
         JavaScript::FormEventRaiser raiser(scripts, form);
         const auto cafe = FieldOf(*host.document, L"Café");
         const auto sum = FieldOf(*host.document, L"Сумма");
         // Each row starts from the value the previous one left, so the two refused rows expect
         // the earlier value and sum. 'nope' is refused by the keystroke script and the 13
         // characters of the third row by validate, which wants fewer than ten. The sum is twice
         // the length: two letters give 4, one gives 2.
         const struct {
           const wchar_t* typed;
           bool taken;
           const wchar_t* value;
           const wchar_t* sum;
         } commits[] = {
             {L"ёж", true, L"ЁЖ", L"4"},
             {L"nope", false, L"ЁЖ", L"4"},
             {L"длинное слово", false, L"ЁЖ", L"4"},
             {L"Çà", true, L"ÇÀ", L"4"},
             // Two UTF-16 units.
             {L"𝄞", true, L"𝄞", L"4"},
             {L"ж", true, L"Ж", L"2"},
         };
         for (const auto& commit : commits) {
           EXPECT_EQ(raiser.Commit(cafe, commit.typed), commit.taken) << Common::WideToUtf8(commit.typed);
           EXPECT_EQ(cafe->GetValue(), commit.value) << Common::WideToUtf8(commit.typed);
           EXPECT_EQ(sum->GetValue(), commit.sum) << Common::WideToUtf8(commit.typed);
         }
         EXPECT_EQ(raiser.Display(sum), L"[2]");
         // A keystroke's change and selection cross both ways.
         JavaScript::FieldEvent keystroke;
         keystroke.kind = JavaScript::FieldEventKind::kKeystroke;
         keystroke.change = L"й";
         // Given with the larger end first; the script reads selStart 0 and selEnd 1, which is the
         // "01" in the expected change.
         keystroke.selection = std::make_pair(1, 0);
         const JavaScript::FieldEventAnswer answer = scripts.RaiseFieldEvent(
             cafe, keystroke,
             L"event.change = event.change.toUpperCase() + event.selStart + event.selEnd + event.value");
         EXPECT_EQ(answer.change, L"Й01Ж");
         EXPECT_TRUE(answer.rc);
         // Around actions the program runs, their scripts see the event.
         JavaScript::FieldEvent mouseUp;
         mouseUp.kind = JavaScript::FieldEventKind::kMouseUp;
         mouseUp.shift = true;
         // The callback runs while the event is current, so the plain RunScript inside it can read
         // event.name, event.shift and event.targetName and write the target.
         const JavaScript::FieldEventAnswer clicked = scripts.RaiseFieldEvent(cafe, mouseUp, [&] {
           scripts.RunScript(L"event.target.value = event.name + ' ' + event.shift + ' ' + event.targetName");
         });
         EXPECT_EQ(clicked.outcome, JavaScript::RunOutcome::kCompleted);
         EXPECT_EQ(cafe->GetValue(), L"Mouse Up true Café");
         // Puts back one letter, so the calculation below must give 2; the 18 characters left by
         // the mouse event would give 36.
         cafe->SetValue(L"Ж", nullptr);
         // calculateNow asks the program, whose form is calculated.
         sum->SetValue(L"0", nullptr);
         EXPECT_EQ(scripts.RunScript(L"calculateNow(); getField('Сумма').value").text, L"2");
       }},
      {"an engine that ends during a field event stops it and leaves the field's value", DocumentOfFields(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost& host) {
         Core::AcroForm& form = FormTest::FormOf(*host.document);
         const auto field = FieldOf(*host.document, L"Взрыв");
         ASSERT_EQ(scripts.RunScript(L"var before = 1; getField('Взрыв').value").text, L"kept");
         // Compared as a difference, because the process and its count are shared with the other
         // rows.
         const int deaths = process.Deaths();
         EXPECT_FALSE(JavaScript::FormEventRaiser(scripts, form).Commit(field, L"новое"));
         EXPECT_EQ(field->GetValue(), L"kept");
         EXPECT_EQ(process.Deaths(), deaths + 1);
         EXPECT_NE(process.LastReport().find("the script of \"Документы.pdf\" was stopped: the script engine ended"),
                   std::string::npos)
             << process.LastReport();
         // The document's next scripts run in a new context, its fields still reached.
         EXPECT_EQ(scripts.RunScript(L"typeof before + getField('Café').value").text, L"undefined1");
         EXPECT_TRUE(JavaScript::FormEventRaiser(scripts, form).Commit(FieldOf(*host.document, L"Café"), L"ok"));
         // The commit stored two letters, so the calculation ran in the new process and gave 4.
         EXPECT_EQ(FieldOf(*host.document, L"Сумма")->GetValue(), L"4");
       }},
      {"a process silent during a field event is killed past the watch bound, the field keeps its value",
       DocumentOfFields(),
       [&](JavaScript::ProcessDocumentScripts& scripts, ScriptTest::FakeHost& host) {
         process.SetTimeBudget(std::chrono::milliseconds(300));
         // The next script work is the commit itself, so the process that falls silent is one
         // started after the shorter budget was set.
         process.Stop();
         Core::AcroForm& form = FormTest::FormOf(*host.document);
         const auto field = FieldOf(*host.document, L"Тишина");
         const int deaths = process.Deaths();
         EXPECT_FALSE(JavaScript::FormEventRaiser(scripts, form).Commit(field, L"новое"));
         EXPECT_EQ(field->GetValue(), L"kept");
         EXPECT_EQ(process.Deaths(), deaths + 1);
         EXPECT_NE(process.LastReport().find("\"Документы.pdf\" was stopped: it ran past its time budget"),
                   std::string::npos)
             << process.LastReport();
         EXPECT_EQ(scripts.RunScript(L"getField('Тишина').value").text, L"kept");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app.shown.clear();
    ScriptTest::FakeHost host;
    host.document = FormTest::OpenBytes(folder / "Документы.pdf", c.pdf);
    ASSERT_TRUE(host.document);
    // Loaded before any script runs, so the widgets are bound to their fields when scripts and
    // commits reach them.
    FormTest::LoadAllAnnotations(*host.document);
    JavaScript::ProcessDocumentScripts scripts(host, L"Документы.pdf", process);
    scripts.RunDocumentLevelScripts();
    c.check(scripts, host);
  }
  // One death from the abort mark and one from the silent process; the Stop calls in the cases add
  // none.
  EXPECT_EQ(process.Deaths(), 2);
}

}  // namespace
}  // namespace script_process_test
