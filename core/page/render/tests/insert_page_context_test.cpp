#include "core/page/render/insert_page_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace insert_page_context_test {
namespace {

class Observer : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel>,
                 public ObserverGUI::Events::PropertyChangeListener<ObserverGUI::Future> {
 public:
  void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>& event) override {
    progress.push_back(event.source->GetProgress());
  }
  void OnPropertyChange(const ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>& event) override {
    properties.push_back(event.property);
  }
  std::vector<int> progress;
  std::vector<int> properties;
};

TEST(InsertPageContextTest, StepsReadAsRoundedPercentagesAndFinishReadsAHundredAndDone) {
  struct Case {
    int pages;
    int steps;
    std::vector<int> seen;
  };
  const Case cases[] = {
      {3, 3, {33, 67, 100}},  {0, 2, {0, 0}}, {-4, 1, {0}}, {8, 2, {13, 25}},  // 12.5 rounds away from zero
      {2, 3, {50, 100, 150}},  // no upper clamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    Core::InsertPageContext context(c.pages);
    Observer observer;
    context.ObserverGUI::ProgressModel::AddListener(&observer);
    context.ObserverGUI::Future::AddListener(&observer);
    EXPECT_EQ(context.GetProgress(), 0);
    for (int i = 0; i < c.steps; ++i) context.Step();
    EXPECT_EQ(observer.progress, c.seen);
    EXPECT_FALSE(context.IsDone());
    context.Finish();
    EXPECT_EQ(context.GetProgress(), 100);
    EXPECT_TRUE(context.IsDone());
    EXPECT_EQ(observer.properties, std::vector<int>{ObserverGUI::Future::PropertyDone});
    context.ObserverGUI::ProgressModel::RemoveListener(&observer);
    context.ObserverGUI::Future::RemoveListener(&observer);
  }
}

TEST(InsertPageContextTest, CannotBeCancelledAndHasNoCaption) {
  Core::InsertPageContext context(5);
  Observer observer;
  context.ObserverGUI::Future::AddListener(&observer);
  EXPECT_FALSE(context.IsCancellable());
  EXPECT_FALSE(context.Cancel());
  EXPECT_FALSE(context.IsCancelled());
  EXPECT_TRUE(observer.properties.empty());
  EXPECT_FALSE(context.HasText());
  EXPECT_TRUE(context.GetText().empty());
  context.ObserverGUI::Future::RemoveListener(&observer);
}

}  // namespace
}  // namespace insert_page_context_test
