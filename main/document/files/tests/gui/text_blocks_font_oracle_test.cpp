// Two text blocks selected together by the edit tool's band in the program's view: the grow
// command and new attributes change both and leave a third block alone; bold and italic are
// offered by the faces of the blocks' family. pdftotext reads the saved copy.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/objects/write/save_context.h"
#include "core/textmodel/font_attributes.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/input_event.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace text_blocks_font_oracle_test {
namespace {

// Three lines far apart, each a text block of its own, in 12-point Helvetica.
std::string ThreeBlocksPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 "
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  pdf.AddStream(4, "",
                "BT /F1 12 Tf 72 700 Td (Alpha) Tj ET\nBT /F1 12 Tf 72 600 Td (Beta) Tj ET\n"
                "BT /F1 12 Tf 72 300 Td (Gamma) Tj ET\n");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// The height of each word's box in the saved copy.
std::map<std::string, double> Heights(const std::filesystem::path& pdf) {
  std::map<std::string, double> heights;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.empty()) return heights;
  for (const auto& word : pages[0]) heights[word.text] = word.yMax - word.yMin;
  return heights;
}

struct BandedProgram {
  bool Open() {
    KeloTest::WriteFile(program.scratch / "three.pdf", ThreeBlocksPdf());
    if (!program.Open(program.scratch / "three.pdf")) return false;
    View::DocumentView& view = program.binding->GetView();
    view.SetTool(View::DocumentView::kEdit);
    view.SetFitting(View::PageManager::kFitPage, true);
    view.Relayout();
    KeloTest::ProcessEvents();
    // From the empty left of the page, above "Alpha", to below "Beta": both blocks, not "Gamma".
    Drag(view, {40, 730}, {200, 580});
    return true;
  }
  static void Drag(View::DocumentView& view, const Math::Point& from, const Math::Point& to) {
    const auto pixel = [&](const Math::Point& p) {
      const Math::Point at = view.PageToView(0, p, true);
      return Math::IntegerPoint{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
    };
    using Platform::Ui::InputKind;
    const Math::IntegerPoint a = pixel(from);
    const Math::IntegerPoint b = pixel(to);
    for (const auto& [kind, at] :
         {std::pair{InputKind::MouseMove, a}, std::pair{InputKind::ButtonDown, a},
          std::pair{InputKind::MouseMove, Math::IntegerPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}},
          std::pair{InputKind::MouseMove, b}, std::pair{InputKind::ButtonUp, b}}) {
      Platform::Ui::InputEvent event;
      event.kind = kind;
      event.position = at;
      if (kind != InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
      view.OnInput(event);
    }
    KeloTest::ProcessEvents();
  }
  std::filesystem::path Save(const std::string& name) {
    const auto saved = program.scratch / name;
    Core::SaveContext context;
    program.document->SaveTo(saved, false, context);
    return saved;
  }
  KeloTest::OpenedProgram program;
};

TEST(TextBlocksFontOracleTest, GrowChangesEveryBlockOfTheMultiSelection) {
  KELO_REQUIRE_TOOL("pdftotext");
  BandedProgram s;
  ASSERT_TRUE(s.Open());
  Documents::DocumentViewBinding& binding = *s.program.binding;
  ASSERT_EQ(binding.GetTransformerKind(), 0x8u) << "the band selects both blocks";
  EXPECT_FALSE(binding.HasTextSelection());
  EXPECT_TRUE(binding.HasMultiSelection());
  // Bold and italic are judged by the faces of the blocks' family, as for selected text.
  const auto faces = binding.GetSelectionFontStyles();
  EXPECT_TRUE(faces.has_value());

  Command::ActionRegistry::Refresh(CommandId::kFontGrow);
  ASSERT_TRUE(Command::ActionRegistry::Get(CommandId::kFontGrow)->IsEnabled());
  Command::ActionRegistry::Run(CommandId::kFontGrow);
  const auto grown = s.Save("grown.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(grown));
  auto heights = Heights(grown);
  ASSERT_EQ(heights.size(), 3u);
  // 12 points grow to 14: the boxes of the two selected words grow alike, the third stays.
  EXPECT_NEAR(heights["Alpha"] / heights["Gamma"], 14.0 / 12.0, 0.02);
  EXPECT_NEAR(heights["Beta"] / heights["Gamma"], 14.0 / 12.0, 0.02);

  // New attributes go to the blocks banded again (the save read the pages anew).
  BandedProgram::Drag(binding.GetView(), {40, 730}, {200, 580});
  ASSERT_EQ(binding.GetTransformerKind(), 0x8u);
  Core::FontAttributes size;
  size.size = 24;
  binding.ApplyTextProperties(size);
  heights = Heights(s.Save("sized.pdf"));
  EXPECT_NEAR(heights["Alpha"] / heights["Gamma"], 2.0, 0.03);
  EXPECT_NEAR(heights["Beta"] / heights["Gamma"], 2.0, 0.03);
}

}  // namespace
}  // namespace text_blocks_font_oracle_test
