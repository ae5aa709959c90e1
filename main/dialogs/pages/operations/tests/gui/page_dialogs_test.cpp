// The delete, move, rotate and background dialogs: what each OK refuses (with its message) and
// what it hands back; the dial's start and the background question; and the range text of every
// dialog with the page-range panel takes only what a page-range edit takes, and its hint shows whole.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "main/commands/text/select_text_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/delete_pages_dialog.h"
#include "main/dialogs/pages/operations/relocate_pages_dialog.h"
#include "main/dialogs/pages/operations/rotate_pages_dialog.h"
#include "main/dialogs/pages/setup/page_background_dialog.h"
#include "platform/registry.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/temp_store_home.h"

namespace page_dialogs_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;
using M = Dialogs::RelocatePagesDialog;

void TypeRange(Dialogs::RangeDialogOwner& dialog, const std::wstring& range) {
  // The range choice comes first, so that the typed text is what counts. Both items belong to the
  // panel, which has its own ids, and not to the dialog around it.
  dialog.RangePanel().Click(P::RangeChoiceId);
  dialog.RangePanel().SetItemText(P::RangeTextId, range);
}

// Presses OK once in a modal run of the dialog; the message it showed ("" for none) and the run's
// result (-1 when the dialog stayed open and was then cancelled).
struct Outcome {
  std::wstring message;
  int result = -1;
};
// `fill` runs inside the modal loop, so it works on a dialog that has been set up. The handler for
// a message is queued in any case and stays unused when OK is accepted.
Outcome PressOk(Dialogs::RangeDialogOwner& dialog, const std::function<void(Dialogs::RangeDialogOwner&)>& fill) {
  Outcome outcome;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    fill(dialog);
    d.Click(Ok);
    // A refusal shows its message and leaves the dialog open.
    if (!outcome.message.empty()) d.Click(Cancel);
  });
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    // The cast to a reference throws for any other kind of dialog, so an unexpected box cannot
    // pass as a message.
    outcome.message = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Ok);
  });
  const int result = dialog.DoModal();
  // Every result other than OK is folded into -1, so callers have only two cases to tell apart.
  outcome.result = result == Ok ? Ok : -1;
  return outcome;
}

TEST(PageDialogsTest, DeleteRefusesAnInvalidListAndEveryPage) {
  struct Row {
    std::wstring range;
    std::wstring message;
  };
  // The document has three pages. "1-3" is a valid list but would leave nothing, so it has its own
  // message; a repeated page and a page past the end are both invalid.
  const Row rows[] = {{L"1-3", L"It is impossible to delete all pages from the document"},
                      {L"1,1", L"Invalid page range"},
                      {L"4", L"Invalid page range"},
                      {L"3,1", L""}};
  for (const Row& row : rows) {
    Dialogs::DeletePagesDialog dialog(3, 0);
    const Outcome outcome = PressOk(dialog, [&](Dialogs::RangeDialogOwner& d) { TypeRange(d, row.range); });
    EXPECT_EQ(outcome.message, row.message) << testing::PrintToString(row.range);
    EXPECT_EQ(outcome.result == Ok, row.message.empty());
    if (row.message.empty()) {
      // The pages keep the order in which they were typed: "3,1" gives {2, 0}, not the sorted
      // list.
      EXPECT_EQ(dialog.GetPageRange(), (std::vector<unsigned>{2, 0}));
    }
  }
}

TEST(PageDialogsTest, MoveGivesThePageTheMovedPagesFollow) {
  struct Row {
    std::wstring range;
    int location;
    std::wstring number;
    std::wstring message;
    // Zero-based index of the page the moved ones will follow. After page 5 is 4, before page 2 is
    // 0, and before page 1 is -1, since no page comes ahead of it. Not compared for refused rows.
    int target;
  };
  const Row rows[] = {
      {L"2-3", M::kBefore, L"1", L"", -1},
      {L"2-3", M::kAfter, L"5", L"", 4},
      {L"4", M::kBefore, L"2", L"", 0},
      {L"2-3", M::kAfter, L"2",
       L"The page, around which the other pages are moved, is included in the moved page range", -1},
      {L"2", M::kBefore, L"0", L"Enter correct location, please", -1},
      {L"2", M::kBefore, L"6", L"Enter correct location, please", -1},
      {L"2", M::kBefore, L"", L"Enter correct location, please", -1},
      {L"2,2", M::kBefore, L"1", L"Invalid page range", -1},
  };
  for (const Row& row : rows) {
    // A new dialog for each row, so that the starting values checked below are not those left by
    // the row before.
    Dialogs::RelocatePagesDialog dialog(5, 0);
    const Outcome outcome = PressOk(dialog, [&](Dialogs::RangeDialogOwner& d) {
      // The location starts at "Before" and page 1.
      EXPECT_EQ(d.SelectedItem(M::LocationId), M::kBefore);
      EXPECT_EQ(d.ItemText(M::PageNumberId), L"1");
      TypeRange(d, row.range);
      d.SelectItem(M::LocationId, row.location);
      d.SetItemText(M::PageNumberId, row.number);
    });
    const std::string where = testing::PrintToString(row.range) + " " + testing::PrintToString(row.number);
    EXPECT_EQ(outcome.message, row.message) << where;
    // A refused move has no target to check; its message has been compared above.
    if (row.message.empty()) {
      EXPECT_EQ(outcome.result, Ok) << where;
      EXPECT_EQ(dialog.GetTargetIndex(), row.target) << where;
    }
  }
  // The page number takes digits only.
  Dialogs::RelocatePagesDialog dialog(5, 0);
  KeloTest::ScriptedResponder responder;
  std::wstring typed;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    d.SetItemText(M::PageNumberId, L"");
    // The keys go in one at a time, so each passes the edit's filter. The letter and the dash are
    // dropped and "12" remains, though the document has five pages: the filter looks at
    // characters, and the range is checked on OK.
    for (const char32_t c : U"1x2-") d.TypeInItem(M::PageNumberId, c);
    typed = d.ItemText(M::PageNumberId);
    d.Click(Cancel);
  });
  dialog.DoModal();
  EXPECT_EQ(typed, L"12");
}

TEST(PageDialogsTest, RotateOpensOnThePagesAngleAndGivesTheChosenOne) {
  using R = Dialogs::RotatePagesDialog;
  // The four quarter turns have their own buttons; an angle between them, such as 45, or a
  // negative one falls back to the top button.
  const std::pair<int, int> radios[] = {{0, R::TopId},    {90, R::RightId}, {180, R::BottomId},
                                        {270, R::LeftId}, {45, R::TopId},   {-90, R::TopId}};
  for (const auto& [angle, radio] : radios) EXPECT_EQ(R::RadioOf(angle), radio) << angle;
  {
    // Four pages, the current one at index 1, turned by 270 degrees: the dialog must open with the
    // left button on and only that page selected.
    Dialogs::RotatePagesDialog dialog(4, 1, 270);
    const Outcome outcome = PressOk(dialog, [](Dialogs::RangeDialogOwner& d) {
      EXPECT_TRUE(d.IsChecked(R::LeftId));
      EXPECT_EQ(d.RangePanel().Selection(), std::vector<unsigned>{1});
      d.Click(R::BottomId);
      TypeRange(d, L"1,3");
    });
    EXPECT_EQ(outcome.result, Ok);
    EXPECT_EQ(dialog.GetAngle(), 180);
    // The typed range replaces the current page that was selected at the start.
    EXPECT_EQ(dialog.GetPageRange(), (std::vector<unsigned>{0, 2}));
  }
  Dialogs::RotatePagesDialog dialog(4, 1, 90);
  const Outcome outcome = PressOk(dialog, [](Dialogs::RangeDialogOwner& d) { TypeRange(d, L"2,2"); });
  EXPECT_EQ(outcome.message, L"Invalid page range");
}

TEST(PageDialogsTest, BackgroundAsksBeforeReplacingAPagesBackground) {
  using B = Dialogs::PageBackgroundDialog;
  // Only index 2, which is page 3, has a background. The range "2-4" typed below covers it.
  const auto hasBackground = [](unsigned page) { return page == 2; };
  // Cancel keeps the dialog open with its choice; OK then replaces.
  B dialog(5, 0, hasBackground);
  KeloTest::ScriptedResponder responder;
  std::wstring question;
  std::vector<unsigned> kept;
  bool openAfterCancel = false;
  // The color button opens the color chooser. The first OK brings up the question, answered with
  // Cancel; the second brings it up again and is answered with OK, which closes the dialog.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    TypeRange(dialog, L"2-4");
    d.Click(B::ColorId);
    d.Click(Ok);
    // Read between the two OK clicks, when the question has been cancelled but the dialog must
    // still be running with its range.
    openAfterCancel = d.IsRunning();
    kept = dialog.RangePanel().Selection();
    d.Click(Ok);
  });
  responder.ColorDialog(0x00FF00u);
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    question = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Cancel);
  });
  responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Ok); });
  EXPECT_EQ(dialog.DoModal(), Ok);
  // No answer is left over, so the question was really asked a second time.
  EXPECT_EQ(responder.Remaining(), 0u);
  // A search from the end limited to position 0 matches only at the start, so this checks how the
  // text begins and leaves the rest open.
  EXPECT_EQ(question.rfind(L"Background has already been defined for some of the pages", 0), 0u);
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(kept, (std::vector<unsigned>{1, 2, 3}));
  EXPECT_EQ(dialog.GetColor(), 0x00FF00u);
  // Pages without a background, or a document not loaded, are not asked about; white by default.
  for (const std::function<bool(unsigned)>& test :
       {std::function<bool(unsigned)>(hasBackground), std::function<bool(unsigned)>()}) {
    B plain(5, 0, test);
    // "1,4" avoids the page with a background. "3" names that very page, but with an empty test
    // function there is nothing to ask, so both runs end without a message.
    const Outcome outcome = PressOk(plain, [&](Dialogs::RangeDialogOwner& d) { TypeRange(d, test ? L"1,4" : L"3"); });
    EXPECT_EQ(outcome.result, Ok);
    EXPECT_EQ(outcome.message, L"");
    EXPECT_EQ(plain.GetColor(), B::kWhite);
  }
}

TEST(PageDialogsTest, EveryRangePanelTakesTheKeysOfAPageRangeEdit) {
  // Factories rather than dialogs, so that each one is created only when its turn comes. The
  // shared base gives access to the range panel and the page list.
  const std::function<std::unique_ptr<Dialogs::RangeDialogOwner>()> dialogs[] = {
      [] { return std::make_unique<Dialogs::DeletePagesDialog>(20, 0); },
      [] { return std::make_unique<Dialogs::RelocatePagesDialog>(20, 0); },
      [] { return std::make_unique<Dialogs::RotatePagesDialog>(20, 0, 0); },
      [] { return std::make_unique<Dialogs::PageBackgroundDialog>(20, 0, nullptr); },
      [] { return std::make_unique<Commands::SelectTextDialog>(20, 0); },
  };
  for (const auto& make : dialogs) {
    const auto dialog = make();
    KeloTest::ScriptedResponder responder;
    std::wstring typed;
    std::vector<unsigned> chosen;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      P& panel = dialog->RangePanel();
      panel.Click(P::RangeChoiceId);
      // A leading separator, doubled separators, a second dash in a range, letters and ";".
      for (const char32_t c : U"-1--3,,5-1-;x 2") panel.TypeInItem(P::RangeTextId, c);
      typed = panel.ItemText(P::RangeTextId);
      // The list is read while the dialog is still open, without OK. With 20 pages, 12 is a valid
      // end.
      chosen = dialog->GetPageRange();
      d.Click(Cancel);
    });
    dialog->DoModal();
    EXPECT_EQ(typed, L"1-3,5-12") << typeid(*dialog).name();
    EXPECT_EQ(chosen, (std::vector<unsigned>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11})) << typeid(*dialog).name();
  }
}

// The hint under the range text is shown whole, in two lines where it needs them, in each of the
// eight interface languages, in the full panel and in the compact one: its text lies inside the
// hint's rectangle, which lies inside the range frame and clear of the other controls.
TEST(PageDialogsTest, TheRangeHintIsShownWholeInEachLanguage) {
  // Declared first and so destroyed last: the language is set back while this home is still in
  // place.
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  // The manager is shared by the whole process, so another test may have initialized it already.
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  ASSERT_TRUE(texts.IsInitialized());
  // The chosen language outlives the test, so the destructor sets language 0 again however the
  // test is left.
  struct English {
    ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
  } english;
  const std::function<std::unique_ptr<Dialogs::RangeDialogOwner>()> dialogs[] = {
      [] { return std::make_unique<Dialogs::DeletePagesDialog>(20, 0); },  // compact
      [] { return std::make_unique<Dialogs::RotatePagesDialog>(20, 0, 0); },  // full
      [] { return std::make_unique<Commands::SelectTextDialog>(20, 0); },  // its own hint
  };
  for (int language = 0; language < 8; ++language) {
    // Set before the dialog is made, so that its texts are created in this language.
    texts.SetLanguage(language);
    for (const auto& make : dialogs) {
      const auto dialog = make();
      KeloTest::ScriptedResponder responder;
      responder.Dialog([&](Platform::Ui::Dialog& d) {
        P& panel = dialog->RangePanel();
        const std::string where = std::string(typeid(*dialog).name()) + ", language " + std::to_string(language);
        // The room for the text and the size the text needs can only be compared with each other
        // here; where the hint itself lies is checked separately below.
        const Math::RECT room = panel.ItemTextRect(P::HintId);
        const Platform::Ui::TextSize extent = panel.ItemTextExtent(P::HintId);
        // An empty text would fit any room, so it must be ruled out first.
        EXPECT_GT(extent.cx, 0) << where;
        EXPECT_LE(extent.cx, room.right - room.left) << where;
        EXPECT_LE(extent.cy, room.bottom - room.top) << where;
        // Both rectangles come from the panel, so they share one coordinate system.
        const Math::RECT hint = panel.ItemRect(P::HintId), frame = panel.ItemRect(P::GroupId);
        EXPECT_TRUE(hint.left >= frame.left && hint.right <= frame.right && hint.top >= frame.top &&
                    hint.bottom <= frame.bottom)
            << where;
        for (int id :
             {P::AllPagesId, P::CurrentPageId, P::FirstPageId, P::LastPageId, P::RangeChoiceId, P::RangeTextId}) {
          // A hidden control cannot be covered by the hint, so its rectangle does not matter.
          if (!panel.IsItemVisible(id)) continue;
          const Math::RECT other = panel.ItemRect(id);
          // Two rectangles are clear of each other when one lies wholly above, below, left or
          // right of the other. Touching edges are allowed: a control ending at 40 and a hint
          // starting at 40 pass.
          EXPECT_TRUE(other.bottom <= hint.top || other.top >= hint.bottom || other.right <= hint.left ||
                      other.left >= hint.right)
              << where << ", control " << id;
        }
        d.Click(Cancel);
      });
      dialog->DoModal();
    }
  }
}

}  // namespace
}  // namespace page_dialogs_test
