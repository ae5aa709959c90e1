// Typing into page text through the view: a click with the edit tool places the caret, typed
// characters and Backspace go through the view's input handler into the page, and every key is one
// undo step. The saved copies are checked with qpdf and read with pdftotext.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/document/history/action_location.h"
#include "core/document/history/dummy_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/text/caret.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/tools/edit/text_link_handler.h"
#include "main/tools/headers_footers/colontitle_text_transformer.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/colontitle_fixture.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/whole_file.h"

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
  explicit HelloView(float zoom = 300, const std::function<void(View::DocumentViewParts&)>& adjust = {})
      : view(KeloTest::SamplePath("std14-helloworld-v17.pdf"), zoom, adjust) {}
  // A click on the left half of the first letter of "world!".
  void ClickBeforeWorld() {
    const auto pages = KeloTest::PdftotextWords(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    for (const auto& word : pages[0])
      if (word.text == "world!") {
        const float height = view.Page().GetSize().y;
        const Math::Point point(static_cast<float>(word.xMin) + 1.0f,
                                height - static_cast<float>((word.yMin + word.yMax) / 2));
        // A page larger than the window is scrolled to the word first.
        view.view->ShowPagePoint(0, point, true);
        view.view->Relayout();
        view.Click(point.x, point.y);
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
  const int notified = s.view.commands->Count(s.view.commands->notified, CommandId::kEditGroup);
  Type(s.view, U"dear ");
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), 4) << "one step for each key";
  EXPECT_EQ(s.view.commands->Count(s.view.commands->notified, CommandId::kEditGroup), notified + 5);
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

// A new text started after an undo is reported placed, and the document changed, though the
// step it records leaves the end of the history where it was.
TEST(CaretEditingOracleTest, ANewTextAfterAnUndoIsReportedPlaced) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  HelloView s;
  ASSERT_TRUE(s.view.loaded);
  Core::ActionHistory& history = s.view.document.GetActionHistory();
  history.Push(std::make_unique<Core::DummyAction>(0));
  history.Push(std::make_unique<Core::DummyAction>(0));
  history.Undo(&s.view.document);
  const Math::IntegerPoint at = s.view.At(20, 20);
  EXPECT_EQ(s.view.tools->TypeTextClick(Math::Point(static_cast<float>(at.x), static_cast<float>(at.y))), 0);
  EXPECT_TRUE(s.view.tools->IsTextEditing());
  EXPECT_EQ(history.GetCurrent(), 1);
  EXPECT_EQ(history.GetLast(), 1);
  EXPECT_EQ(s.view.commands->Count(s.view.commands->refreshed, CommandId::kSaveFile), 1) << "Save is offered";
}

// A form field being edited, which takes every character it is offered (or refuses it for want
// of a font).
class EditingField : public View::GUIAnnotationsManager {
 public:
  bool OnChar(char32_t character, bool& missingFont) override {
    if (noFont) {
      missingFont = true;
      return false;
    }
    taken.push_back(character);
    return true;
  }
  std::u32string taken;
  bool noFont = false;
};

// Where a typed character goes: nowhere with the select-text tool or for Escape, into a form
// field being edited before the page text, into the page text otherwise.
TEST(CaretEditingOracleTest, TypedCharactersReachThePageTextOnlyWhereNothingElseTakesThem) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  struct Row {
    const char* name;
    int tool;
    char32_t character;
    bool field;
    bool fieldWithoutFont;
    int steps;  // on the history afterwards
    std::u32string fieldTook;
    bool warning;
  };
  const Row rows[] = {
      {"a letter with the edit tool", View::DocumentView::kEdit, U'x', false, false, 1, U"", false},
      {"a letter with the select-text tool", View::DocumentView::kSelectText, U'x', false, false, 0, U"", false},
      {"Escape", View::DocumentView::kEdit, 0x1B, false, false, 0, U"", false},
      {"a tab", View::DocumentView::kEdit, 0x09, false, false, 0, U"", false},
      {"a carriage return", View::DocumentView::kEdit, 0x0D, false, false, 1, U"", false},
      {"a letter while a field is edited", View::DocumentView::kEdit, U'x', true, false, 0, U"x", false},
      {"a letter the field has no font for", View::DocumentView::kEdit, U'x', true, true, 1, U"", true},
  };
  for (const Row& row : rows) {
    auto field = std::make_shared<EditingField>();
    field->noFont = row.fieldWithoutFont;
    HelloView s(300, [&](View::DocumentViewParts& parts) {
      if (row.field) parts.managers[View::GUIAnnotationsManager::kWidget] = field;
    });
    ASSERT_TRUE(s.view.loaded);
    s.ClickBeforeWorld();
    ASSERT_TRUE(s.view.tools->IsTextEditing()) << row.name;
    // The select-text tool keeps the caret where the edit tool placed it.
    if (row.tool != View::DocumentView::kEdit) s.view.view->SetTool(row.tool);
    Type(s.view, std::u32string(1, row.character));
    EXPECT_EQ(s.view.document.GetActionHistory().GetLast() + 1, row.steps) << row.name;
    EXPECT_EQ(field->taken, row.fieldTook) << row.name;
    EXPECT_EQ(s.view.view->HasMissingFontWarning(), row.warning) << row.name;
  }
}

// The caret is kept 15 pixels inside the left edge and 10 above the bottom edge.
TEST(CaretEditingOracleTest, ACaretNearAnEdgeIsScrolledInsideIt) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  // At 1600 % the page reaches far past the window on every side of the word.
  HelloView s(1600);
  ASSERT_TRUE(s.view.loaded);
  s.ClickBeforeWorld();
  ASSERT_TRUE(s.view.tools->IsTextEditing());
  const Math::Point client = s.view.view->GetClientSize();
  struct Row {
    const char* name;
    bool horizontal;
    float placeAt;  // the caret's left x or bottom y before
    float expected;  // after
  };
  const Row rows[] = {
      {"5 pixels from the left edge", true, 5, 15},
      {"12 pixels above the bottom edge", false, client.y - 12, client.y - 10},
      {"in the middle", true, client.x / 2, client.x / 2},
  };
  for (const Row& row : rows) {
    Math::Point top;
    Math::Point bottom;
    ASSERT_TRUE(s.view.tools->GetCaretLine(top, bottom)) << row.name;
    const float now = row.horizontal ? top.x : std::max(top.y, bottom.y);
    const int shift = static_cast<int>(std::lround(now - row.placeAt));
    s.view.view->GetPageManager().ScrollBy(row.horizontal ? shift : 0, row.horizontal ? 0 : shift);
    s.view.view->Relayout();
    ASSERT_TRUE(s.view.tools->GetCaretLine(top, bottom)) << row.name;
    ASSERT_NEAR(row.horizontal ? top.x : std::max(top.y, bottom.y), row.placeAt, 1) << row.name;
    EXPECT_EQ(s.view.tools->ScrollCaretIntoView(), row.placeAt != row.expected) << row.name;
    ASSERT_TRUE(s.view.tools->GetCaretLine(top, bottom)) << row.name;
    EXPECT_NEAR(row.horizontal ? top.x : std::max(top.y, bottom.y), row.expected, 1) << row.name;
  }
}

// The caret keys of the edit tool: moves by character, word and line end, and Ctrl+D.
TEST(CaretEditingOracleTest, TheArrowKeysMoveTheCaretAndShiftExtendsTheSelection) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  KELO_REQUIRE_TOOL("pdftotext");
  namespace K = Platform::Ui::VirtualKey;
  namespace M = Platform::Ui::Modifier;
  struct Row {
    const char* name;
    std::vector<std::pair<int, unsigned>> keys;
    std::u32string typed;
    std::string saved;
  };
  const std::vector<Row> rows = {
      {"left", {{K::Left, 0}}, U"X", "Hello,X world!"},
      {"right twice", {{K::Right, 0}, {K::Right, 0}}, U"X", "Hello, woXrld!"},
      {"end of the line", {{K::End, 0}}, U"X", "Hello, world!X"},
      {"start of the line", {{K::Home, 0}}, U"X", "XHello, world!"},
      {"word right", {{K::Right, M::Control}}, U"X", "Hello, world!X"},
      {"shift and right select what typing replaces",
       {{K::Shift, M::Shift}, {K::Right, M::Shift}, {K::Right, M::Shift}},
       U"X",
       "Hello, Xrld!"},
      {"ctrl+D lets the selection go", {{K::Right, M::Shift}, {'D', M::Control}}, U"X", "Hello, wXorld!"},
  };
  for (const Row& row : rows) {
    HelloView s;
    ASSERT_TRUE(s.view.loaded);
    s.ClickBeforeWorld();
    for (const auto& [key, modifiers] : row.keys) {
      Platform::Ui::InputEvent event;
      event.kind = InputKind::KeyDown;
      event.virtualKey = key;
      event.modifiers = modifiers;
      s.view.view->OnInput(event);
    }
    Type(s.view, row.typed);
    EXPECT_EQ(s.SavedWords("moved"), row.saved) << row.name;
  }
}

// A click on a header's text puts the caret into the header item's own text, framed by the
// header/footer transformer; a typed character goes into the item, not into the page.
TEST(CaretEditingOracleTest, AClickOnAHeaderEditsTheHeaderItemsText) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "three.pdf", ColontitleTest::PagesPdf(3));
  ContentView s(folder.Path() / "three.pdf", 200);
  ASSERT_TRUE(s.loaded);
  auto item = ColontitleTest::AddItem(s.document, Core::AllPages, "BT /F1 12 Tf 40 370 Td (Running head) Tj ET");
  item->GetColontitlePage().PrepareTextBlocks();
  s.WaitRendered();
  s.Click(45, 374);
  ASSERT_TRUE(s.tools->IsTextEditing());
  const auto* header = dynamic_cast<Tools::ColontitleTextTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItem(), item);
  EXPECT_EQ(header->GetPageIndex(), 0);
  Type(s, U"X");
  EXPECT_NE(ColontitleTest::ItemText(*item).find(L'X'), std::wstring::npos) << ColontitleTest::ItemText(*item);
  {
    Core::Page::ContentLock body(s.Page());
    EXPECT_EQ(s.Page().GetTextBlockCount(), 1);
  }
  // Every page shows the edited header in the saved copy; the bodies stay as they were.
  if (!KeloTest::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is missing: the saved copy is not read";
  const std::string saved = Words(s.Save("header.pdf"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), 'X'), 3) << saved;
  for (const char* body : {"Body 1", "Body 2", "Body 3"}) EXPECT_NE(saved.find(body), std::string::npos) << saved;
}

// Typing and deleting in a header are steps of the header item: undone and redone, each reports the
// item's page set (every page), and the saved copy shows the item's text on every page as it was.
TEST(CaretEditingOracleTest, EditsOfAHeaderAreUndoneAsStepsOfTheItem) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "three.pdf", ColontitleTest::PagesPdf(3));
  ContentView s(folder.Path() / "three.pdf", 200);
  ASSERT_TRUE(s.loaded);
  auto item = ColontitleTest::AddItem(s.document, Core::AllPages, "BT /F1 12 Tf 40 370 Td (Running head) Tj ET");
  item->GetColontitlePage().PrepareTextBlocks();
  s.WaitRendered();
  s.Click(45, 374);
  ASSERT_TRUE(s.tools->IsTextEditing());
  Core::ActionHistory& history = s.document.GetActionHistory();
  const int before = history.GetLast();
  Type(s, U"QZ");
  Key(s, Platform::Ui::VirtualKey::Back);
  ASSERT_EQ(history.GetLast(), before + 3) << "one step a key";
  const auto text = [&] { return ColontitleTest::ItemText(*item); };
  const auto has = [&](wchar_t c) { return text().find(c) != std::wstring::npos; };
  EXPECT_TRUE(has(L'Q') && !has(L'Z')) << text();
  struct Step {
    bool undo;
    bool q, z;
  };
  for (const Step step : {Step{true, true, true}, Step{true, true, false}, Step{true, false, false},
                          Step{false, true, false}, Step{false, true, true}}) {
    const Core::ActionLocation at = step.undo ? history.Undo(&s.document) : history.Redo(&s.document);
    EXPECT_EQ(at.page, Core::ActionLocation::kEveryPage) << (step.undo ? "undo" : "redo");
    EXPECT_EQ(has(L'Q'), step.q) << text();
    EXPECT_EQ(has(L'Z'), step.z) << text();
  }
  // Typed after an undo, the key drops the redone step and is a step of the item too.
  history.Undo(&s.document);
  Type(s, U"J");
  EXPECT_TRUE(has(L'J') && has(L'Q') && !has(L'Z')) << text();
  EXPECT_EQ(history.Undo(&s.document).page, Core::ActionLocation::kEveryPage);
  EXPECT_FALSE(has(L'J')) << text();
  EXPECT_EQ(history.Redo(&s.document).page, Core::ActionLocation::kEveryPage);
  if (!KeloTest::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is missing: the saved copy is not read";
  const std::string saved = Words(s.Save("header.pdf"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), 'Q'), 3) << saved;
  EXPECT_EQ(std::count(saved.begin(), saved.end(), 'J'), 3) << saved;
}

// The host that counts how often the font controls were told the caret's attributes.
class AttributesHost : public ViewGuiTest::TestHost {
 public:
  void ShowCaretTextProperties() override { ++shown; }
  int shown = 0;
};

// A click of the type-text tool on an empty spot starts a text there, and the font controls show
// what it will be typed in; a click on the text it started does not start another.
TEST(CaretEditingOracleTest, ANewTextShowsItsAttributesInTheFontControls) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  auto host = std::make_shared<AttributesHost>();
  HelloView s(100, [&](View::DocumentViewParts& parts) { parts.host = host; });
  ASSERT_TRUE(s.view.loaded);
  s.view.view->SetTool(View::DocumentView::kTypeText);
  const int steps = s.view.document.GetActionHistory().GetLast();
  s.view.Click(100, 100);
  EXPECT_TRUE(s.view.tools->IsTextEditing());
  EXPECT_EQ(s.view.document.GetActionHistory().GetLast(), steps + 1);
  EXPECT_EQ(host->shown, 1);
}

// Selecting the text of pages that hold none tells so only when asked to report.
TEST(CaretEditingOracleTest, SelectingPagesWithoutTextReportsOnlyWhenAsked) {
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "empty.pdf", "10 10 50 50 re f\n");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  {
    // A box shown here would find no answer and fail the test.
    KeloTest::ScriptedResponder silent;
    EXPECT_FALSE(s.tools->SelectTextOfPages(0, 0, false));
    EXPECT_EQ(silent.Seen().size(), 0u);
  }
  KeloTest::ScriptedResponder responder;
  std::wstring message;
  std::wstring title;
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    message = dynamic_cast<Message::Dialog&>(box).Text();
    title = box.Title();
    box.Click(Message::Id::Ok);
  });
  EXPECT_FALSE(s.tools->SelectTextOfPages(0, 0, true));
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(message, L"The selected pages contain no text.");
  EXPECT_EQ(title, L"Kelo PDF 5");
}

// Text a form draws on the page is not the page's own: typing or deleting there changes nothing,
// leaves the page unmodified and says why, once for each key; the page's own line still takes what
// is typed.
TEST(CaretEditingOracleTest, TypingIntoAFormsTextIsRefusedWithAMessage) {
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(
      scratch.Path() / "Café form.pdf", "BT /F1 12 Tf 72 720 Td (the page line) Tj ET q 2 0 0 2 72 500 cm /Fm1 Do Q",
      "/Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R >>",
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
       "stream:/Type /XObject /Subtype /Form /BBox [0 0 300 100] /Resources << /Font << /F1 5 0 R >> >>|"
       "BT /F1 10 Tf 0 10 Td (a needle in a form) Tj ET"});
  ContentView s(pdf, 150);
  ASSERT_TRUE(s.loaded);
  // The form's "needle" (scaled twice: baseline 520, 20 units high), then the page's "line".
  s.view->ShowPagePoint(0, Math::Point(100, 526), true);
  s.view->Relayout();
  s.Click(100, 526);
  ASSERT_TRUE(s.tools->IsTextEditing());
  const int steps = s.document.GetActionHistory().GetLast();
  {
    KeloTest::ScriptedResponder responder;
    std::vector<std::wstring> messages;
    for (int i = 0; i < 4; ++i)
      responder.Dialog([&](Platform::Ui::Dialog& box) {
        messages.push_back(dynamic_cast<Message::Dialog&>(box).Text());
        box.Click(Message::Id::Ok);
      });
    Type(s, U"xy");
    Key(s, Platform::Ui::VirtualKey::Back);
    Key(s, Platform::Ui::VirtualKey::Delete);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(messages, std::vector<std::wstring>(
                            4, L"This text belongs to a form drawn on the page and cannot be edited here."));
  }
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps);
  EXPECT_FALSE(s.document.GetPage(0)->IsModified());
  s.Click(140, 724);
  KeloTest::ScriptedResponder silent;  // a box here would find no answer and fail the test
  Type(s, U"x");
  EXPECT_EQ(silent.Seen().size(), 0u);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps + 1);
}

}  // namespace
}  // namespace caret_editing_oracle_test
