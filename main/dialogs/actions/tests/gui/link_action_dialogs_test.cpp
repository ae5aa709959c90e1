// The dialogs in which a new link gets its actions, offscreen: the web address dialog with the
// addresses of this run, the action list editor's buttons for what the list holds, actions added,
// moved and removed in the tree in place, and a destination pick that hides the dialog until the
// action is added.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/document/names/destination.h"
#include "main/command/tool.h"
#include "main/controls/trees/tree_view.h"
#include "main/dialogs/actions/action_tree_controller.h"
#include "main/dialogs/actions/edit_uri_dialog.h"
#include "main/dialogs/actions/form_event_dialog.h"
#include "main/dialogs/actions/java_script_action_dialog.h"
#include "main/dialogs/files/select_destination_dialog.h"
#include "main/dialogs/files/url_history.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/registry.h"
#include "platform/screen_info.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/memory_object_store.h"
#include "testing/temp_store_home.h"

namespace link_action_dialogs_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PDFActionControl;

// The kinds of the tree's actions, in order.
std::vector<int> Kinds(Core::PDFActionTree& tree) {
  std::vector<int> kinds;
  for (const auto& action : tree.GetActions()) kinds.push_back(action->GetKind());
  return kinds;
}

std::string UriOf(Core::PDFActionTree& tree, std::size_t index) {
  const auto actions = tree.GetActions();
  const auto* uri = index < actions.size() ? dynamic_cast<Core::PDFActionURI*>(actions[index].get()) : nullptr;
  return uri ? uri->GetURI() : std::string();
}

TEST(LinkActionDialogsTest, TheAddressDialogOffersThisRunsAddressesAndRefusesAnEmptyOne) {
  Dialogs::UrlHistory::Entries().clear();
  KeloTest::ScriptedResponder responder;
  std::wstring message;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Edit Web Link");
    // A new link's address starts from the first entry.
    EXPECT_EQ(d.ItemText(Dialogs::EditURIDialog::kAddress), L"http://");
    d.SetItemText(Dialogs::EditURIDialog::kAddress, L"");
    d.Click(Ok);
    EXPECT_EQ(message, L"Please enter or select URL!");
    d.SetItemText(Dialogs::EditURIDialog::kAddress, L"https://example.org/a b");
    d.Click(Ok);
  });
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  });
  std::wstring address;
  EXPECT_EQ(Dialogs::EditURIDialog(address).DoModal(), Ok);
  EXPECT_EQ(address, L"https://example.org/a b") << "blanks are taken as they are";
  // The second dialog shows the address given and adds it once.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(Dialogs::EditURIDialog::kAddress), L"https://example.org/a b");
    d.Click(Cancel);
  });
  EXPECT_EQ(Dialogs::EditURIDialog(address).DoModal(), Cancel);
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(Dialogs::UrlHistory::Entries(), (std::set<std::wstring>{L"http://", L"https://example.org/a b"}));
}

TEST(LinkActionDialogsTest, TheEditorAddsMovesAndRemovesActionsInTheTree) {
  Dialogs::UrlHistory::Entries().clear();
  KeloTest::MemoryObjectStore store;
  auto tree = std::make_shared<Core::PDFActionTree>(store, nullptr);
  int changes = 0;
  P::Services services;
  services.changed = [&] { ++changes; };
  Dialogs::FormEventDialog dialog(tree, L"Action", services);
  KeloTest::ScriptedResponder responder;
  struct Buttons {
    bool add, up, down, remove, all;
  };
  const auto expect = [](P& page, const Buttons& b, const char* what) {
    EXPECT_EQ(page.IsItemEnabled(P::kAdd), b.add) << what;
    EXPECT_EQ(page.IsItemEnabled(P::kMoveUp), b.up) << what;
    EXPECT_EQ(page.IsItemEnabled(P::kMoveDown), b.down) << what;
    EXPECT_EQ(page.IsItemEnabled(P::kRemove), b.remove) << what;
    EXPECT_EQ(page.IsItemEnabled(P::kRemoveAll), b.all) << what;
  };
  const auto addWebPage = [&](P& page, const std::wstring& typed) {
    page.SelectItem(P::kKinds, P::kWebPage);
    page.UpdateButtons();
    responder.Dialog([typed](Platform::Ui::Dialog& d) {
      d.SetItemText(Dialogs::EditURIDialog::kAddress, typed);
      d.Click(Ok);
    });
    page.Click(P::kAdd);
  };
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Action");
    P& page = dialog.GetActionControl();
    expect(page, {false, false, false, false, false}, "an empty list");
    addWebPage(page, L"http://one.example");
    EXPECT_EQ(Kinds(*tree), std::vector<int>{Core::PDFAction::kURI});
    expect(page, {true, false, false, true, true}, "one action");
    // A file: the chosen path.
    page.SelectItem(P::kKinds, P::kFile);
    page.UpdateButtons();
    responder.FileDialog({"/tmp/readme.txt"});
    page.Click(P::kAdd);
    addWebPage(page, L"http://three.example");
    EXPECT_EQ(Kinds(*tree), (std::vector<int>{Core::PDFAction::kURI, Core::PDFAction::kLaunch, Core::PDFAction::kURI}));
    EXPECT_EQ(changes, 3);
    // The last address moves to the top; the top one cannot move further.
    Controls::TreeView& list = page.GetTreeView();
    Core::PDFActionTree::Node* last = tree->GetFirst()->GetNext()->GetNext();
    list.SelectItem(last);
    page.UpdateButtons();
    expect(page, {true, true, true, true, true}, "three actions");
    page.Click(P::kMoveUp);
    page.Click(P::kMoveUp);
    page.Click(P::kMoveUp);
    EXPECT_EQ(UriOf(*tree, 0), "http://three.example");
    EXPECT_EQ(changes, 5) << "a move at the top changes nothing";
    EXPECT_EQ(Dialogs::ActionTreeController::KindTitle(Core::PDFAction::kURI), list.GetController()->GetText(last));
    // Enter on a web page's row edits its address in place.
    responder.Dialog([](Platform::Ui::Dialog& uri) {
      EXPECT_EQ(uri.ItemText(Dialogs::EditURIDialog::kAddress), L"http://three.example");
      uri.SetItemText(Dialogs::EditURIDialog::kAddress, L"http://third.example");
      uri.Click(Ok);
    });
    list.GetController()->Activate();
    EXPECT_EQ(UriOf(*tree, 0), "http://third.example");
    EXPECT_EQ(changes, 6);
    // Removing the first selects the new first.
    page.Click(P::kRemove);
    EXPECT_EQ(UriOf(*tree, 0), "http://one.example");
    EXPECT_EQ(list.GetSelectedItem(), tree->GetFirst());
    page.Click(P::kRemoveAll);
    EXPECT_TRUE(tree->IsEmpty());
    expect(page, {true, false, false, false, false}, "emptied");
    d.Click(Cancel);
  });
  dialog.DoModal();
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(changes, 8);
}

TEST(LinkActionDialogsTest, AGoToAPageHidesTheDialogUntilThePickEnds) {
  KeloTest::MemoryObjectStore store;
  auto tree = std::make_shared<Core::PDFActionTree>(store, nullptr);
  Dialogs::FormEventDialog* shown = nullptr;
  bool hiddenDuringPick = false;
  P::Services services;
  services.pickDestination = [&](const std::shared_ptr<Core::PDFActionTree>& picked) {
    shown->SuspendForPick();
    hiddenDuringPick = shown->IsSuspended() && !shown->IsVisible();
    // The view's click adds the action and the pick ends.
    picked->AddGoTo(Core::CPDF_Destination(0, 10, 20, 0));
    shown->ResumeAfterPick();
    return true;
  };
  Dialogs::FormEventDialog dialog(tree, L"Action", services);
  shown = &dialog;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    P& page = dialog.GetActionControl();
    page.SelectItem(P::kKinds, P::kPage);
    page.UpdateButtons();
    page.Click(P::kAdd);
    EXPECT_FALSE(dialog.IsSuspended());
    EXPECT_TRUE(page.IsItemEnabled(P::kRemove)) << "the buttons follow the added action";
    d.Click(Cancel);
  });
  dialog.DoModal();
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_TRUE(hiddenDuringPick);
  EXPECT_EQ(Kinds(*tree), std::vector<int>{Core::PDFAction::kGoTo});
}

// The program's one picker, given up by its Cancel or from outside (a window that closes): the
// pick's view goes back to its tool and the owner is told once; a pick that ended with its click,
// or whose view went away, is no longer under way. Its texts follow the interface language.
TEST(LinkActionDialogsTest, TheOnePickerIsGivenUpByItsCancelOrFromOutsideAndSpeaksTheLanguage) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  struct English {
    ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
  } english;
  KeloTest::MemoryObjectStore store;
  auto tree = std::make_shared<Core::PDFActionTree>(store, nullptr);
  Dialogs::SelectDestinationDialog& picker = Dialogs::SelectDestinationDialog::Instance();
  EXPECT_EQ(&picker, &Dialogs::SelectDestinationDialog::Instance());
  int view = 0, tool = Command::Tool::kHand, cancelled = 0, added = 0;
  const auto begin = [&] {
    Dialogs::SelectDestinationDialog::PickView pick;
    pick.id = &view;
    pick.beginTool = [&] { tool = Command::Tool::kPickDestination; };
    pick.resetTool = [&] { tool = Command::Tool::kEdit; };
    picker.Show(tree, std::move(pick), [&](bool wasAdded) { ++(wasAdded ? added : cancelled); });
    picker.BeginPicking();
  };
  EXPECT_FALSE(Dialogs::SelectDestinationDialog::CancelActivePick());
  begin();
  EXPECT_TRUE(picker.IsVisible());
  EXPECT_TRUE(Dialogs::SelectDestinationDialog::IsPickingActive());
  EXPECT_EQ(tool, Command::Tool::kPickDestination);
  EXPECT_EQ(picker.Title(), L"Kelo PDF 5 - Go to a Page Position");
  EXPECT_TRUE(Dialogs::SelectDestinationDialog::CancelActivePick());
  EXPECT_FALSE(picker.IsVisible());
  EXPECT_TRUE(picker.IsCancelled());
  EXPECT_EQ(tool, Command::Tool::kEdit);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(Dialogs::SelectDestinationDialog::CancelActivePick());
  begin();
  EXPECT_FALSE(picker.IsCancelled());
  picker.Click(Cancel);
  EXPECT_EQ(cancelled, 2);
  // A pick that ended with its click is no longer under way.
  begin();
  picker.Finish(true);
  EXPECT_FALSE(Dialogs::SelectDestinationDialog::CancelActivePick());
  EXPECT_EQ(tool, Command::Tool::kEdit);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(cancelled, 2);
  // Its view goes away: forgotten, nobody told, the pick given up.
  begin();
  Dialogs::SelectDestinationDialog::AbandonView(&added);
  EXPECT_TRUE(Dialogs::SelectDestinationDialog::IsPickingActive()) << "another view's going leaves the pick";
  Dialogs::SelectDestinationDialog::AbandonView(&view);
  EXPECT_FALSE(Dialogs::SelectDestinationDialog::IsPickingActive());
  EXPECT_FALSE(picker.IsVisible());
  EXPECT_TRUE(picker.IsCancelled());
  EXPECT_EQ(picker.GetViewId(), nullptr);
  EXPECT_EQ(picker.GetActionTree(), nullptr);
  EXPECT_EQ(cancelled, 2);
  // Another interface language: caption, help and button follow it, and come back.
  const std::wstring help = picker.ItemText(Dialogs::SelectDestinationDialog::kHelpText);
  const std::wstring button = picker.ItemText(Cancel);
  texts.SetLanguage(5);
  EXPECT_NE(picker.Title(), L"Kelo PDF 5 - Go to a Page Position");
  EXPECT_NE(picker.ItemText(Dialogs::SelectDestinationDialog::kHelpText), help);
  EXPECT_EQ(picker.ItemText(Dialogs::SelectDestinationDialog::kHelpText),
            texts.GetString(L"IDC_LINK_CREATE_SETDEST_HELPTEXT"));
  texts.SetLanguage(0);
  EXPECT_EQ(picker.Title(), L"Kelo PDF 5 - Go to a Page Position");
  EXPECT_EQ(picker.ItemText(Dialogs::SelectDestinationDialog::kHelpText), help);
  EXPECT_EQ(picker.ItemText(Cancel), button);
}

// A script is added as typed (an empty one too) and edited again from its row; the editor fills
// the dialog beside its buttons when it is sized.
TEST(LinkActionDialogsTest, AScriptIsAddedAndEditedAgainFromItsRow) {
  KeloTest::MemoryObjectStore store;
  auto tree = std::make_shared<Core::PDFActionTree>(store, nullptr);
  Dialogs::FormEventDialog dialog(tree, L"Action", {});
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    P& page = dialog.GetActionControl();
    page.SelectItem(P::kKinds, P::kScript);
    page.UpdateButtons();
    responder.Dialog([](Platform::Ui::Dialog& script) {
      EXPECT_EQ(script.Title(),
                L"Kelo PDF 5 - " + Dialogs::DialogShortText(L"IDD_JAVASCRIPT_ACTION_DIALOG", L"JavaScript"));
      EXPECT_EQ(script.ItemText(Dialogs::JavaScriptActionDialog::kScript), L"");
      script.SetClientSize(400, 200);
      KeloTest::ProcessEvents();
      const Math::RECT editor = script.ItemRect(Dialogs::JavaScriptActionDialog::kScript);
      EXPECT_EQ(editor.right - editor.left, 400 - 109);
      EXPECT_EQ(editor.bottom - editor.top, 200 - 23);
      EXPECT_EQ(script.ItemRect(Ok).left, 400 - 85);
      EXPECT_EQ(script.ItemRect(Cancel).top, 39);
      script.SetItemText(Dialogs::JavaScriptActionDialog::kScript, L"app.alert(1);\napp.beep(0);");
      script.Click(Ok);
    });
    page.Click(P::kAdd);
    ASSERT_EQ(Kinds(*tree), std::vector<int>{Core::PDFAction::kJavaScript});
    const auto* added = dynamic_cast<Core::PDFActionJavaScript*>(tree->GetActions()[0].get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetScript(), L"app.alert(1);\napp.beep(0);");
    // Its row opens it again; Cancel keeps it.
    page.GetTreeView().SelectItem(tree->GetFirst());
    responder.Dialog([](Platform::Ui::Dialog& script) {
      EXPECT_EQ(script.ItemText(Dialogs::JavaScriptActionDialog::kScript), L"app.alert(1);\napp.beep(0);");
      script.SetItemText(Dialogs::JavaScriptActionDialog::kScript, L"");
      script.Click(Cancel);
    });
    page.GetTreeView().GetController()->Activate();
    EXPECT_EQ(added->GetScript(), L"app.alert(1);\napp.beep(0);");
    responder.Dialog([](Platform::Ui::Dialog& script) {
      script.SetItemText(Dialogs::JavaScriptActionDialog::kScript, L"");
      script.Click(Ok);
    });
    page.GetTreeView().GetController()->Activate();
    EXPECT_EQ(added->GetScript(), L"") << "an empty script is taken";
    d.Click(Cancel);
  });
  dialog.DoModal();
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(LinkActionDialogsTest, TheScriptDialogStopsAtItsSmallestSizeFromEitherSide) {
  struct Case {
    int width, height;
    int shownWidth, shownHeight;
  };
  const Case cases[] = {
      {100, 50, 219, 107},  // both too small
      {300, 50, 300, 107},  // too low only
      {150, 250, 219, 250},  // too narrow only
      {219, 107, 219, 107},  // the smallest itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Dialogs::JavaScriptActionDialog dialog(L"app.beep(0);");
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& script) {
      script.SetClientSize(c.width, c.height);
      KeloTest::ProcessEvents();
      const Math::RECT client = script.ClientRect();
      EXPECT_EQ(client.right - client.left, c.shownWidth);
      EXPECT_EQ(client.bottom - client.top, c.shownHeight);
      // The editor and the buttons follow the size it kept.
      const Math::RECT editor = script.ItemRect(Dialogs::JavaScriptActionDialog::kScript);
      EXPECT_EQ(editor.right - editor.left, c.shownWidth - 109);
      EXPECT_EQ(script.ItemRect(Ok).left, c.shownWidth - 85);
      script.Click(Cancel);
    });
    dialog.DoModal();
    EXPECT_EQ(responder.Remaining(), 0u);
  }
}

TEST(LinkActionDialogsTest, TheEditorsSizesFollowTheScreensResolution) {
  struct Case {
    float dpi;
    int treeWidth, closeGap, closeBelow, rightMargin;
  };
  // 199, 10, 7 and 3 pixels at 96 dots per inch, scaled and cut to whole pixels.
  const Case cases[] = {{96, 199, 10, 7, 3}, {120, 248, 12, 8, 3}, {144, 298, 15, 10, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    Platform::ScreenInfo screen;
    screen.dpi = c.dpi;
    Platform::ScreenInfo::Configure(screen);
    KeloTest::MemoryObjectStore store;
    Dialogs::FormEventDialog dialog(std::make_shared<Core::PDFActionTree>(store, nullptr), L"Action", {});
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      P& page = dialog.GetActionControl();
      const Math::RECT tree = page.ItemRect(P::kActions);
      EXPECT_EQ(tree.right - tree.left, c.treeWidth);
      EXPECT_EQ(tree.right, page.ItemRect(P::kArrangeLabel).right);
      const Math::RECT placed = d.ItemRect(P::kTemplateId);
      const Math::RECT close = d.ItemRect(Cancel);
      EXPECT_EQ(close.right, placed.right - c.closeGap);
      EXPECT_EQ(close.top, placed.bottom + c.closeBelow);
      const Math::RECT client = d.ClientRect();
      EXPECT_EQ(client.right - client.left, placed.right + c.rightMargin);
      d.Click(Cancel);
    });
    dialog.DoModal();
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  Platform::ScreenInfo::Configure({0, 0, 0});
}

// Every kind of action the list offers shows whole in it, in each of the eight languages, and the
// list, Add and the arrange text keep apart.
TEST(LinkActionDialogsTest, EveryKindFitsTheListInEachLanguage) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  ASSERT_TRUE(texts.IsInitialized());
  struct English {
    ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
  } english;
  KeloTest::MemoryObjectStore store;
  for (int language = 0; language < 8; ++language) {
    texts.SetLanguage(language);
    auto tree = std::make_shared<Core::PDFActionTree>(store, nullptr);
    Dialogs::FormEventDialog dialog(tree, L"Action", P::Services{});
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      P& page = dialog.GetActionControl();
      const Math::RECT list = page.ItemRect(P::kKinds);
      // The list's frame and the room its rows leave at either side.
      const int room = list.right - list.left - 8;
      for (const int kind : {6, 4, 1, 14}) {
        const std::wstring title = Dialogs::ActionTreeController::KindTitle(kind);
        EXPECT_LE(page.MeasureText(title).cx, room) << "language " << language << ": " << Common::WideToUtf8(title);
      }
      const Math::RECT add = page.ItemRect(P::kAdd);
      const Math::RECT label = page.ItemRect(P::kArrangeLabel);
      EXPECT_LE(list.bottom, add.top) << "language " << language;
      EXPECT_LE(add.bottom, label.top) << "language " << language;
      d.Click(Cancel);
    });
    dialog.DoModal();
  }
}

}  // namespace
}  // namespace link_action_dialogs_test
