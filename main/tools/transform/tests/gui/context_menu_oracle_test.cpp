// The right click in a real view: what lies under the pointer is selected, its menu opens through
// the modal entry, and the chosen command runs.

#include <string>

#include "main/command/command_ids.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/image_transformer.h"
#include "platform/ui/testing/scripted_responder.h"

namespace context_menu_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Tools::ContextHit;

std::string ImageBytes() { return std::string(4 * 3 * 3, '\x80'); }

std::filesystem::path Fixture(const std::filesystem::path& folder) {
  return ContentViewTest::WriteContentPdf(
      folder / "image.pdf", "q 200 0 0 150 100 400 cm /Im1 Do Q", "/XObject << /Im1 5 0 R >>",
      {"stream:/Type /XObject /Subtype /Image /Width 4 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8|" +
       ImageBytes()});
}

void RightClick(ContentView& s, float x, float y) {
  Platform::Ui::InputEvent event;
  event.kind = Platform::Ui::InputKind::ButtonDown;
  event.button = Platform::Ui::MouseButton::Right;
  event.position = s.At(x, y);
  s.view->OnInput(event);
}

Math::Point Client(ContentView& s, float x, float y) {
  const Math::IntegerPoint at = s.At(x, y);
  return Math::Point(static_cast<float>(at.x), static_cast<float>(at.y));
}

TEST(ContextMenuOracleTest, WhatLiesUnderThePointerIsSelectedForItsMenu) {
  KeloTest::ScratchFolder scratch;
  ContentView s(Fixture(scratch.Path()));
  ASSERT_TRUE(s.loaded);
  ASSERT_TRUE(s.tools->CreateNote(Math::Point(400, 700), 0));
  s.WaitRendered();
  s.tools->DestroyTransformer();
  const struct {
    const char* what;
    float x, y;
    ContextHit hit;
    unsigned selected;
  } cases[] = {
      {"the image", 200, 475, ContextHit::kImage, Tools::Transformer::kImage},
      {"the note", 405, 695, ContextHit::kNote, Tools::Transformer::kTextAnnotation},
      {"an empty spot", 300, 200, ContextHit::kEmptyPage, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.tools->DestroyTransformer();
    const Tools::ContextMenuState state = s.tools->RightClickState(View::DocumentView::kEdit, Client(s, c.x, c.y));
    EXPECT_EQ(state.hit, c.hit);
    EXPECT_EQ(state.page, 0);
    const Tools::Transformer* transformer = s.tools->GetTransformer();
    EXPECT_EQ(transformer ? transformer->GetKind() : 0u, c.selected);
  }
  // Comments hidden: the note is not found, the spot is an empty one.
  s.tools->DestroyTransformer();
  s.view->SetCommentsHidden(true);
  EXPECT_EQ(s.tools->RightClickState(View::DocumentView::kEdit, Client(s, 405, 695)).hit, ContextHit::kEmptyPage);
  s.view->SetCommentsHidden(false);
  // Off the page: nothing.
  const Tools::ContextMenuState off = s.tools->RightClickState(View::DocumentView::kEdit, Math::Point(2, 2));
  EXPECT_EQ(off.page, -1);
  EXPECT_EQ(off.hit, ContextHit::kNothing);
}

TEST(ContextMenuOracleTest, TheChosenCommandRuns) {
  KeloTest::ScratchFolder scratch;
  ContentView s(Fixture(scratch.Path()));
  ASSERT_TRUE(s.loaded);
  // No program around the view: every command counts as enabled.
  Tools::ViewContextMenus::Sources sources;
  sources.enabled = [](int) { return true; };
  s.tools->SetContextMenuSources(sources);
  {
    KeloTest::ScriptedResponder responder;
    responder.Menu(CommandId::kPopupMenuAddNote);
    RightClick(s, 300, 200);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(s.commands->Count(s.commands->ran, CommandId::kPopupMenuAddNote), 1);
    EXPECT_EQ(s.view->GetLastRightClickPoint().x, s.At(300, 200).x);
  }
  {
    // The hand tool's menu: zoom in from it.
    s.view->SetTool(View::DocumentView::kHand);
    const float zoom = s.view->GetZoom();
    KeloTest::ScriptedResponder responder;
    responder.Menu(CommandId::kZoomIn);
    RightClick(s, 300, 200);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_GT(s.view->GetZoom(), zoom);
  }
  {
    // Closed without a choice: nothing runs.
    s.view->SetTool(View::DocumentView::kEdit);
    const std::size_t ran = s.commands->ran.size();
    KeloTest::ScriptedResponder responder;
    responder.Menu(0);
    RightClick(s, 300, 200);
    EXPECT_EQ(s.commands->ran.size(), ran);
  }
}

}  // namespace
}  // namespace context_menu_oracle_test
