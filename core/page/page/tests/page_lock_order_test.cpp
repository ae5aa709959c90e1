/*
 * Feeds the lock order checker made-up acquisitions and looks at what it reports, without taking a
 * real lock. The fixture switches the checker on and collects its messages in violations_. One
 * test runs a table of lock sequences, the other covers released locks and the disabled state. The
 * switch and the handler are static, so each test has to put them back.
 */
#include "core/page/page/page_lock_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace page_lock_order_test {
namespace {

using Core::PageLockOrder;
using Lock = PageLockOrder::Lock;

class PageLockOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageLockOrder::SetEnabled(true);
    PageLockOrder::SetViolationHandler([this](const std::string& message) { violations_.push_back(message); });
  }
  void TearDown() override {
    // The handler captures the fixture, so it is removed before the fixture is destroyed.
    PageLockOrder::SetViolationHandler(nullptr);
    PageLockOrder::SetEnabled(false);
  }
  std::vector<std::string> violations_;
};

TEST_F(PageLockOrderTest, AllowsTheDocumentedOrdersAndReportsEveryOther) {
  // Just the addresses matter: two objects with equal values still count as two owners.
  const int pageA = 0;
  const int pageB = 0;
  struct Step {
    Lock lock;
    const void* owner;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;  // taken in order, all held
    bool violation;
  };
  // Accepted rows go from file access through recognition and load to render and content. Load may
  // nest across two pages, content just within one page.
  const Case cases[] = {
      {"loader thread", {{Lock::FileAccess, nullptr}, {Lock::Load, &pageA}, {Lock::Annotation, &pageA}}, false},
      {"unload", {{Lock::Load, &pageA}, {Lock::Render, &pageA}, {Lock::Content, &pageA}}, false},
      {"renderer", {{Lock::FileAccess, nullptr}, {Lock::Render, &pageA}, {Lock::Content, &pageA}}, false},
      {"recursive content", {{Lock::Content, &pageA}, {Lock::Content, &pageA}}, false},
      {"recursive load", {{Lock::Load, &pageA}, {Lock::Load, &pageA}}, false},
      {"recognition loads another page", {{Lock::Load, &pageA}, {Lock::Load, &pageB}}, false},
      {"recognition loads a page",
       {{Lock::FileAccess, nullptr}, {Lock::Recognition, &pageA}, {Lock::Recognition, &pageA}, {Lock::Load, &pageA}},
       false},
      {"render then last rendering", {{Lock::Render, &pageA}, {Lock::LastRendering, &pageA}}, false},
      {"file access under the load lock", {{Lock::Load, &pageA}, {Lock::FileAccess, nullptr}}, true},
      {"load under the render lock", {{Lock::Render, &pageA}, {Lock::Load, &pageA}}, true},
      {"render under the content lock", {{Lock::Content, &pageA}, {Lock::Render, &pageA}}, true},
      {"content under the annotation lock", {{Lock::Annotation, &pageA}, {Lock::Content, &pageA}}, true},
      {"another page's content", {{Lock::Content, &pageA}, {Lock::Content, &pageB}}, true},
      {"recognition under the load lock", {{Lock::Load, &pageA}, {Lock::Recognition, &pageA}}, true},
      {"recognition under the content lock", {{Lock::Content, &pageA}, {Lock::Recognition, &pageA}}, true},
      {"annotation under the render lock", {{Lock::Render, &pageA}, {Lock::Annotation, &pageA}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    violations_.clear();
    for (const Step& step : c.steps) PageLockOrder::Acquiring(step.lock, step.owner);
    // Releasing in reverse leaves nothing held that could colour the next row. For "load under the
    // render lock", Render passes, Load is reported, and both are then released.
    for (auto it = c.steps.rbegin(); it != c.steps.rend(); ++it) PageLockOrder::Released(it->lock, it->owner);
    EXPECT_EQ(!violations_.empty(), c.violation);
  }
}

TEST_F(PageLockOrderTest, ReleasedLocksNoLongerCountAndADisabledCheckerSeesNothing) {
  const int page = 0;
  { PageLockOrder::Scope content(Lock::Content, &page); }
  // Render under a held content lock is a violation in the table above, so silence here shows that
  // the ended scope was forgotten.
  PageLockOrder::Scope render(Lock::Render, &page);
  EXPECT_TRUE(violations_.empty());
  PageLockOrder::SetEnabled(false);
  // Render is still held, so an enabled checker would report this Load.
  PageLockOrder::Acquiring(Lock::Load, &page);
  PageLockOrder::Released(Lock::Load, &page);
  EXPECT_TRUE(violations_.empty());
}

}  // namespace
}  // namespace page_lock_order_test
