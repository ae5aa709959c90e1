// The question box with the caller's captions: the buttons in order, the title after its line
// break, the text whole, and which button gives true.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/ask_yes_no.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/registry.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/temp_store_home.h"

namespace ask_yes_no_test {
namespace {

struct Shown {
  std::wstring title;
  std::wstring text;
  std::vector<std::wstring> captions;
  std::vector<int> ids;
};

// Answers the box with the button of `id` (0: its close box) and keeps what it showed.
void Answer(KeloTest::ScriptedResponder& responder, int id, Shown& shown) {
  responder.Dialog([id, &shown](Platform::Ui::Dialog& d) {
    auto& box = dynamic_cast<Message::Dialog&>(d);
    shown.title = box.Title();
    shown.text = box.Text();
    for (const auto& entry : box.GetButtons().Entries()) {
      shown.captions.push_back(entry.caption);
      shown.ids.push_back(entry.id);
    }
    if (id == 0)
      KeloTest::CloseWindow(d);
    else
      d.Click(id);
  });
}

// The English tables, loaded once.
Common::LocalizationManager& English() {
  static KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  texts.SetLanguage(0);
  return texts;
}

// The box's own title is the program's name followed by the one it was given.
constexpr const wchar_t* kTitlePrefix = L"Kelo PDF 5 - ";

TEST(AskYesNoTest, CaptionsTitleTextAndAnswers) {
  Common::LocalizationManager& texts = English();
  const std::wstring download = texts.GetStringById(71);
  ASSERT_EQ(download, L"Download");
  const struct {
    const char* what;
    int press;
    bool result;
  } cases[] = {
      {"first button", Message::Id::Yes, true}, {"second button", Message::Id::No, false}, {"closed", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScriptedResponder responder;
    Shown shown;
    Answer(responder, c.press, shown);
    // Title 2363 has a line break: only the part after it.
    EXPECT_EQ(Message::AskYesNo(71, L"No thanks", CommandId::kCheckUpdate, L"A new version.\n\nInstall it?"), c.result);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(shown.title, std::wstring(kTitlePrefix) + L"Check for Updates");
    EXPECT_EQ(shown.text, L"A new version.\n\nInstall it?");
    EXPECT_EQ(shown.captions, (std::vector<std::wstring>{L"Download", L"No thanks"}));
    EXPECT_EQ(shown.ids, (std::vector<int>{Message::Id::Yes, Message::Id::No}));
  }
}

TEST(AskYesNoTest, ByIdShowsTheWholeTextAndATitleWithoutBreakWhole) {
  Common::LocalizationManager& texts = English();
  KeloTest::ScriptedResponder responder;
  Shown shown;
  Answer(responder, Message::Id::Yes, shown);
  EXPECT_TRUE(Message::AskYesNoById(2691, L"Cancel", 2691, 70));
  EXPECT_EQ(shown.title, std::wstring(kTitlePrefix) + L"Upgrade");
  EXPECT_EQ(shown.text, texts.GetStringById(70));
  EXPECT_EQ(shown.captions, (std::vector<std::wstring>{L"Upgrade", L"Cancel"}));
  // A text with a line break is shown with it.
  KeloTest::ScriptedResponder second;
  Shown titled;
  Answer(second, Message::Id::No, titled);
  EXPECT_FALSE(Message::AskYesNoById(71, L"No", CommandId::kCheckUpdate, CommandId::kCheckUpdate));
  EXPECT_EQ(titled.text, texts.GetStringById(CommandId::kCheckUpdate));
  EXPECT_NE(titled.text.find(L'\n'), std::wstring::npos);
}

}  // namespace
}  // namespace ask_yes_no_test
