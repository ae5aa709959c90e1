// Keys after a click into page text and then on a stamp with the edit tool: the stamp shown
// selected takes them and the caret is gone, so Delete removes the stamp and neither Delete,
// Backspace nor typing reaches the text. The saved copies are read back with pdftotext and qpdf.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/transformer.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"

namespace selected_object_keys_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Platform::Ui::InputKind;

constexpr float kPageHeight = 792;
constexpr const char* kText = "The quick brown fox jumps";

// One line of Helvetica text and a stamp with its own appearance at 300, 500 to 420, 560.
std::filesystem::path WriteFixture(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> /Annots [6 0 R] >>");
  pdf.AddStream(4, "", std::string("BT /F1 24 Tf 72 700 Td (") + kText + ") Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(6,
                "<< /Type /Annot /Subtype /Stamp /Rect [300 500 420 560] /Name /Approved /NM (stamp) "
                "/AP << /N 7 0 R >> >>");
  pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 120 60]", "1 0 0 RG 4 w 2 2 116 56 re S");
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// The page text as pdftotext reads it, runs of white space made one space, trimmed.
std::string Words(const std::filesystem::path& pdf) {
  const auto result = KeloTest::RunTool("pdftotext", {pdf.string(), "-"});
  std::string words;
  for (const char c : result.output) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!words.empty() && words.back() != ' ') words.push_back(' ');
    } else {
      words.push_back(c);
    }
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// How many stamps qpdf finds in the file.
int Stamps(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--qdf", "--object-streams=disable", pdf.string(), "-"});
  int count = 0;
  for (std::size_t at = shown.output.find("/Subtype /Stamp"); at != std::string::npos;
       at = shown.output.find("/Subtype /Stamp", at + 1))
    ++count;
  return count;
}

void Press(ContentView& view, int key) {
  Platform::Ui::InputEvent event;
  event.kind = InputKind::KeyDown;
  event.virtualKey = key;
  view.view->OnInput(event);
  event.kind = InputKind::KeyUp;
  view.view->OnInput(event);
}

void Type(ContentView& view, char32_t character) {
  Platform::Ui::InputEvent event;
  event.kind = InputKind::Char;
  event.character = character;
  view.view->OnInput(event);
}

// A click just inside the left edge of "jumps", half way up the line.
void ClickBeforeJumps(ContentView& view, const std::filesystem::path& pdf) {
  const auto pages = KeloTest::PdftotextWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  for (const auto& word : pages[0])
    if (word.text == "jumps") {
      view.Click(static_cast<float>(word.xMin) + 1.0f, kPageHeight - static_cast<float>((word.yMin + word.yMax) / 2));
      return;
    }
  FAIL() << "no word \"jumps\"";
}

TEST(SelectedObjectKeysOracleTest, AStampClickedAfterTheTextTakesTheKeysAndTheTextStays) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  namespace Key = Platform::Ui::VirtualKey;
  struct Case {
    const char* what;
    bool clickStamp;
    int key;  // 0: the character is typed instead
    const char* text;
    int stamps;
  };
  const Case cases[] = {
      {"Delete on the stamp", true, Key::Delete, kText, 0},
      {"Backspace on the stamp", true, Key::Back, kText, 1},
      {"a letter typed on the stamp", true, 0, kText, 1},
      // The caret alone: the same keys edit the text, so the clicks above did reach it.
      {"Delete at the caret", false, Key::Delete, "The quick brown fox umps", 1},
      {"a letter typed at the caret", false, 0, "The quick brown fox xjumps", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScratchFolder folder;
    const auto fixture = WriteFixture(folder.Path() / "fox.pdf");
    ASSERT_EQ(Words(fixture), kText);
    ContentView view(fixture);
    ASSERT_TRUE(view.loaded);
    ClickBeforeJumps(view, fixture);
    ASSERT_TRUE(view.tools->IsTextEditing());
    if (c.clickStamp) {
      view.Click(360, 530);
      ASSERT_NE(view.tools->GetTransformer(), nullptr);
      EXPECT_EQ(view.tools->GetTransformer()->GetKind(), Tools::Transformer::kStampAnnotation);
      EXPECT_FALSE(view.tools->IsTextEditing()) << "the caret outlived the selection";
      EXPECT_FALSE(view.view->GetCaret().IsActive());
    }
    if (c.key != 0)
      Press(view, c.key);
    else
      Type(view, U'x');
    const auto saved = view.Save("saved.pdf");
    ASSERT_TRUE(KeloTest::QpdfCheck(saved));
    EXPECT_EQ(Words(saved), c.text);
    EXPECT_EQ(Stamps(saved), c.stamps);
  }
}

}  // namespace
}  // namespace selected_object_keys_oracle_test
