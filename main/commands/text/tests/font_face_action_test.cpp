// The font face command: which style a picked family goes to the text with, when the command is
// offered, and that a pick goes only to a loaded document's view.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/commands/text/font_face_action.h"
#include "testing/temp_store_home.h"

namespace font_face_action_test {
namespace {

const Core::FontFamily kFamily{"Liberation Serif", 1};

// The style follows the faces the family has, the selection and the bold and italic buttons.
TEST(FontFaceActionTest, ThePickedFamilyTakesAStyleItsFacesHave) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  workspace.document.loaded = true;
  const auto action =
      std::dynamic_pointer_cast<Commands::FontFaceAction>(Command::ActionRegistry::Get(CommandId::kFontFace));
  ASSERT_NE(action, nullptr);
  const auto bold = Command::ActionRegistry::Get(CommandId::kBold),
             italic = Command::ActionRegistry::Get(CommandId::kItalicize);
  using Faces = std::array<bool, 4>;  // regular, bold, italic, bold italic
  struct Case {
    const char* what;
    std::optional<Faces> faces;
    bool selection, boldOn, italicOn;
    int style;
  };
  const Case cases[] = {
      {"regular first", Faces{true, true, true, true}, true, false, false, 0},
      {"no regular: bold italic next", Faces{false, true, true, true}, true, false, false, 3},
      {"then bold", Faces{false, true, true, false}, true, false, false, 1},
      {"then italic", Faces{false, false, true, false}, true, false, false, 2},
      {"bold and italic pressed", Faces{true, true, true, true}, true, true, true, 3},
      {"bold pressed, no bold face", Faces{true, false, true, false}, true, true, false, 0},
      {"italic pressed", Faces{true, true, true, false}, true, false, true, 2},
      {"no selection, buttons off: first face", Faces{false, true, true, true}, false, false, false, 1},
      {"no selection, bold italic only", Faces{false, false, false, true}, false, false, false, 3},
      {"an unknown family keeps the style", std::nullopt, true, false, false, -1},
  };
  for (const Case& c : cases) {
    workspace.view.familyStyles = c.faces;
    workspace.view.textSelected = c.selection;
    // The bold and italic commands are not built yet: set by hand, as their update would.
    bold->SetEnabled(c.boldOn);
    bold->SetChecked(c.boldOn);
    italic->SetEnabled(c.italicOn);
    italic->SetChecked(c.italicOn);
    workspace.view.applied.clear();
    Command::ActionRegistry::RunWith(CommandId::kFontFace, Command::Params<Core::FontFamily>(kFamily));
    ASSERT_EQ(workspace.view.applied.size(), 1u) << c.what;
    const Core::FontAttributes& sent = workspace.view.applied[0];
    EXPECT_EQ(sent.style, c.style) << c.what;
    EXPECT_EQ(sent.family.name, c.faces ? kFamily.name : "") << c.what;
    // The colour command shows black until a colour is picked; the size box shows no size.
    EXPECT_TRUE(sent.HasColor()) << c.what;
    EXPECT_EQ(sent.GetColorRef(), 0u) << c.what;
    EXPECT_FALSE(sent.HasSize()) << c.what;
    Command::Params<Core::FontFamily> shown{Core::FontFamily()};
    action->GetValue(shown);
    EXPECT_EQ(shown.value, kFamily) << c.what;
  }
}

TEST(FontFaceActionTest, OfferedWithTheEditAndTypeToolsWhichRefillTheGallery) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  workspace.document.loaded = true;
  const auto action = Command::ActionRegistry::Get(CommandId::kFontFace);
  for (const auto& [tool, enabled] : {std::pair{3, true}, {28, true}, {0, false}, {2, false}}) {
    workspace.view.tool = tool;
    const int refills = workspace.frame.fontFaceRefills;
    Command::ActionRegistry::Refresh(CommandId::kFontFace);
    EXPECT_EQ(action->IsEnabled(), enabled) << tool;
    EXPECT_EQ(workspace.frame.fontFaceRefills, refills + (enabled ? 1 : 0)) << tool;
  }
  // Another parameter type applies nothing; without a view the command is off.
  workspace.view.tool = Command::Tool::kEdit;
  Command::ActionRegistry::Refresh(CommandId::kFontFace);
  workspace.view.applied.clear();
  Command::ActionRegistry::RunWith(CommandId::kFontFace, Command::Params<int>(1));
  EXPECT_TRUE(workspace.view.applied.empty());
  workspace.CloseView();
  Command::ActionRegistry::Refresh(CommandId::kFontFace);
  EXPECT_FALSE(action->IsEnabled());
}

TEST(FontFaceActionTest, TheLanguageCommandResetsTheTypingAttributesInTheLanguageItEndsIn) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  Command::ActionRegistry::RunWith(CommandId::kLanguage, Command::Params<unsigned int>(2431));
  // Chinese has no table: the language stays English, and the reset follows it.
  Command::ActionRegistry::RunWith(CommandId::kLanguage, Command::Params<unsigned int>(2439));
  EXPECT_EQ(workspace.frame.typingResets, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace font_face_action_test
