// A comment's note window on the real window offscreen: typing writes the comment (one undo step
// per session), dragging the strip moves the pop-up (one undo step per drag), a window past the
// view is pushed inside when opened and hidden otherwise, the permission to change annotations
// gates both, and the strip's text is the inverse of the note's colour. Saved files are read
// back with qpdf.

#include <gtest/gtest.h>

#include <string>

#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/objects/write/save_context.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/popup_notes/popup_note_store.h"
#include "main/annots/tests/annots_fixture.h"
#include "platform/ui/note_window.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/qpdf_check.h"
#include "testing/qpdf_json.h"
#include "testing/tool_runner.h"

namespace popup_note_window_test {
namespace {

class FakeSite : public Annots::PopupNoteSite {
 public:
  Platform::Ui::Window* Parent() override { return nullptr; }
  Math::RECT ViewRect() override { return view; }
  Math::RECT AllowedArea() override { return area; }
  bool IsViewHidden() override { return hidden; }
  bool AreCommentsHidden() override { return commentsHidden; }
  void RelayoutView() override { ++relayouts; }
  bool AskAllowed(int) override {
    ++asked;
    return allowed;
  }
  std::wstring UserName() override { return L"Tester"; }

  Math::RECT view{50, 40, 1050, 2040};
  Math::RECT area{0, 0, 4000, 4000};
  bool hidden = false, commentsHidden = false, allowed = true;
  int relayouts = 0, asked = 0;
};

struct NoteView : AnnotsTest::AnnotatedView {
  NoteView() {
    store = std::make_shared<Annots::PopupNoteStore>(site);
    host->pool = store;
    Build();
    note = std::dynamic_pointer_cast<Core::MarkupAnnotation>(CoreOf(0, "A"));
    gui = std::dynamic_pointer_cast<Annots::GUIMarkupAnnotation>(managers.Find(note.get()));
  }
  // Held: a saved page may let its annotation objects go.
  Annots::GUIMarkupAnnotation& Note() { return *gui; }
  Core::MarkupAnnotation& Markup() { return *note; }
  Core::PopupAnnotation& Popup() { return *Markup().GetPopup(); }
  // The note's window, opened when closed.
  Annots::PopupWindow& Open() {
    if (!Popup().IsOpen()) Note().TogglePopupWindow();
    Annots::PopupWindow* window = store->WindowOf(&Note());
    EXPECT_NE(window, nullptr);
    return *window;
  }
  std::filesystem::path Save(const std::string& name) {
    const auto path = folder / name;
    Core::SaveContext context;
    document.SaveTo(path, false, context);
    return path;
  }
  int Steps() { return document.GetActionHistory().GetLast() + 1; }

  FakeSite site;
  std::shared_ptr<Annots::PopupNoteStore> store;
  std::shared_ptr<Core::MarkupAnnotation> note;
  std::shared_ptr<Annots::GUIMarkupAnnotation> gui;
};

// An object's entry in qpdf's report of a file.
KeloTest::Json Entry(const std::filesystem::path& pdf, int object, const std::string& key) {
  const KeloTest::Json report = KeloTest::QpdfObjectsReport(pdf);
  const std::string name = "obj:" + std::to_string(object) + " 0 R";
  if (report.is_null() || !report.contains(name)) return {};
  const KeloTest::Json& value = report[name]["value"];
  return value.contains(key) ? value[key] : KeloTest::Json();
}

std::vector<float> RectOf(const std::filesystem::path& pdf, int object) {
  std::vector<float> numbers;
  for (const auto& number : Entry(pdf, object, "/Rect")) numbers.push_back(number.get<float>());
  return numbers;
}

TEST(PopupNoteWindowOracleTest, TypingWritesTheCommentAndASessionIsOneUndoStep) {
  KELO_REQUIRE_TOOL("qpdf");
  NoteView s;
  ASSERT_TRUE(s.loaded);
  Annots::PopupWindow& window = s.Open();
  EXPECT_EQ(window.Window().Text(), L"root");
  int markupSignals = 0;
  auto& annotations =
      dynamic_cast<Core::AnnotationsManager&>(dynamic_cast<Core::Page&>(*s.document.GetPage(0)).GetAnnotations());
  const boost::signals2::scoped_connection watch = annotations.ConnectMarkupsChanged([&] { ++markupSignals; });
  const auto dateBefore = s.Markup().GetModificationDate()->ToString();
  const int steps = s.Steps();

  // The typing's time, fixed.
  Core::Annotation::SetClock([] { return Core::PDFDate("D:20250102030405Z"); });
  window.Window().FocusEdit();
  KeloTest::TypeText(window.Window(), "X");
  // Every key reaches the comment and the comments list at once.
  EXPECT_EQ(s.Markup().GetContents(), L"rootX");
  EXPECT_EQ(s.Markup().GetAuthor(), L"Tester");
  EXPECT_EQ(markupSignals, 1);
  KeloTest::TypeText(window.Window(), "Y");
  Core::Annotation::SetClock({});
  EXPECT_EQ(s.Markup().GetContents(), L"rootXY");
  EXPECT_EQ(markupSignals, 2);
  EXPECT_EQ(s.Steps(), steps);  // the session is still open

  // Closing the note ends the session: one step (beside the close's own) that undoes both keys.
  s.Note().TogglePopupWindow();
  EXPECT_EQ(s.Steps(), steps + 2);
  auto& history = s.document.GetActionHistory();
  history.Undo(&s.document);  // the close
  history.Undo(&s.document);  // the typing
  EXPECT_EQ(s.Markup().GetContents(), L"root");
  EXPECT_EQ(s.Markup().GetAuthor(), L"Ann");
  EXPECT_EQ(s.Markup().GetModificationDate()->ToString(), dateBefore);
  EXPECT_EQ(markupSignals, 3);
  history.Redo(&s.document);
  EXPECT_EQ(s.Markup().GetContents(), L"rootXY");

  const auto typed = s.Save("typed.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(typed));
  EXPECT_EQ(Entry(typed, AnnotsTest::kNoteA, "/Contents"), "u:rootXY");
  EXPECT_EQ(Entry(typed, AnnotsTest::kNoteA, "/T"), "u:Tester");
  EXPECT_NE(Entry(typed, AnnotsTest::kNoteA, "/M").get<std::string>().find("20250102030405"), std::string::npos);
}

TEST(PopupNoteWindowOracleTest, AStripDragIsOneUndoStepRestoringThePopupRect) {
  KELO_REQUIRE_TOOL("qpdf");
  NoteView s;
  Annots::PopupWindow& window = s.Open();
  ASSERT_TRUE(window.Window().IsVisible());
  const Math::Rectangle before = s.Popup().GetRect();
  const Math::RECT shown = window.Window().ScreenRect();
  const int steps = s.Steps();

  KeloTest::Drag(window.Window(), 30, 8, 70, 28, 1);
  EXPECT_EQ(s.Steps(), steps + 1);
  const Math::RECT moved = window.Window().ScreenRect();
  EXPECT_EQ(moved.left - shown.left, 40);
  EXPECT_EQ(moved.top - shown.top, 20);
  const Math::Rectangle after = s.Popup().GetRect();
  // Right and down on screen: right and down on the page, the size kept.
  EXPECT_GT(after.left, before.left);
  EXPECT_LT(after.top, before.top);
  EXPECT_NEAR(after.GetWidth(), before.GetWidth(), 1.0f);
  EXPECT_NEAR(after.GetHeight(), before.GetHeight(), 1.0f);
  EXPECT_LT(after.bottom, after.top);  // stored bottom-up

  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(s.Popup().GetRect(), before);
  const auto undone = s.Save("undone.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(undone));
  EXPECT_EQ(RectOf(undone, AnnotsTest::kPopupA), (std::vector<float>{200, 600, 380, 720}));
}

TEST(PopupNoteWindowOracleTest, APopupPastTheViewIsPushedInsideWhilePlacedAndHiddenOtherwise) {
  KELO_REQUIRE_TOOL("qpdf");
  NoteView s;
  Annots::PopupWindow& window = s.Open();
  const Math::RECT inside = window.Window().ScreenRect();
  // Just opened, a note reaching past the view's right edge is pushed inside and the corrected
  // rectangle stored.
  s.site.view.right = inside.right - 30;
  window.UpdatePlacement();
  EXPECT_FALSE(window.IsOffArea());
  EXPECT_TRUE(window.Window().IsVisible());
  EXPECT_EQ(window.Window().ScreenRect().right, s.site.view.right);
  EXPECT_EQ(window.Window().ScreenRect().left, inside.left - 30);
  const float stored = s.Popup().GetRect().left;
  EXPECT_LT(stored, 200.0f);
  // Placed again with no placement under way, a note past the edge is hidden, not moved.
  s.site.view.right -= 30;
  window.UpdatePlacement();
  EXPECT_TRUE(window.IsOffArea());
  EXPECT_FALSE(window.Window().IsVisible());
  EXPECT_EQ(s.Popup().GetRect().left, stored);
  // A screen's work area that ends before the view's edge bounds it too: never off every screen.
  s.site.area.right = s.site.view.right - 50;
  window.RequestAutoPlacement();
  window.UpdatePlacement();
  EXPECT_EQ(window.Window().ScreenRect().right, s.site.area.right);
  EXPECT_TRUE(window.Window().IsVisible());
  const auto saved = s.Save("inside.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto rect = RectOf(saved, AnnotsTest::kPopupA);
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_NEAR(rect[0], s.Popup().GetRect().left, 0.01);
  EXPECT_NEAR(rect[2] - rect[0], 180.0f, 1.0f);
}

TEST(PopupNoteWindowTest, WithoutThePermissionTheTextIsReadOnlyAndTheStripMovesNothing) {
  NoteView s;
  Annots::PopupWindow& window = s.Open();
  s.host->allowed = false;
  s.site.allowed = false;
  window.Attach(s.Note());
  EXPECT_TRUE(window.Window().IsReadOnly());
  const Math::RECT shown = window.Window().ScreenRect();
  const Math::Rectangle before = s.Popup().GetRect();
  const int steps = s.Steps();
  KeloTest::Drag(window.Window(), 30, 8, 70, 28, 1);
  EXPECT_EQ(window.Window().ScreenRect(), shown);
  EXPECT_EQ(s.Popup().GetRect(), before);
  EXPECT_EQ(s.Steps(), steps);
  window.Window().FocusEdit();
  KeloTest::TypeText(window.Window(), "X");
  EXPECT_EQ(s.Markup().GetContents(), L"root");
}

TEST(PopupNoteWindowTest, TheStripTextIsTheInverseOfTheNoteColour) {
  NoteView s;
  Annots::PopupWindow& window = s.Open();
  // The fixture's note is yellow.
  EXPECT_EQ(window.Window().Color(), 0xFFFF00u);
  EXPECT_EQ(window.Window().TitleTextColor(), 0x0000FFu);
  s.Note().SetColor(0xFFFFFF);
  EXPECT_EQ(window.Window().TitleTextColor(), 0x000000u);
  // Without a colour of its own a note takes the default one.
  s.Markup().SetColor(0);
  Annots::PopupWindow plain(s.site);
  EXPECT_EQ(plain.Window().Color(), 0xFFC768u);
}

}  // namespace
}  // namespace popup_note_window_test
