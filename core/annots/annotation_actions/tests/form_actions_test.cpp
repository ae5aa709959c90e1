// The undoable form steps: a field's value and the form's calculation order, each way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotation_actions/calculation_order_action.h"
#include "core/annots/annotation_actions/form_field_change_action.h"
#include "core/annots/widgets/tests/widget_documents.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/forms/fields/text_form_field.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace form_actions_test {
namespace {

// Text fields a (5) and b (6) that calculate, in the order a, b; Helvetica as /Helv (7).
std::string File() {
  // Both fields share this calculate entry, but only a has a /V. Field b therefore starts with an
  // empty value, which the second case below relies on.
  const std::string calculate = "/AA << /C << /S /JavaScript /JS (1) >> >> ";
  return FormTest::FormFile(
      "/Fields [5 0 R 6 0 R] /CO [5 0 R 6 0 R] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 7 0 R >> >>", "5 0 R 6 0 R",
      {{5, FormTest::Widget("/FT /Tx /T (a) /V (before) " + calculate)},
       {6, FormTest::Widget("/FT /Tx /T (b) " + calculate)},
       {7, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}});
}

// The full names in list order, so that an order of fields can be compared with plain strings.
// Each entry is dereferenced, so the list must hold no null.
std::vector<std::wstring> Names(const AcroForm::FieldList& fields) {
  std::vector<std::wstring> names;
  for (const auto& field : fields) names.push_back(field->GetFullName());
  return names;
}

// Runs the same round trip for a field with a value and for one without, each on a freshly opened
// document, so no case sees what the other changed.
TEST(FormActionsTest, AFieldValueChangeUndoesToTheExactEarlierValue) {
  struct Case {
    const char* what;
    const wchar_t* field;
    std::wstring earlier;
  };
  // The empty case shows that an empty earlier value is put back like another value and not taken
  // for a missing one.
  const Case cases[] = {{"a value", L"a", L"before"}, {"an empty value", L"b", L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScratchFolder folder;
    auto document = WidgetTest::OpenBytes(folder / "in.pdf", File());
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    auto field = std::dynamic_pointer_cast<TextFormField>(FormTest::FormOf(*document).FindField(c.field));
    ASSERT_TRUE(field);
    auto widget = std::dynamic_pointer_cast<TextWidgetAnnotation>(field->GetFirstWidget());
    ASSERT_TRUE(widget);
    EXPECT_EQ(field->GetValue(), c.earlier);
    // The new value is set before the action exists: the action records a change already made, so
    // its first step is Revert. It takes the new value before the earlier one.
    field->SetValue(L"after", nullptr);
    FormFieldChangeAction change(field, L"after", c.earlier, 0);
    change.Revert(document.get());
    EXPECT_EQ(field->GetValue(), c.earlier);
    // The widget's text is checked next to the field's value, as both have to follow each step.
    EXPECT_EQ(widget->GetText(), c.earlier);
    change.Apply(document.get());
    EXPECT_EQ(field->GetValue(), L"after");
    EXPECT_EQ(widget->GetText(), L"after");
  }
}

TEST(FormActionsTest, UndoRestoresTheCalculationOrder) {
  KeloTest::ScratchFolder folder;
  auto document = WidgetTest::OpenBytes(folder / "in.pdf", File());
  ASSERT_TRUE(document);
  AcroForm& form = FormTest::FormOf(*document);
  // A copy, so the order read here stays as it was while the form's own order changes below.
  const AcroForm::FieldList old = form.GetCalculationOrder();
  ASSERT_EQ(Names(old), (std::vector<std::wstring>{L"a", L"b"}));
  CalculationOrderAction::List before(old.begin(), old.end());
  // Built from the reverse iterators, so a, b becomes b, a.
  CalculationOrderAction::List after(old.rbegin(), old.rend());
  CalculationOrderAction reorder(0, after, before);
  reorder.Apply(document.get());
  EXPECT_EQ(Names(form.GetCalculationOrder()), (std::vector<std::wstring>{L"b", L"a"}));
  reorder.Revert(document.get());
  EXPECT_EQ(Names(form.GetCalculationOrder()), (std::vector<std::wstring>{L"a", L"b"}));
  // Nothing happens without a document.
  reorder.Apply(nullptr);
  // The order is still the one the last Revert left; had the call taken effect, it would be b, a.
  EXPECT_EQ(Names(form.GetCalculationOrder()), (std::vector<std::wstring>{L"a", L"b"}));
}

}  // namespace
}  // namespace form_actions_test
}  // namespace Core
