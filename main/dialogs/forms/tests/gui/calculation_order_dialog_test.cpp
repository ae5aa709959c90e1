// The calculation-order dialog, offscreen, over a small form whose fields a, b and p.c calculate:
// the move buttons follow the selected line, OK makes the shown order one undoable step (moves
// that cancel out included), undo and redo bring back either order (qpdf reads the saved /CO),
// Cancel records nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/objects/write/save_context.h"
#include "main/dialogs/forms/calculation_order_dialog.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace calculation_order_dialog_test {
namespace {

using Dialogs::CalculationOrderDialog;
using Names = std::vector<std::wstring>;

std::string CalculatedForm() {
  const std::string calculate = " /AA << /C << /S /JavaScript /JS (1) >> >>";
  const std::string widget = " /Type /Annot /Subtype /Widget /Rect [10 10 60 30] /P 3 0 R";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R 6 0 R 8 0 R] >>");
  pdf.AddObject(4, "<< /Fields [5 0 R 6 0 R 7 0 R] /CO [5 0 R 6 0 R 8 0 R] >>");
  pdf.AddObject(5, "<< /FT /Tx /T (a)" + widget + calculate + " >>");
  pdf.AddObject(6, "<< /FT /Tx /T (b)" + widget + calculate + " >>");
  pdf.AddObject(7, "<< /T (p) /Kids [8 0 R] >>");
  pdf.AddObject(8, "<< /FT /Tx /T (c) /Parent 7 0 R" + widget + calculate + " >>");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  return pdf.Bytes();
}

Names OrderOf(const Core::Document& document) {
  Names names;
  for (const auto& field : dynamic_cast<Core::AcroForm&>(*document.GetAcroForm()).GetCalculationOrder())
    names.push_back(field->GetFullName());
  return names;
}

// qpdf's reading of a saved file's /CO: the partial name of each entry.
Names SavedOrder(const std::filesystem::path& pdf) {
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(pdf);
  Names names;
  EXPECT_FALSE(objects.is_null()) << pdf;
  if (objects.is_null()) return names;
  for (const auto& [key, object] : objects.items()) {
    if (!object.contains("value") || !object["value"].is_object() || !object["value"].contains("/CO")) continue;
    for (const auto& entry : object["value"]["/CO"]) {
      const std::string partial = objects["obj:" + entry.get<std::string>()]["value"].value("/T", "");
      // qpdf writes a text string as "u:" and its text.
      names.push_back(Common::Utf8ToWide(partial.substr(partial.rfind("u:", 0) == 0 ? 2 : 0)));
    }
  }
  return names;
}

Names SavedOrderOf(Core::Document& document, const std::filesystem::path& path) {
  Core::SaveContext context;
  EXPECT_EQ(document.SaveTo(path, false, context), Core::Document::kSaved);
  return SavedOrder(path);
}

struct Buttons {
  bool up, down;
  bool operator==(const Buttons&) const = default;
};

Buttons ButtonsOf(const Platform::Ui::Dialog& d) {
  return {d.IsItemEnabled(CalculationOrderDialog::kMoveUp), d.IsItemEnabled(CalculationOrderDialog::kMoveDown)};
}

TEST(CalculationOrderDialogOracleTest, MovesFollowTheSelectionAndOkIsOneUndoableStep) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "calc.pdf", CalculatedForm());
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(folder / "calc.pdf"));
  ASSERT_EQ(OrderOf(document), (Names{L"a", L"b", L"p.c"}));
  Core::ActionHistory& history = document.GetActionHistory();

  struct Case {
    const char* name;
    std::function<void(Platform::Ui::Dialog&)> act;  // ends with OK or Cancel
    Names lines;  // shown before the dialog ends
    Names order;  // the form's order afterwards
    bool step;  // an undo step was added
  };
  // The list's own selection, then the moves as the buttons run them.
  const auto select = [](Platform::Ui::Dialog& d, int line) { d.SelectItem(CalculationOrderDialog::kFields, line); };
  const auto up = [](Platform::Ui::Dialog& d) { dynamic_cast<CalculationOrderDialog&>(d).MoveUp(); };
  const auto down = [](Platform::Ui::Dialog& d) { dynamic_cast<CalculationOrderDialog&>(d).MoveDown(); };
  const Case cases[] = {
      {"up and down again, OK",
       [&](Platform::Ui::Dialog& d) {
         EXPECT_EQ(ButtonsOf(d), (Buttons{false, true})) << "the first line";
         select(d, 2);
         up(d);
         EXPECT_EQ(ButtonsOf(d), (Buttons{true, true}));
         down(d);
         EXPECT_EQ(ButtonsOf(d), (Buttons{true, false})) << "the last line";
         d.Click(Platform::Ui::DialogResult::Ok);
       },
       {L"a", L"b", L"p.c"},
       {L"a", L"b", L"p.c"},
       true},
      {"p.c to the top, OK",
       [&](Platform::Ui::Dialog& d) {
         select(d, 2);
         up(d);
         up(d);
         EXPECT_EQ(ButtonsOf(d), (Buttons{false, true}));
         d.Click(Platform::Ui::DialogResult::Ok);
       },
       {L"p.c", L"a", L"b"},
       {L"p.c", L"a", L"b"},
       true},
      {"a moved down, Cancel",
       [&](Platform::Ui::Dialog& d) {
         select(d, 1);
         down(d);
         d.Click(Platform::Ui::DialogResult::Cancel);
       },
       {L"p.c", L"b", L"a"},
       {L"p.c", L"a", L"b"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = history.GetCurrent();
    KeloTest::ScriptedResponder responder;
    Names shown;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      auto& dialog = dynamic_cast<CalculationOrderDialog&>(d);
      c.act(d);
      shown = dialog.Lines();
    });
    CalculationOrderDialog dialog(&document);
    dialog.DoModal();
    EXPECT_EQ(shown, c.lines);
    EXPECT_EQ(OrderOf(document), c.order);
    EXPECT_EQ(history.GetCurrent(), before + (c.step ? 1 : 0));
  }
  // Undo gives back the order before the last OK, redo the new one again, which the saved file
  // holds (a save ends the undo history).
  history.Undo(&document);
  EXPECT_EQ(OrderOf(document), (Names{L"a", L"b", L"p.c"}));
  history.Redo(&document);
  EXPECT_EQ(OrderOf(document), (Names{L"p.c", L"a", L"b"}));
  EXPECT_EQ(SavedOrderOf(document, folder / "redone.pdf"), (Names{L"c", L"a", L"b"}));
}

TEST(CalculationOrderDialogTest, WithoutADocumentTheListIsEmptyAndNothingMoves) {
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    EXPECT_EQ(ButtonsOf(d), (Buttons{false, false}));
    d.Click(Platform::Ui::DialogResult::Ok);
  });
  CalculationOrderDialog dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  EXPECT_TRUE(dialog.Lines().empty());
}

}  // namespace
}  // namespace calculation_order_dialog_test
