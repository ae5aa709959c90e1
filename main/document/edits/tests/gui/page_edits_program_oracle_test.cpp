// The page edits in the program: a change made through the document's view is told to every
// observer of the document by its controller, once, and the view follows it without being called
// again: the last page deleted, the view shows the new last page; undone, the observers hear that
// the annotations are out of date. A page command leaves the telling to the edit, so its views
// are laid out once. Form actions that change fields are told the same way, and resetting the
// form forgets the history its fields had.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/history/action_history.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/dialogs/pages/operations/rotate_pages_dialog.h"
#include "main/document/edits/document_observer.h"
#include "main/document/edits/forms/form_edits.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_object_source.h"
#include "testing/samples.h"
#include "testing/whole_file.h"

namespace page_edits_program_oracle_test {
namespace {

constexpr const char* kSample = "pdftex-outlines-labels.pdf";
constexpr int kSamplePages = 17;

class HeardChanges : public Documents::Edits::DocumentObserver {
 public:
  void OnPagesChanged(const Documents::Edits::PagesChangedEvent& event) override {
    heard.push_back(event.annotationsDropped ? "pages, dropped" : "pages");
  }
  void OnAnnotationsChanged(const Documents::Edits::AnnotationsChangedEvent& event) override {
    heard.push_back(event.dropped ? "annotations, dropped" : "annotations");
  }
  std::vector<std::string> heard;
};

TEST(PageEditsProgramOracleTest, TheViewsLearnOfAPageEditFromTheController) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Документы Café.pdf";
  std::filesystem::copy_file(sample, source);
  ASSERT_TRUE(program.Open(source));
  Documents::DocumentViewBinding& view = *program.binding;
  HeardChanges observer;
  program.controller->Events().AddObserver(&observer);
  program.document->SetModifiedFlag(false);

  view.GoToPage(kSamplePages);
  ASSERT_EQ(view.GetCurrentPage(), kSamplePages);
  view.DeletePages({kSamplePages - 1});
  // The deletion itself told the view: no one called it after the change.
  EXPECT_EQ(view.GetCurrentPage(), kSamplePages - 1);
  EXPECT_TRUE(program.document->IsModified());
  // The step tells the views as it deletes the page, then the edit tells them the pages changed.
  EXPECT_EQ(observer.heard, (std::vector<std::string>{"annotations, dropped", "pages, dropped"}));

  observer.heard.clear();
  view.Undo();
  EXPECT_EQ(program.document->GetPageCount(), kSamplePages);
  EXPECT_EQ(observer.heard, (std::vector<std::string>{"annotations, dropped"}));

  // A refused change tells nobody.
  observer.heard.clear();
  std::vector<unsigned> every;
  for (unsigned i = 0; i < kSamplePages; ++i) every.push_back(i);
  view.DeletePages(every);
  EXPECT_TRUE(observer.heard.empty());
  program.controller->Events().RemoveObserver(&observer);
}

TEST(PageEditsProgramOracleTest, APageCommandHasItsViewsLaidOutOnce) {
  const auto sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Документы Café.pdf";
  std::filesystem::copy_file(sample, source);
  ASSERT_TRUE(program.Open(source));
  HeardChanges observer;
  program.controller->Events().AddObserver(&observer);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& dialog) {
      dynamic_cast<Dialogs::RangeDialogOwner&>(dialog).RangePanel().Click(Dialogs::PagesRangeDialog::AllPagesId);
      dialog.Click(Dialogs::RotatePagesDialog::RightId);
      dialog.Click(Platform::Ui::DialogResult::Ok);
    });
    Command::ActionRegistry::Run(CommandId::kRotatePage);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(program.binding->GetPageRotation(kSamplePages - 1), 90);
  EXPECT_EQ(observer.heard, (std::vector<std::string>{"pages, dropped"}));
  program.controller->Events().RemoveObserver(&observer);
}

// One page holding the text field a with the value "Café".
std::string OneField() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  pdf.AddObject(4, "<< /FT /Tx /T (a) /V (Caf\\351) /Type /Annot /Subtype /Widget /Rect [10 150 90 170] /P 3 0 R >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(PageEditsProgramOracleTest, FormActionsThatChangeFieldsAreToldToEveryObserver) {
  KeloTest::OpenedProgram program;
  const auto pdf = program.scratch / "Формуляр.pdf";
  KeloTest::WriteFile(pdf, OneField());
  ASSERT_TRUE(program.Open(pdf));
  HeardChanges observer;
  program.controller->Events().AddObserver(&observer);
  const auto run = [&](const std::string& chain) {
    const auto dictionary = KeloTest::ParsePdfObject(chain);
    ASSERT_TRUE(dictionary) << chain;
    Core::PDFActionTree actions(program.document->GetPDFFile(), program.document->GetRoot().get());
    actions.Load(Core::CPDF_Dictionary(dictionary.get(), 37, "no action"));
    program.binding->RunActions(actions.GetActions());
  };
  struct Row {
    const char* chain;
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"<< /S /Hide /T (a) >>", {"annotations"}},
      {"<< /S /Hide /T (missing) >>", {}},
      {"<< /S /ResetForm >>", {"annotations"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.chain);
    observer.heard.clear();
    run(row.chain);
    EXPECT_EQ(observer.heard, row.heard);
  }
  program.controller->Events().RemoveObserver(&observer);
}

TEST(PageEditsProgramOracleTest, ResettingTheFormForgetsItsHistoryAndIsToldToEveryObserver) {
  KeloTest::OpenedProgram program;
  const auto pdf = program.scratch / "Формуляр.pdf";
  KeloTest::WriteFile(pdf, OneField());
  ASSERT_TRUE(program.Open(pdf));
  ASSERT_NE(program.form, nullptr);
  const auto field = program.form->FindField(L"a");
  ASSERT_NE(field, nullptr);
  // A value committed as the field widgets commit it, through the document's scripts.
  Documents::Edits::FormEdits edits(*program.document);
  const auto stored =
      edits.Commit(field, L"Документы", field->GetValue(), 0, [&](const auto& target, const std::wstring& value) {
        return program.controller->CommitFieldText(target, value);
      });
  ASSERT_EQ(stored, L"Документы");
  Core::ActionHistory& history = program.document->GetActionHistory();
  ASSERT_TRUE(history.CanUndo());

  HeardChanges observer;
  program.controller->Events().AddObserver(&observer);
  const auto reset = Command::ActionRegistry::Get(CommandId::kFormReset);
  ASSERT_NE(reset, nullptr);
  reset->Execute(Command::EmptyParams);
  EXPECT_NE(field->GetValue(), L"Документы");
  // No undo brings back a value from before the reset.
  EXPECT_FALSE(history.HasActions());
  EXPECT_EQ(observer.heard, (std::vector<std::string>{"annotations"}));
  program.controller->Events().RemoveObserver(&observer);
}

}  // namespace
}  // namespace page_edits_program_oracle_test
