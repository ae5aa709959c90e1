// The form-data commands: the names the export proposes and takes, and, on a real form, an export
// that pdftk fills a blank copy from (a password value never written), a reset and the import
// that puts the values back, each leaving nothing to undo.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/document/document/document.h"
#include "core/document/history/rollable_action.h"
#include "core/engine/engine_services.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/forms/form_export_action.h"
#include "main/commands/tests/fake_workspace.h"
#include "platform/ui/modal.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace form_data_commands_test {
namespace {

namespace fs = std::filesystem;
using Commands::FormExportAction;

// Two separate rules: ProposedName makes the name the dialog starts with from the document's name,
// TargetOf makes the written path from what the user chose.
TEST(FormDataCommandsTest, ExportProposesAndTakesFdfNames) {
  struct Case {
    const wchar_t* name;
    const wchar_t* proposed;
  };
  // Only a final ".pdf" in lower case is replaced.
  for (const Case& c : {Case{L"report.pdf", L"report.fdf"}, Case{L"report.PDF", L"report.PDF.fdf"},
                        Case{L"Untitled 1", L"Untitled 1.fdf"}, Case{L"a.pdf.pdf", L"a.pdf.fdf"},
                        Case{L"notes.pdfx", L"notes.pdfx.fdf"}, Case{L"", L".fdf"}}) {
    // Just one ending is replaced, so "a.pdf.pdf" gives "a.pdf.fdf"; an empty name still gets the
    // extension and becomes ".fdf".
    EXPECT_EQ(FormExportAction::ProposedName(c.name), c.proposed) << c.name;
  }
  struct Target {
    const char* chosen;
    const char* used;
  };
  // An .fdf ending in either case is kept as typed, and another extension is added to, not
  // replaced: "out.txt" gives "out.txt.fdf". The ".fdf" in the folder name "/d.fdf" must not count
  // as the file's extension.
  for (const Target& t :
       {Target{"/d/out", "/d/out.fdf"}, Target{"/d/out.fdf", "/d/out.fdf"}, Target{"/d/out.FDF", "/d/out.FDF"},
        Target{"/d/out.txt", "/d/out.txt.fdf"}, Target{"/d.fdf/out", "/d.fdf/out.fdf"}}) {
    EXPECT_EQ(FormExportAction::TargetOf(t.chosen), fs::path(t.used)) << t.chosen;
  }
}

TEST(FormDataCommandsTest, WithoutAFormTheCommandsAreDisabled) {
  KeloTest::FakeWorkspace workspace;
  for (int id : {CommandId::kFormImport, CommandId::kFormExport, CommandId::kFormReset}) {
    const auto action = Command::ActionRegistry::Get(id);
    ASSERT_TRUE(action) << id;
    action->Refresh(Command::EmptyParams);
    EXPECT_FALSE(action->IsEnabled()) << id;
  }
}

// A document that counts its changes.
class CountingDocument : public KeloTest::OpenDocument {
 public:
  using KeloTest::OpenDocument::OpenDocument;
  // Compared before and after a command, not with a fixed number, since setting values may raise
  // it too.
  int modified = 0;

 protected:
  void OnModified() override { ++modified; }
};

// An undo step that does nothing, for the history the commands clear.
struct EmptyStep : Core::RollableAction {
  EmptyStep() : Core::RollableAction(1, -1) {}
  // Both directions are empty because the step is never meant to run; its presence in the history
  // is what the commands have to clear.
  void Apply(Core::Document*) override {}
  void Revert(Core::Document*) override {}
};

// Answers the commands' file dialogs in order; any other modal is a failure.
class FileDialogAnswers : public Platform::Ui::ModalResponder {
 public:
  using Answer = std::function<Platform::Ui::FileDialogResult(const Platform::Ui::FileDialogRequest&)>;
  // Taken from the front, one for each file dialog. A test that ends with an empty queue has shown
  // that every expected dialog was really asked.
  std::deque<Answer> answers;
  // Throws instead of returning a default, so an unexpected question ends the test rather than
  // being answered by chance.
  int AnswerMessageBox(const Platform::Ui::MessageBoxRequest&) override {
    throw Platform::Ui::UnansweredModal("message box");
  }
  void AnswerDialog(Platform::Ui::Dialog&) override { throw Platform::Ui::UnansweredModal("dialog"); }
  int AnswerMenu(const Platform::Ui::Menu&) override { throw Platform::Ui::UnansweredModal("menu"); }
  Platform::Ui::FileDialogResult AnswerFileDialog(const Platform::Ui::FileDialogRequest& request) override {
    // With no answer queued, asking for a file is itself the failure; the last part of the import
    // test relies on this.
    if (answers.empty()) throw Platform::Ui::UnansweredModal("file dialog");
    // Moved out and taken off the queue before it is called, so the queue already stands at the
    // next dialog's answer while this one runs.
    Answer next = std::move(answers.front());
    answers.pop_front();
    return next(request);
  }
  void Accept(fs::path path) {
    // The path is captured by value because the answer runs later, when Accept has long returned.
    answers.push_back([path](const Platform::Ui::FileDialogRequest&) {
      return Platform::Ui::FileDialogResult{true, {path}};
    });
  }
  void Cancel() {
    // A cancelled dialog is a default result, one that carries no path.
    answers.push_back([](const Platform::Ui::FileDialogRequest&) { return Platform::Ui::FileDialogResult{}; });
  }
};

// Installed for its scope.
struct InstalledAnswers {
  // Must stay declared above the next member: members are initialized in order of declaration, and
  // the next initializer passes this pointer on.
  std::shared_ptr<FileDialogAnswers> answers = std::make_shared<FileDialogAnswers>();
  // SetResponder hands back the responder it replaces, which is kept so that it can be put back.
  std::shared_ptr<Platform::Ui::ModalResponder> previous = Platform::Ui::Modal::SetResponder(answers);
  // Runs as well when an ASSERT leaves the test early, so the next test finds the earlier
  // responder again.
  ~InstalledAnswers() { Platform::Ui::Modal::SetResponder(previous); }
};

using Values = std::map<std::string, std::string>;

// Reads pdftk's field dump into a map from field name to value. A value line is filed under the
// last name seen, so it relies on the name coming first in each field's block. A field without a
// value line is absent from the map, and of several value lines the last one wins.
Values PdftkValues(const fs::path& pdf) {
  const auto dump = KeloTest::RunTool("pdftk", {pdf.string(), "dump_data_fields_utf8"});
  EXPECT_TRUE(dump.Succeeded()) << dump;
  Values shown;
  std::istringstream lines(dump.output);
  std::string line, name;
  while (std::getline(lines, line)) {
    // rfind with position 0 matches at the start of the line alone. The prefix is 11 characters
    // long, so "FieldName: txtHashStr" leaves "txtHashStr"; the colon in it keeps out longer keys
    // that begin the same way.
    if (line.rfind("FieldName: ", 0) == 0) name = line.substr(11);
    // This prefix is 12 characters long, one more than the name's.
    if (line.rfind("FieldValue: ", 0) == 0) shown[name] = line.substr(12);
  }
  return shown;
}

// Reads in binary, so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, which is why the caller first asserts that the file exists.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One document goes through export, reset and import in that order, and each stage needs the one
// before: the import reads the exported file, and the reset empties the field so that the
// returning value can be seen.
TEST(FormDataCommandsOracleTest, ExportFillsABlankCopyThroughPdftkAndImportPutsItBack) {
  KELO_REQUIRE_TOOL("pdftk");
  const fs::path sample = KeloTest::SamplePath("form-text-js-qdf.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  // Declared before the workspace, which holds a plain pointer to it, so it is destroyed after the
  // workspace.
  CountingDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(sample));
  // A cast to a reference throws if the form is of another type, which ends the test here instead
  // of at a null pointer later.
  auto& form = dynamic_cast<Core::AcroForm&>(*document.GetAcroForm());
  const auto hash = form.FindField(L"txtHashStr");
  const auto pin = form.FindField(L"txtPINNum");
  ASSERT_TRUE(hash && pin);
  hash->SetValue(L"abc 123", nullptr);
  // Adds the password bit to the flags the field already has; this is what must keep the value set
  // next out of the export.
  pin->SetFlags(pin->GetFlags() | Core::FormField::kPassword);
  pin->SetValue(L"secret-4711", nullptr);

  KeloTest::FakeWorkspace workspace;
  workspace.view.coreDocument = &document;
  workspace.view.documentPath = folder / "report.pdf";
  for (int id : {CommandId::kFormImport, CommandId::kFormExport, CommandId::kFormReset}) {
    const auto action = Command::ActionRegistry::Get(id);
    action->Refresh(Command::EmptyParams);
    EXPECT_TRUE(action->IsEnabled()) << id;
  }

  // Export: the dialog proposes the document's name; the chosen name gets its extension.
  InstalledAnswers responder;
  Platform::Ui::FileDialogRequest asked;
  // Keeps a copy of the request for the checks after the run, and chooses a name without an
  // extension so that the export has to add ".fdf".
  responder.answers->answers.push_back([&](const Platform::Ui::FileDialogRequest& request) {
    asked = request;
    return Platform::Ui::FileDialogResult{true, {folder / "ours"}};
  });
  Command::ActionRegistry::Run(CommandId::kFormExport);
  EXPECT_EQ(asked.fileName, L"report.fdf");
  EXPECT_EQ(asked.folder, folder.Path());
  // Export has to end field editing once, so that a value still being typed is not left out.
  EXPECT_EQ(workspace.view.fieldEditingEnded, 1);
  const fs::path fdf = folder / "ours.fdf";
  ASSERT_TRUE(fs::exists(fdf));
  // Searching an empty string would pass too, so this check counts only because the file was
  // asserted to exist.
  EXPECT_EQ(Contents(fdf).find("secret-4711"), std::string::npos);

  const fs::path filled = folder / "filled.pdf";
  // Fills the untouched sample, not the document changed above, so "abc 123" can reach the result
  // only through the exported file.
  const auto fill = KeloTest::RunTool("pdftk", {sample.string(), "fill_form", fdf.string(), "output", filled.string()});
  ASSERT_TRUE(fill.Succeeded()) << fill;
  const Values values = PdftkValues(filled);
  // The count is asked first because at() throws for an absent field; this way a missing value
  // shows up as "" against "abc 123".
  EXPECT_EQ(values.count("txtHashStr") ? values.at("txtHashStr") : "", "abc 123");
  // Holds both when pdftk lists no value for the field and when it lists an empty one.
  EXPECT_FALSE(values.count("txtPINNum") && !values.at("txtPINNum").empty());

  // Reset: every field back to its default, nothing left to undo.
  document.GetActionHistory().Push(std::make_unique<EmptyStep>());
  // Read after the step is pushed, so a change the push might count is not taken for the reset's.
  const int modifiedBefore = document.modified;
  Command::ActionRegistry::Run(CommandId::kFormReset);
  EXPECT_EQ(hash->GetValue(), L"");
  EXPECT_FALSE(document.GetActionHistory().HasActions());
  EXPECT_GT(document.modified, modifiedBefore);
  EXPECT_EQ(workspace.controller.propertiesCleared, 1);

  // Import: the exported value comes back; again nothing to undo.
  document.GetActionHistory().Push(std::make_unique<EmptyStep>());
  responder.answers->Accept(fdf);
  Command::ActionRegistry::Run(CommandId::kFormImport);
  EXPECT_EQ(hash->GetValue(), L"abc 123");
  // The reset emptied the password field and the exported file never held its value, so the import
  // has nothing to put back.
  EXPECT_EQ(pin->GetValue(), L"");
  EXPECT_FALSE(document.GetActionHistory().HasActions());
  // The count runs on from the reset, so 2 means one more clearing by this import.
  EXPECT_EQ(workspace.controller.propertiesCleared, 2);
  // A cancelled import changes nothing but the properties pane.
  hash->SetValue(L"typed", nullptr);
  responder.answers->Cancel();
  Command::ActionRegistry::Run(CommandId::kFormImport);
  EXPECT_EQ(hash->GetValue(), L"typed");
  // The queue is empty only if the import really asked for a file and took the cancel.
  EXPECT_TRUE(responder.answers->answers.empty());

  // A document that refuses filling forms: import and reset ask for no file and change nothing.
  workspace.controller.permissions.Assign(KeloTest::ProtectedHandler(-4096));
  // No answers are left, so a file dialog here would throw; the unchanged "typed" then covers both
  // commands.
  Command::ActionRegistry::Run(CommandId::kFormImport);
  Command::ActionRegistry::Run(CommandId::kFormReset);
  EXPECT_EQ(hash->GetValue(), L"typed");
}

}  // namespace
}  // namespace form_data_commands_test
