// Page text selected by a drag in the reading tools (select text, and the hand tool over text) in
// a real view on a reportlab page: the words pdftotext -bbox places under the drag are drawn
// selected, offered as the X selection and copied; the hand tool keeps the page text unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/text/caret.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/child_process.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_event.h"
#include "testing/page_comparison.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace select_text_oracle_test {
namespace {

using ContentViewTest::ContentView;

constexpr double kPageHeight = 792;

std::filesystem::path MakeFixture(const std::filesystem::path& folder) {
  const auto path = folder / "text.pdf";
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_text_fixture.py");
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {script.string(), path.string()});
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  return path;
}

// A word as pdftotext places it, in page space (y up).
struct Word {
  std::string text;
  double left, bottom, right, top;
};

std::vector<Word> Words(const std::filesystem::path& pdf) {
  std::vector<Word> words;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.empty()) return words;
  for (const auto& w : pages[0]) words.push_back({w.text, w.xMin, kPageHeight - w.yMax, w.xMax, kPageHeight - w.yMin});
  return words;
}

const Word* Find(const std::vector<Word>& words, const std::string& text) {
  for (const auto& word : words)
    if (word.text == text) return &word;
  return nullptr;
}

// The share of the word's pixels on the shown page tinted blue by the selection.
double SelectedShare(const KeloTest::PageImage& page, const Word& word, float pixelsPerUnit) {
  const int left = static_cast<int>(std::ceil(word.left * pixelsPerUnit));
  const int right = static_cast<int>(std::floor(word.right * pixelsPerUnit));
  const int top = static_cast<int>(std::ceil((kPageHeight - word.top) * pixelsPerUnit));
  const int bottom = static_cast<int>(std::floor((kPageHeight - word.bottom) * pixelsPerUnit));
  int tinted = 0;
  int all = 0;
  for (int y = top; y < bottom && y < page.height; ++y) {
    for (int x = left; x < right && x < page.width; ++x) {
      const std::uint32_t pixel = page.pixels[static_cast<std::size_t>(y) * page.width + x];
      const int red = static_cast<int>((pixel >> 16) & 0xFF);
      const int blue = static_cast<int>(pixel & 0xFF);
      ++all;
      if (blue - red > 40) ++tinted;
    }
  }
  return all ? static_cast<double>(tinted) / all : 0.0;
}

struct SelectView {
  SelectView() : fixture(MakeFixture(scratch.Path())), view(fixture) {}
  KeloTest::ScratchFolder scratch;
  std::filesystem::path fixture;
  ContentView view;
};

TEST(SelectTextOracleTest, ADragOverTwoWordsSelectsShowsAndCopiesExactlyThem) {
  KELO_REQUIRE_TOOL("pdftotext");
  struct Case {
    const char* what;
    int tool;
  };
  for (const Case c : {Case{"select text", View::DocumentView::kSelectText}, Case{"hand", View::DocumentView::kHand}}) {
    SCOPED_TRACE(c.what);
    SelectView s;
    ASSERT_TRUE(s.view.loaded);
    const auto words = Words(s.fixture);
    const Word* alpha = Find(words, "alpha");
    const Word* bravo = Find(words, "bravo");
    const Word* charlie = Find(words, "charlie");
    const Word* delta = Find(words, "delta");
    ASSERT_TRUE(alpha && bravo && charlie && delta);
    s.view.view->SetTool(c.tool);
    Platform::Ui::Clipboard::Clear();
    const float middle = static_cast<float>((bravo->bottom + bravo->top) / 2);
    s.view.DragPixels(s.view.At(static_cast<float>(bravo->left) + 0.5f, middle),
                      s.view.At(static_cast<float>(charlie->right) - 0.5f, middle));
    Core::CCaret& caret = dynamic_cast<Core::CCaret&>(s.view.document.GetCaret());
    ASSERT_TRUE(caret.HasSelection());
    std::wstring selected;
    caret.GetSelectedText(selected);
    EXPECT_EQ(selected, L"bravo charlie");
    // The X selection, where the platform has one (the offscreen platform has none).
    if (const auto primary = Platform::Ui::Clipboard::SelectionText()) {
      EXPECT_EQ(*primary, L"bravo charlie");
    }
    EXPECT_TRUE(s.view.tools->CanCopy());
    s.view.tools->Copy();
    EXPECT_EQ(Platform::Ui::Clipboard::Text().value_or(L""), L"bravo charlie");

    const KeloTest::PageImage shown = s.view.ShownPage();
    const float scale = s.view.PixelsPerUnit();
    EXPECT_GT(SelectedShare(shown, *bravo, scale), 0.5) << "drawn selected";
    EXPECT_GT(SelectedShare(shown, *charlie, scale), 0.5);
    EXPECT_EQ(SelectedShare(shown, *alpha, scale), 0.0) << "not selected, not drawn so";
    EXPECT_EQ(SelectedShare(shown, *delta, scale), 0.0);

    // Typing and the delete keys leave the page text alone in both reading tools.
    namespace Key = Platform::Ui::VirtualKey;
    s.view.view->OnKeyDown(Key::Back, 0);
    s.view.view->OnKeyDown(Key::Delete, 0);
    s.view.tools->Char(U'x');
    EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), -1) << "nothing was edited";

    // A press beside the text lets the selection go and shows none.
    s.view.Click(300, 300);
    EXPECT_FALSE(caret.HasSelection());
    EXPECT_EQ(SelectedShare(s.view.ShownPage(), *bravo, scale), 0.0);
  }
}

}  // namespace
}  // namespace select_text_oracle_test
