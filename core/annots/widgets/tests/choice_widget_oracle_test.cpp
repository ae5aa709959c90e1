// List and combo box options in scripts the field's font lacks (Helvetica: Latin only): each row
// is drawn in the field's font and, for the rest, an installed face, as a text field's value is.
// pdftotext and mutool read every option back from the saved appearances, and pdftoppm draws ink
// in every row of the list, the selected one included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotations/tests/annotation_documents.h"
#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/annots/widgets/tests/widget_probe.h"
#include "core/forms/fields/choice_form_field.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace choice_widget_oracle_test {
namespace {

const std::vector<std::wstring> kOptions = {L"Red", L"\u0436\u0451\u043b\u0442\u044b\u0439",
                                            L"\u03a9\u03bc\u03ad\u03b3\u03b1", L"\u65e5\u672c\u8a9e"};

std::string Utf16Hex(const std::wstring& text) {
  std::string hex = "<FEFF";
  char unit[8];
  for (const wchar_t c : text) {
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
    hex += unit;
  }
  return hex + ">";
}

std::string Compact(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  return text;
}

TEST(ChoiceWidgetOracleTest, OptionsBeyondTheFieldsFontAreDrawnInEveryRow) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  std::string options = "/Opt [";
  for (const std::wstring& option : kOptions) options += " " + Utf16Hex(option);
  options += " ]";
  // The list's rows are 12 units high from 2 units under its top: 188-176, 176-164, 164-152, 152-140.
  const std::string file = FormTest::FormFile(
      "/Fields [5 0 R 7 0 R] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv 6 0 R >> >>", "5 0 R 7 0 R",
      {{5, "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [5 100 195 190] /FT /Ch /T (list) " + options + " >>"},
       {6, WidgetTest::kHelvetica},
       {7, "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [5 40 195 70] /FT /Ch /Ff 131072 /T (combo) " + options +
               " >>"}});
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "out.pdf";
  {
    auto document = WidgetTest::OpenBytes(folder / "in.pdf", file);
    ASSERT_TRUE(document);
    FormTest::LoadAllAnnotations(*document);
    auto list = std::dynamic_pointer_cast<ChoiceFormField>(FormTest::FormOf(*document).FindField(L"list"));
    auto combo = std::dynamic_pointer_cast<ChoiceFormField>(FormTest::FormOf(*document).FindField(L"combo"));
    ASSERT_TRUE(list && combo);
    list->SetValue(kOptions[3], nullptr);
    combo->SetValue(kOptions[1], nullptr);
    auto widget = std::dynamic_pointer_cast<ChoiceWidgetAnnotation>(list->GetFirstWidget());
    ASSERT_TRUE(widget);
    std::wstring drawn;
    for (const CPhrase* phrase : WidgetTest::PhrasesOf(widget->GetAppearance())) {
      drawn += phrase->GetText();
      for (const auto& c : phrase->GetChars()) EXPECT_NE(c.code, std::string(1, '\0')) << "a code the font lacks";
    }
    EXPECT_EQ(drawn, kOptions[0] + kOptions[1] + kOptions[2] + kOptions[3]);
    ASSERT_TRUE(AnnotationTest::Save(*document, saved));
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  std::string expected;
  for (const std::wstring& option : kOptions) expected += Common::WideToUtf8(option);
  expected += Common::WideToUtf8(kOptions[1]);  // the combo's text
  for (const auto& [tool, arguments] :
       {std::pair{"pdftotext", std::vector<std::string>{saved.string(), "-"}},
        std::pair{"mutool", std::vector<std::string>{"draw", "-F", "txt", "-o", "-", saved.string()}}}) {
    const KeloTest::ToolResult read = KeloTest::RunTool(tool, arguments);
    ASSERT_TRUE(read.Succeeded()) << tool << ": " << read;
    EXPECT_EQ(Compact(read.output), expected) << tool;
  }
  // At 72 dpi a unit is a pixel: every row of the list has dark ink.
  const auto image = folder / "page";
  ASSERT_TRUE(
      KeloTest::RunTool("pdftoppm", {"-r", "72", "-singlefile", "-png", saved.string(), image.string()}).Succeeded());
  const KeloTest::PageImage page = KeloTest::LoadPageImage(image.string() + ".png");
  ASSERT_EQ(page.width, 200);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(Common::WideToUtf8(kOptions[static_cast<std::size_t>(row)]));
    const int top = 200 - (188 - 12 * row);
    int dark = 0;
    for (int y = top + 1; y < top + 11; ++y)
      for (int x = 8; x < 190; ++x) {
        const std::uint32_t pixel = page.pixels[static_cast<std::size_t>(y * page.width + x)];
        const int luminance = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
        if (luminance < 96) ++dark;
      }
    EXPECT_GT(dark, 10);
  }
}

}  // namespace
}  // namespace choice_widget_oracle_test
}  // namespace Core
