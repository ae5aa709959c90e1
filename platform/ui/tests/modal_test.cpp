/*
 * Runs modals against a scripted responder that answers in the user's place. Answers are queued on
 * the responder before the modal starts and taken in order, and a modal that gets no usable answer
 * throws instead of waiting. Further tests cover menu answers a user could not give, closes posted
 * from another thread, and the placing of controls. Where it matters, the modal depth is checked
 * at the end, since a leftover level would affect later modals.
 */
#include "platform/ui/modal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/ui/dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace UiTest {
namespace modal_test {
namespace {

using namespace Platform::Ui;

constexpr int NameEdit = 100, Remember = 101, Apply = 102;

// The numbers are left, top, width and height in dialog units, not pixels. The last two controls
// use DialogResult values as their ids, so a click on them doubles as the dialog's answer.
DialogTemplate NameTemplate() {
  return {L"Name",
          200,
          80,
          {{NameEdit, ControlKind::Edit, L"", 10, 10, 180, 14},
           {Remember, ControlKind::CheckBox, L"&Remember", 10, 30, 100, 10},
           {Apply, ControlKind::PushButton, L"&Apply", 10, 58, 50, 14},
           {DialogResult::Ok, ControlKind::DefaultPushButton, L"OK", 84, 58, 50, 14},
           {DialogResult::Cancel, ControlKind::PushButton, L"Cancel", 140, 58, 50, 14}}};
}

// Remembers what the dialog held when it ended, and counts Apply clicks without ending.
class NameDialog : public Dialog {
 public:
  NameDialog() : Dialog(NameTemplate()) {}
  std::wstring name;
  bool remember = false;
  int applied = 0;

 protected:
  void OnInitDialog() override { SetItemText(NameEdit, L"initial"); }
  // Apply is handled here and never reaches the base class, so the dialog stays open. For other
  // ids the controls are read first, because the base call may end the dialog.
  bool OnCommand(int id) override {
    if (id == Apply) {
      ++applied;
      return true;
    }
    name = ItemText(NameEdit);
    remember = IsChecked(Remember);
    return Dialog::OnCommand(id);
  }
};

TEST(ModalTest, ScriptedAnswersDriveEveryKindOfModal) {
  KeloTest::ScriptedResponder script;
  // The order has to match the calls below: message box, dialog, file dialog, menu.
  script.MessageBox(DialogResult::No)
      .Dialog([](Dialog& d) {
        // The text set in OnInitDialog is already there when the answer runs.
        EXPECT_EQ(d.ItemText(NameEdit), L"initial");
        d.SetItemText(NameEdit, L"Ada");
        d.SetChecked(Remember, true);
        d.Click(Apply);
        d.Click(DialogResult::Ok);
      })
      .FileDialog({"/tmp/a.pdf", "/tmp/b.pdf"})
      .Menu(11);

  EXPECT_EQ(Modal::MessageBox({L"Save changes?", L"Kelo PDF 5", MessageBoxType::YesNoCancel}), DialogResult::No);

  NameDialog dialog;
  EXPECT_EQ(Modal::RunDialog(dialog), DialogResult::Ok);
  EXPECT_EQ(dialog.name, L"Ada");
  EXPECT_TRUE(dialog.remember);
  EXPECT_EQ(dialog.applied, 1);
  EXPECT_FALSE(dialog.IsRunning());

  FileDialogRequest open;
  open.title = L"Open";
  open.multiple = true;
  const FileDialogResult files = Modal::FileDialog(open);
  EXPECT_TRUE(files.accepted);
  EXPECT_EQ(files.paths.size(), 2u);

  Menu menu;
  menu.Append(10, L"&Copy");
  menu.AppendSeparator();
  auto more = std::make_shared<Menu>();
  more->Append(11, L"Rotate");
  menu.AppendSubmenu(L"More", more);
  // 11 sits in the "More" sub-menu, so an answer is looked up in nested menus too.
  EXPECT_EQ(Modal::PopupMenu(menu, 0, 0), 11);

  // Each answer was used once and each modal left one entry in the log.
  EXPECT_EQ(script.Remaining(), 0u);
  ASSERT_EQ(script.Seen().size(), 4u);
  EXPECT_EQ(script.Seen()[0], "message box: Kelo PDF 5: Save changes?");
  EXPECT_EQ(script.Seen()[1], "dialog: Name");
  EXPECT_EQ(Modal::Depth(), 0);
}

TEST(ModalTest, UnansweredModalsFailWithinASecond) {
  struct Case {
    const char* name;
    std::function<void(KeloTest::ScriptedResponder&)> script;
  };
  const Case cases[] = {
      {"empty script", [](KeloTest::ScriptedResponder&) {}},
      {"answer of another kind", [](KeloTest::ScriptedResponder& s) { s.MessageBox(DialogResult::Ok); }},
      {"answer that does not end the dialog", [](KeloTest::ScriptedResponder& s) { s.Dialog([](Dialog&) {}); }},
      {"answer that clicks a disabled button",
       [](KeloTest::ScriptedResponder& s) {
         // A click on a disabled button does nothing, so the dialog is still open after its answer
         // and counts as unanswered.
         s.Dialog([](Dialog& d) {
           d.EnableItem(DialogResult::Ok, false);
           d.Click(DialogResult::Ok);
         });
       }},
  };
  for (const Case& c : cases) {
    KeloTest::ScriptedResponder script;
    c.script(script);
    NameDialog dialog;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(Modal::RunDialog(dialog), UnansweredModal) << c.name;
    // The bound is looser than the second in the test's name, to leave room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900)) << c.name;
    EXPECT_FALSE(dialog.IsRunning()) << c.name;
  }
  KeloTest::ScriptedResponder none;
  EXPECT_THROW(Modal::MessageBox({L"?", L"", MessageBoxType::Ok}), UnansweredModal);
  EXPECT_THROW(Modal::FileDialog({}), UnansweredModal);
  EXPECT_THROW(Modal::PopupMenu(Menu{}, 0, 0), UnansweredModal);
  // The exceptions must unwind the modal stack as a normal return would.
  EXPECT_EQ(Modal::Depth(), 0);
}

TEST(ModalTest, MenuAnswersTheUserCouldNotGiveChooseNothing) {
  Menu menu;
  menu.Append(1, L"Enabled");
  menu.Append(2, L"Disabled", false);
  menu.AppendSeparator();
  auto off = std::make_shared<Menu>();
  off->Append(3, L"Inside a disabled sub-menu");
  menu.AppendSubmenu(L"Off", off, false);
  auto on = std::make_shared<Menu>();
  on->Append(4, L"Inside an enabled sub-menu");
  menu.AppendSubmenu(L"On", on);
  struct Case {
    int answer;
    int chosen;
  };
  // Only 1 and 4 can be reached. 2 is disabled, 3 is enabled itself but sits in a disabled
  // sub-menu, and 99 and 0 are no entries; those four all give 0.
  const Case cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 4}, {99, 0}, {0, 0}};
  for (const Case& c : cases) {
    KeloTest::ScriptedResponder script;
    script.Menu(c.answer);
    EXPECT_EQ(Modal::PopupMenu(menu, 0, 0), c.chosen) << "answer " << c.answer;
  }
}

TEST(ModalTest, DialogLoopOutlivesHidingAndEndsOnAPostedClose) {
  struct Case {
    const char* name;
    bool postBeforeShow;
  };
  for (const Case c : {Case{"posted from a worker while running", false}, Case{"posted before the show", true}}) {
    NameDialog dialog;
    std::thread worker;
    if (c.postBeforeShow) {
      // Joined at once, so the close is certain to have been posted before RunDialog starts.
      std::thread early([&] { dialog.PostClose(42); });
      early.join();
    }
    KeloTest::ScriptedResponder script;
    script.Dialog([&](Dialog& d) {
      // Hides the dialog without ending its loop. The answer returns with the dialog still open,
      // yet this must not count as unanswered.
      d.SuspendModal();
      EXPECT_FALSE(d.IsVisible());
      // Hidden, it runs on until the worker's close arrives: the worker closes once the hidden
      // loop has run a task of its own.
      worker = std::thread([&] {
        // Shared with the posted task, so the promise stays alive even if the wait times out and
        // this thread moves on first.
        auto ran = std::make_shared<std::promise<void>>();
        Platform::Ui::GuiThread::Post([ran] { ran->set_value(); });
        EXPECT_EQ(ran->get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
        d.PostClose(42);
      });
    });
    if (c.postBeforeShow) {
      // The close was waiting: the dialog never shows and the responder is not asked.
      EXPECT_EQ(Modal::RunDialog(dialog), 42) << c.name;
      // The scripted answer is still in the queue. The worker was never started in this case, and
      // joining it would throw, hence the continue.
      EXPECT_EQ(script.Remaining(), 1u);
      continue;
    }
    EXPECT_EQ(Modal::RunDialog(dialog), 42) << c.name;
    // A std::thread destroyed while still joinable ends the program.
    worker.join();
    EXPECT_FALSE(dialog.IsRunning());
  }
}

TEST(ModalTest, ControlsArePlacedInDialogUnits) {
  NameDialog dialog;
  // The edit's template entry as edges: 10 + 180 = 190 and 10 + 14 = 24.
  const Math::RECT units{10, 10, 190, 24};
  const Math::RECT pixels = dialog.MapDialogRect(units);
  const Math::RECT edit = dialog.ItemRect(NameEdit);
  EXPECT_EQ(edit.left, pixels.left);
  EXPECT_EQ(edit.top, pixels.top);
  EXPECT_EQ(edit.right, pixels.right);
  EXPECT_EQ(edit.bottom, pixels.bottom);
  // A dialog unit is a fraction of the font's size: neither nothing nor a whole character.
  EXPECT_GT(pixels.right - pixels.left, 180);
  EXPECT_LT(pixels.right - pixels.left, 180 * 4);
  // An id without a control is no error: it reads as absent, with empty text.
  EXPECT_FALSE(dialog.HasItem(999));
  EXPECT_EQ(dialog.ItemText(999), L"");
}

}  // namespace
}  // namespace modal_test
}  // namespace UiTest
