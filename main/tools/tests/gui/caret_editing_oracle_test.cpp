// Typing into page text through the view: a click with the edit tool places the caret, typed
// characters and Backspace go through the view's input handler into the page, and every key is one
// undo step. The saved copies are checked with qpdf and read with pdftotext.

#include <vector>

#include "core/document/history/action_history.h"
#include "core/text/caret.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/text_link_handler.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace caret_editing_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Platform::Ui::InputKind;

// The page text as pdftotext reads it, runs of white space made one space, trimmed.
std::string Words(const std::filesystem::path& pdf) {
  const auto result = KeloTest::RunTool("pdftotext", {"-layout", pdf.string(), "-"});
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

void Type(ContentView& view, const std::u32string& text) {
  for (const char32_t c : text) {
    Platform::Ui::InputEvent event;
    event.kind = InputKind::Char;
    event.character = c;
    view.view->OnInput(event);
  }
}

void Key(ContentView& view, int key, unsigned modifiers = 0) {
  Platform::Ui::InputEvent event;
  event.kind = InputKind::KeyDown;
  event.virtualKey = key;
  event.modifiers = modifiers;
  view.view->OnInput(event);
  event.kind = InputKind::KeyUp;
  view.view->OnInput(event);
}

struct HelloView {
  // At 300 % a character is wide enough to click on either half.
  HelloView() : view(KeloTest::SamplePath("std14-helloworld-v17.pdf"), 300) {}
  // A click on the left half of the first letter of "world!".
  void ClickBeforeWorld() {
    const auto pages = KeloTest::PdftotextWords(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    for (const auto& word : pages[0])
      if (word.text == "world!") {
        const float height = view.Page().GetSize().y;
        view.Click(static_cast<float>(word.xMin) + 1.0f, height - static_cast<float>((word.yMin + word.yMax) / 2));
        return;
      }
    FAIL() << "no word \"world!\"";
  }
  std::string SavedWords(const std::string& name) {
    const auto saved = view.Save(name + ".pdf");
    EXPECT_TRUE(KeloTest::QpdfCheck(saved)) << name;
    return Words(saved);
  }
  ContentView view;
};

TEST(CaretEditingOracleTest, AClickBeforeAWordTypedIntoAndBackspacedOutIsSavedAsShown) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  HelloView s;
  ASSERT_TRUE(s.view.loaded);
  s.ClickBeforeWorld();
  ASSERT_TRUE(s.view.tools->IsTextEditing());
  EXPECT_TRUE(s.view.view->GetCaret().IsActive());
  const int notified = s.view.commands->Count(s.view.commands->notified, 2234);
  Type(s.view, U"dear ");
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 4) << "one step for each key";
  EXPECT_EQ(s.view.commands->Count(s.view.commands->notified, 2234), notified + 5);
  EXPECT_EQ(s.SavedWords("typed"), "Hello, dear world!");
  // The save ends the undo history; the caret stays where it was.
  for (int i = 0; i < 5; ++i) Key(s.view, Platform::Ui::VirtualKey::Back);
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 4);
  EXPECT_EQ(s.SavedWords("deleted"), "Hello, world!");
}

// Typing "dear " and five Backspaces make ten steps; undo and redo walk the states between.
TEST(CaretEditingOracleTest, UndoAndRedoWalkTheStatesOfTypingAndDeletion) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  KELO_REQUIRE_TOOL("pdftotext");
  const std::vector<std::string> states = {"Hello, world!",     "Hello, dworld!",    "Hello, deworld!",
                                           "Hello, deaworld!",  "Hello, dearworld!", "Hello, dear world!",
                                           "Hello, dearworld!", "Hello, deaworld!",  "Hello, deworld!",
                                           "Hello, dworld!",    "Hello, world!"};
  struct Row {
    int undos;
    int redos;
  };
  for (const Row row : {Row{1, 0}, Row{5, 0}, Row{8, 0}, Row{10, 0}, Row{10, 3}, Row{10, 10}, Row{6, 4}}) {
    HelloView s;
    ASSERT_TRUE(s.view.loaded);
    s.ClickBeforeWorld();
    Type(s.view, U"dear ");
    for (int i = 0; i < 5; ++i) Key(s.view, Platform::Ui::VirtualKey::Back);
    Core::ActionHistory& history = s.view.document.GetActionHistory();
    ASSERT_EQ(history.GetLast(), 9);
    for (int i = 0; i < row.undos; ++i) history.Undo(&s.view.document);
    for (int i = 0; i < row.redos; ++i) history.Redo(&s.view.document);
    const int applied = 10 - row.undos + row.redos;
    EXPECT_EQ(s.SavedWords("state"), states[static_cast<std::size_t>(applied)])
        << row.undos << " undos, " << row.redos << " redos";
  }
}

}  // namespace
}  // namespace caret_editing_oracle_test
