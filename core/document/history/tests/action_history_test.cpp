// The undo history and its compound actions over recording actions: order of apply and revert,
// positions, the redo tail, the locations answered, and what happens when an action raises.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/document/history/change_dictionary_entry_action.h"
#include "core/document/history/dummy_action.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace action_history_test {
namespace {

using Log = std::vector<std::string>;

// Writes "apply N", "revert N" and "delete N" into the log; its page is N.
class RecordingAction : public RollableAction {
 public:
  RecordingAction(int id, Log& log, bool throws = false) : RollableAction(1, id), log_(log), throws_(throws) {}
  ~RecordingAction() override { log_.push_back("delete " + std::to_string(page_)); }
  void Apply(Document*) override {
    log_.push_back("apply " + std::to_string(page_));
    if (throws_) throw std::runtime_error("apply failed");
  }
  void Revert(Document*) override {
    log_.push_back("revert " + std::to_string(page_));
    if (throws_) throw std::runtime_error("revert failed");
  }
  ActionLocation GetRevertLocation() const override { return {page_, Math::Point(1.0f, 0.0f)}; }
  ActionLocation GetApplyLocation() const override { return {page_, Math::Point(2.0f, 0.0f)}; }

 private:
  Log& log_;
  bool throws_;
};

// Reverts quietly, raises when applied.
class ThrowOnApply : public RollableAction {
 public:
  explicit ThrowOnApply(Log& log) : RollableAction(1, 0), log_(log) {}
  void Apply(Document*) override { throw std::runtime_error("apply failed"); }
  void Revert(Document*) override { log_.push_back("revert"); }

 private:
  Log& log_;
};

std::unique_ptr<RecordingAction> Recording(int id, Log& log, bool throws = false) {
  return std::make_unique<RecordingAction>(id, log, throws);
}

bool IsNowhere(const ActionLocation& location) { return location.page == -1 && !location.HasPoint(); }

TEST(ActionHistoryTest, NewHistoryHasNothingToUndoOrRedo) {
  ActionHistory history;
  EXPECT_FALSE(history.HasActions());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  const ActionLocation undo = history.Undo(nullptr);
  EXPECT_TRUE(IsNowhere(undo));
  EXPECT_EQ(undo.point.x, -9999.0f);
  EXPECT_EQ(undo.point.y, -9999.0f);
  EXPECT_TRUE(IsNowhere(history.Redo(nullptr)));
  EXPECT_EQ(history.GetCurrent(), -1);
  EXPECT_EQ(history.GetLast(), -1);
}

TEST(ActionHistoryTest, UndoRevertsNewestFirstAndRedoAppliesAgain) {
  Log log;
  ActionHistory history;
  EXPECT_EQ(history.Push(Recording(0, log)), 0);
  EXPECT_EQ(history.Push(Recording(1, log)), 1);
  EXPECT_TRUE(log.empty()) << "pushing never applies";

  const ActionLocation first = history.Undo(nullptr);
  EXPECT_EQ(first.page, 1);
  EXPECT_EQ(first.point.x, 1.0f) << "a revert answers the revert location";
  history.Undo(nullptr);
  EXPECT_EQ(log, (Log{"revert 1", "revert 0"}));
  EXPECT_EQ(history.GetCurrent(), -1);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.CanRedo());
  // What the view takes as the modified flag after an undo: everything since the save undone.
  EXPECT_FALSE(history.HasActions() && history.CanUndo());

  const ActionLocation redo = history.Redo(nullptr);
  EXPECT_EQ(redo.page, 0);
  EXPECT_EQ(redo.point.x, 2.0f);
  EXPECT_EQ(log.back(), "apply 0");
  EXPECT_EQ(history.GetCurrent(), 0);
}

TEST(ActionHistoryTest, PushDropsTheRedoTailNewestFirst) {
  Log log;
  ActionHistory history;
  for (int id = 0; id < 5; ++id) history.Push(Recording(id, log));
  history.Undo(nullptr);
  history.Undo(nullptr);
  history.Undo(nullptr);
  ASSERT_EQ(history.GetCurrent(), 1);
  log.clear();
  EXPECT_EQ(history.Push(Recording(9, log)), 2);
  EXPECT_EQ(log, (Log{"delete 4", "delete 3", "delete 2"}));
  EXPECT_EQ(history.GetCurrent(), 2);
  EXPECT_EQ(history.GetLast(), 2);
  EXPECT_FALSE(history.CanRedo());
}

TEST(ActionHistoryTest, PushAfterUndoingTheOnlyActionLeavesTheNewOne) {
  Log log;
  ActionHistory history;
  history.Push(Recording(0, log));
  history.Undo(nullptr);
  history.Push(Recording(1, log));
  EXPECT_EQ(log, (Log{"revert 0", "delete 0"}));
  EXPECT_EQ(history.GetLast(), 0);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.CanUndo());
}

// The newest action goes back to its pusher as it stands (neither reverted nor deleted); an undone
// one, or none, is not handed out.
TEST(ActionHistoryTest, TakeLastHandsBackOnlyAnAppliedNewestAction) {
  Log log;
  ActionHistory history;
  EXPECT_EQ(history.TakeLast(), nullptr);
  history.Push(Recording(1, log));
  history.Push(Recording(2, log));
  std::unique_ptr<RollableAction> taken = history.TakeLast();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetPage(), 2);
  EXPECT_EQ(history.GetLast(), 0);
  EXPECT_EQ(history.GetCurrent(), 0);
  EXPECT_TRUE(log.empty());
  history.Undo(nullptr);
  EXPECT_EQ(history.TakeLast(), nullptr) << "an undone action stays for redo";
  EXPECT_EQ(history.GetLast(), 0);
  EXPECT_EQ(log, (Log{"revert 1"}));
}

TEST(ActionHistoryTest, ClearDeletesEveryActionWithTheRedoTail) {
  Log log;
  ActionHistory history;
  for (int id = 0; id < 3; ++id) history.Push(Recording(id, log));
  history.Undo(nullptr);
  EXPECT_EQ(history.Clear(), -1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("delete", 0) == 0; }),
            3);
  EXPECT_FALSE(history.HasActions());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(IsNowhere(history.Redo(nullptr)));
}

TEST(ActionHistoryTest, AnActionThatRaisesLeavesThePositionAsTheOrderOfStepsSays) {
  Log log;
  // Undo reverts before it moves back: the position stays.
  ActionHistory undo;
  undo.Push(Recording(0, log, /*throws=*/true));
  EXPECT_THROW(undo.Undo(nullptr), std::runtime_error);
  EXPECT_EQ(undo.GetCurrent(), 0);
  // Redo moves forward before it applies: the position has advanced.
  ActionHistory redo;
  redo.Push(std::make_unique<ThrowOnApply>(log));
  redo.Undo(nullptr);
  ASSERT_EQ(redo.GetCurrent(), -1);
  EXPECT_THROW(redo.Redo(nullptr), std::runtime_error);
  EXPECT_EQ(redo.GetCurrent(), 0);
}

TEST(CompoundActionTest, StepsRunInTheirOrderAndTheLocationsFollowTheLastStepRun) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<MultipleAction>()> make;
    Log revertOrder;
    int revertPage;
  };
  const Case cases[] = {
      {"last in, first out",
       [] { return std::make_unique<MultipleAction>(); },
       {"revert 3", "revert 2", "revert 1"},
       1},
      {"first in, first out",
       [] { return std::make_unique<FIFOMultipleAction>(); },
       {"revert 1", "revert 2", "revert 3"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    std::unique_ptr<MultipleAction> compound = c.make();
    EXPECT_EQ(compound->GetMode(), 1);
    EXPECT_EQ(compound->GetPage(), -1);
    EXPECT_TRUE(compound->IsEmpty());
    for (int id = 1; id <= 3; ++id) compound->Add(Recording(id, log));
    EXPECT_FALSE(compound->IsEmpty());
    EXPECT_TRUE(log.empty()) << "adding never applies";
    compound->Apply(nullptr);
    EXPECT_EQ(log, (Log{"apply 1", "apply 2", "apply 3"}));
    log.clear();
    compound->Revert(nullptr);
    EXPECT_EQ(log, c.revertOrder);
    EXPECT_EQ(compound->GetRevertLocation().page, c.revertPage);
    EXPECT_EQ(compound->GetRevertLocation().point.x, 1.0f);
    EXPECT_EQ(compound->GetApplyLocation().page, 3);
    log.clear();
    compound.reset();
    EXPECT_EQ(log, (Log{"delete 1", "delete 2", "delete 3"}));

    std::unique_ptr<MultipleAction> empty = c.make();
    EXPECT_TRUE(IsNowhere(empty->GetRevertLocation()));
    EXPECT_TRUE(IsNowhere(empty->GetApplyLocation()));
  }
}

TEST(ChangeDictionaryEntryActionTest, EachSwapExchangesTheEntryWithTheHeldValue) {
  struct Case {
    const char* name;
    bool presentBefore;
    bool newValue;  // else the action removes the key
  };
  const Case cases[] = {
      {"replace a value", true, true},
      {"add a key that was absent", false, true},
      {"remove a key", true, false},
      {"remove an absent key", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PDFObjectDictionary dictionary;
    if (c.presentBefore) dictionary.Set("Title", PDFObjectInt(1));
    std::unique_ptr<PDFObject> value;
    if (c.newValue) value = std::make_unique<PDFObjectInt>(2);
    ChangeDictionaryEntryAction action(dictionary, "Title", std::move(value));
    EXPECT_TRUE(IsNowhere(action.GetApplyLocation()));
    const auto valueOf = [&dictionary]() -> long long {
      const PDFObject* entry = dictionary.Get("Title");
      return entry ? static_cast<const PDFObjectInt*>(entry)->GetValue() : -1;
    };
    const long long before = valueOf();
    const long long after = c.newValue ? 2 : -1;
    for (int round = 0; round < 2; ++round) {
      action.Apply(nullptr);
      EXPECT_EQ(valueOf(), after);
      action.Revert(nullptr);
      EXPECT_EQ(valueOf(), before);
    }
  }
}

TEST(DummyActionTest, ChangesNothingAndPointsAtItsPage) {
  DummyAction action(4);
  action.Apply(nullptr);
  action.Revert(nullptr);
  EXPECT_EQ(action.GetMode(), 0);
  EXPECT_EQ(action.GetApplyLocation().page, 4);
  EXPECT_FALSE(action.GetRevertLocation().HasPoint());
}

}  // namespace
}  // namespace action_history_test
}  // namespace Core
