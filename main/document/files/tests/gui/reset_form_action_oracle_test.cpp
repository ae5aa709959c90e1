// A reset-form action run through the document view: the check box set on goes back to its
// default in memory and in the saved file, as qpdf reads it, and no undo step is recorded.

#include <gtest/gtest.h>

#include "core/document/actions/pdf_action_tree.h"
#include "core/document/catalog/catalog.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/button_form_field.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/objects/write/save_context.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace reset_form_action_oracle_test {
namespace {

// The action (A) of the first widget among the field's Kids.
Core::CPDF_Dictionary FirstWidgetAction(Core::PDFFile& file, const Core::FormField& field) {
  // Nothing is checked on the way down: the field must be an indirect dictionary with a Kids array
  // whose first entry is a widget dictionary, which the caller has to ensure through its choice of
  // sample. The casts are static, so another object type would not be caught here.
  const auto* dictionary = static_cast<const Core::PDFObjectDictionary*>(file.LoadObjByRef(*field.FindReference()));
  const auto* kids = static_cast<const Core::PDFObjectArray*>(dictionary->Get("Kids")->Resolve(&file));
  const auto* widget = static_cast<const Core::PDFObjectDictionary*>(kids->Get(0)->Resolve(&file));
  return Core::CPDF_Dictionary(widget->Get("A"), Core::AnnotationError::WrongEntry, "no action");
}

// The action is loaded from the widget's dictionary and handed to the view's binding, so no mouse
// click or button position is involved.
TEST(ResetFormActionOracleTest, TheResetButtonsActionTurnsTheCheckBoxOffAgain) {
  const auto sample = KeloTest::SamplePath("form-checkbox.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  Documents::PDFDocument& document = *program.document;
  auto* form = program.form;
  ASSERT_NE(form, nullptr);
  auto check = std::dynamic_pointer_cast<Core::ButtonFormField>(form->FindField(L"A"));
  auto reset = form->FindField(L"all");
  ASSERT_TRUE(check && reset);
  // The box has to be on first, since a box already off would let the later check for Off pass
  // without any reset.
  check->SetValue(L"Yes", nullptr);
  ASSERT_EQ(check->GetValue(), L"Yes");
  // Read after SetValue, so whatever that call did to the history is already in the number and
  // only the action's own effect is compared.
  const int undoBefore = document.GetActionHistory().GetLast();

  Core::PDFActionTree actions(document.GetPDFFile(), document.GetRoot().get());
  actions.Load(FirstWidgetAction(document.GetPDFFile(), *reset));
  program.binding->RunActions(actions.GetActions());
  EXPECT_EQ(check->GetValue(), L"Off");
  EXPECT_EQ(document.GetActionHistory().GetLast(), undoBefore);
  // The reset leaves no undo step yet must still mark the document as changed.
  EXPECT_TRUE(program.controller->IsModified());

  const auto target = program.scratch / "reset.pdf";
  Core::SaveContext context;
  ASSERT_EQ(document.Save(target, false, context), Core::Document::kSaved);
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", target.string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  // Counts the matches because the checks in the loop would pass unseen if no field were named A.
  int seen = 0;
  const KeloTest::Json json = KeloTest::Json::parse(report.output);
  for (const auto& field : json["acroform"]["fields"]) {
    if (field["fullname"] != "A") continue;
    ++seen;
    EXPECT_EQ(field["value"], "/Off");
    // The value and the widget's appearance state are separate entries in the file; a reset that
    // changed only the value would leave the box drawn as on.
    EXPECT_EQ(field["annotation"]["appearancestate"], "/Off");
  }
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(program.messages.shown, 0);
}

}  // namespace
}  // namespace reset_form_action_oracle_test
