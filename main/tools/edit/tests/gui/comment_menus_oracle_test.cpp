// The comments of a real view under the right click and the double click: each kind gets its own
// menu, every row of which has a text in the program's tables, and the comment becomes the one its
// family's commands act on, so that the first row opens its pop-up note and the delete row deletes
// it. A double click opens the pop-up of the comment under it, and a new note opens its own.

#include <string>

#include "common/localization/localization_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/popup_annotation.h"
#include "main/annots/managers/gui_annotations_manager.h"
#include "main/command/command_ids.h"
#include "main/tools/edit/view_context_menus.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "testing/temp_store_home.h"

namespace comment_menus_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Tools::ContextHit;

// One comment of each kind on the page, apart from each other; the note and the highlight have
// pop-ups, closed.
std::filesystem::path Fixture(const std::filesystem::path& folder) {
  return ContentViewTest::WriteContentPdf(
      folder / "comments.pdf", "", "",
      {"<< /Type /Annot /Subtype /Text /Rect [100 700 120 720] /Contents (old) /Popup 6 0 R >>",
       "<< /Type /Annot /Subtype /Popup /Rect [150 600 330 700] /Parent 5 0 R >>",
       "<< /Type /Annot /Subtype /Highlight /Rect [100 600 200 620] /QuadPoints [100 620 200 620 100 600 200 600] "
       "/C [1 1 0] /Popup 8 0 R >>",
       "<< /Type /Annot /Subtype /Popup /Rect [250 560 430 660] /Parent 7 0 R >>",
       "<< /Type /Annot /Subtype /Stamp /Rect [300 480 400 530] /Name /Approved >>",
       "<< /Type /Annot /Subtype /Ink /Rect [95 395 205 455] /InkList [[100 400 150 450 200 400]] /BS << /W 3 >> >>",
       "<< /Type /Annot /Subtype /Square /Rect [300 300 400 380] /C [1 0 0] /IC [1 0 0] >>",
       "<< /Type /Annot /Subtype /Link /Rect [100 200 200 230] /A << /S /URI /URI (http://example.org/) >> >>",
       "<< /Type /Annot /Subtype /Caret /Rect [300 150 320 170] >>"},
      "0 0 612 792", "/Annots [5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R 11 0 R 12 0 R 13 0 R]");
}

Math::Point Client(ContentView& s, float x, float y) {
  const Math::IntegerPoint at = s.At(x, y);
  return Math::Point(static_cast<float>(at.x), static_cast<float>(at.y));
}

// The rows of a menu without a text, with the ids of its items.
std::string Blank(const Platform::Ui::Menu& menu, std::string& ids) {
  std::string blank;
  for (const auto& item : menu.Items()) {
    if (item.separator) continue;
    if (item.submenu) blank += Blank(*item.submenu, ids);
    ids += std::to_string(item.id) + " ";
    if (item.text.empty()) blank += std::to_string(item.id) + " ";
  }
  return blank;
}

bool PopupOpen(const Annots::GUIAnnotation* shown) {
  const auto* markup = shown ? dynamic_cast<const Core::MarkupAnnotation*>(shown->GetCoreAnnotation().get()) : nullptr;
  return markup && markup->GetPopup() && markup->GetPopup()->IsOpen();
}

TEST(CommentMenusOracleTest, EachCommentKindHasItsMenuWithTextsAndItsCommandsFindIt) {
  KeloTest::TempStoreHome home;
  ASSERT_TRUE(Common::LocalizationManager::Instance().Initialize(Platform::Registry::RootKey::CurrentUser))
      << Common::LocalizationManager::Instance().InitializeError();
  KeloTest::ScratchFolder scratch;
  ContentView s(Fixture(scratch.Path()));
  ASSERT_TRUE(s.loaded);
  s.WaitRendered();
  // The program's texts; every command counts as enabled without a program around the view.
  Tools::ViewContextMenus::Sources sources;
  sources.enabled = [](int) { return true; };
  const Tools::ViewContextMenus menus(sources);
  Annots::ViewAnnotationManagers& m = *s.managers;
  const struct {
    const char* what;
    float x, y;
    ContextHit hit;
    Annots::GUIAnnotationsManager* manager;
    int popupCommand;  // 0: the kind has no pop-up row
  } cases[] = {
      {"note", 110, 710, ContextHit::kNote, m.text.get(), CommandId::kStickerPopup},
      {"highlight", 150, 610, ContextHit::kTextMarkup, m.textMarkup.get(), CommandId::kHighlightPopup},
      {"stamp", 350, 505, ContextHit::kStamp, m.stamp.get(), CommandId::kStampShowPopup},
      {"ink", 125, 425, ContextHit::kInk, m.ink.get(), CommandId::kPencilPopup},
      {"shape", 350, 340, ContextHit::kShape, m.shape.get(), CommandId::kEllipsePopup},
      {"link", 150, 215, ContextHit::kLink, m.link.get(), 0},
      {"caret", 310, 160, ContextHit::kCaretAnnotation, m.caret.get(), CommandId::kCaretPopup},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.tools->DestroyTransformer();
    c.manager->SetCurrent(nullptr);
    const Tools::ContextMenuState state = s.tools->RightClickState(View::DocumentView::kEdit, Client(s, c.x, c.y));
    ASSERT_EQ(state.hit, c.hit);
    const Tools::ContextMenu built = menus.Build(state);
    std::string ids;
    EXPECT_EQ(Blank(built.menu, ids), "") << "rows without a text among " << ids;
    EXPECT_FALSE(built.menu.Items().empty());
    // The first row's command and the delete row's act on the comment under the pointer.
    Annots::GUIAnnotation* selected = c.manager->GetCurrent();
    ASSERT_NE(selected, nullptr) << "the comment is not its family's selected one";
    if (c.popupCommand) {
      EXPECT_EQ(built.menu.Items().front().id, c.popupCommand);
      EXPECT_FALSE(PopupOpen(selected));
      c.manager->ToggleCurrentPopup();
      EXPECT_TRUE(PopupOpen(selected));
    }
    EXPECT_TRUE(c.manager->DeleteCurrent());
    EXPECT_TRUE(selected->IsDeleted());
  }
}

TEST(CommentMenusOracleTest, ADoubleClickAndANewNoteOpenThePopUp) {
  KeloTest::ScratchFolder scratch;
  ContentView s(Fixture(scratch.Path()));
  ASSERT_TRUE(s.loaded);
  s.WaitRendered();
  Annots::ViewAnnotationManagers& m = *s.managers;
  const auto history = [&] { return s.document.GetActionHistory().GetCurrent(); };

  // A double click on the note opens its pop-up as one undo step; on the highlight, its own.
  const struct {
    const char* what;
    float x, y;
    Annots::GUIAnnotationsManager* manager;
  } cases[] = {{"note", 110, 710, m.text.get()}, {"highlight", 150, 610, m.textMarkup.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = history();
    s.tools->DoubleClick(View::DocumentView::kEdit, Client(s, c.x, c.y), 0);
    EXPECT_TRUE(PopupOpen(c.manager->GetCurrent()));
    EXPECT_EQ(history(), before + 1);
    // Open already, a double click leaves it open.
    s.tools->DoubleClick(View::DocumentView::kHand, Client(s, c.x, c.y), 0);
    EXPECT_TRUE(PopupOpen(c.manager->GetCurrent()));
  }
  // With comments hidden nothing opens.
  s.view->SetCommentsHidden(true);
  m.stamp->SetCurrent(nullptr);
  s.tools->DoubleClick(View::DocumentView::kEdit, Client(s, 350, 505), 0);
  EXPECT_EQ(m.stamp->GetCurrent(), nullptr);
  s.view->SetCommentsHidden(false);

  // A new note's pop-up is open at once, and its addition is its only undo step.
  const auto before = history();
  ASSERT_TRUE(s.tools->CreateNote(Math::Point(450, 750), 0));
  EXPECT_EQ(history(), before + 1);
  const auto& notes = m.text->GetObjects();
  ASSERT_FALSE(notes.empty());
  EXPECT_TRUE(PopupOpen(notes.back().get()));
}

}  // namespace
}  // namespace comment_menus_oracle_test
