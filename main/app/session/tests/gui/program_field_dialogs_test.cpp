// The "..." of a combo box's Value List row in the program's properties pane opens the value-list editor
// over the field's options, and what OK gives back becomes the field's options.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/forms/fields/choice_form_field.h"
#include "main/annots/widgets/tests/form_fixture.h"
#include "main/dialogs/forms/value_list_dlg.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/properties_view.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/whole_file.h"

namespace program_field_dialogs_test {
namespace {

// The pane's row of the property named `name` (in the interface language); null when it shows none.
Controls::PropertyRow* RowNamed(Panes::PropertiesView& pane, const std::wstring& name) {
  for (const int category : pane.Grid().Categories())
    for (const int handle : pane.Grid().Children(category))
      if (Controls::PropertyRow* row = pane.RowOf(handle); row && row->GetProperty().name == name) return row;
  return nullptr;
}

TEST(ProgramFieldDialogsOracleTest, TheValueListRowOfASelectedComboBoxOpensItsEditor) {
  KeloTest::OpenedProgram program;
  KeloTest::WriteFile(program.scratch / "form.pdf", WidgetsTest::FormFixture());
  ASSERT_TRUE(program.Open(program.scratch / "form.pdf"));
  program.Frame().Window().Resize(1000, 700);
  program.Frame().Window().Show();
  ASSERT_NE(program.form, nullptr);
  const auto city = std::dynamic_pointer_cast<Core::ChoiceFormField>(program.form->FindField(L"city"));
  ASSERT_NE(city, nullptr);
  const int options = city->GetOptionCount();
  const auto widget = city->GetFirstWidget();
  std::shared_ptr<Annots::GUIAnnotation> shown;
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    shown = program.binding->GetAnnotationManagers().Find(widget.get());
    return shown != nullptr;
  }));
  // The program's own pane, with the program's dialogs behind its rows, shows the field.
  const auto pane = std::dynamic_pointer_cast<Panes::PropertiesView>(program.controller->GetPropertiesView());
  ASSERT_NE(pane, nullptr);
  pane->ShowObject(std::dynamic_pointer_cast<Controls::Propertiable>(shown));
  Controls::PropertyRow* row = RowNamed(*pane, L"Value List");
  ASSERT_NE(row, nullptr);

  KeloTest::ScriptedResponder responder;
  std::vector<std::wstring> rows;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    rows = dynamic_cast<Dialogs::ValueListDlg&>(d).RowTexts();
    d.SetItemText(Dialogs::ValueListDlg::kName, L"Braga");
    d.Click(Dialogs::ValueListDlg::kAdd);
    d.Click(Dialogs::ValueListDlg::kOk);
  });
  row->Button();
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(static_cast<int>(rows.size()), options);
  ASSERT_EQ(city->GetOptionCount(), options + 1);
}

}  // namespace
}  // namespace program_field_dialogs_test
