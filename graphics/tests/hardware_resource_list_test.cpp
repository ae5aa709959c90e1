#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gles/d3d9_resource.h"
#include "gles/scoped_resource_lock.h"
#include "hardware_fixture.h"

namespace hardware_resource_list_test {
namespace {

using namespace Graphics;
using GraphicsTest::HardwareTest;

// A resource that records when it is told to release its object.
class FakeResource : public D3D9Resource {
 public:
  FakeResource(std::shared_ptr<D3D9Device> device, int id, std::vector<int>& released)
      : D3D9Resource(std::move(device)), id_(id), released_(released) {}
  bool IsAllocated() const override { return allocated_; }
  void ReleaseDeviceObject() override {
    allocated_ = false;
    released_.push_back(id_);
  }

 private:
  int id_;
  std::vector<int>& released_;
  bool allocated_ = true;
};

class HardwareResourceListTest : public HardwareTest {
 protected:
  std::unique_ptr<FakeResource> Make(int id, bool evictable) {
    auto resource = std::make_unique<FakeResource>(device_, id, released_);
    resource->SetEvictable(evictable);
    return resource;
  }
  D3D9ResourceList& List() { return device_->GetResourceList(); }

  std::vector<int> released_;
};

TEST_F(HardwareResourceListTest, UseLevelsDecideWhatMayBeEvictedAndTheLastReleasedGoesFirst) {
  auto permanent = Make(0, false);
  auto outer = Make(1, true);
  auto inner = Make(2, true);
  EXPECT_EQ(List().PermanentCount(), 3u);  // every resource starts permanent

  device_->BeginResourceUse();
  device_->TouchResource(outer.get());
  device_->BeginResourceUse();
  device_->TouchResource(inner.get());
  device_->TouchResource(inner.get());  // a second touch keeps the first stamp
  EXPECT_EQ(inner->GetUseStamp(), 2);
  EXPECT_EQ(List().InUseCount(), 2u);
  // Nothing may be evicted while in use.
  EXPECT_FALSE(device_->GetResourceList().EvictOne());

  device_->EndResourceUse();  // only level 2's resources become evictable
  EXPECT_EQ(List().InUseCount(), 1u);
  EXPECT_EQ(List().EvictableCount(), 1u);
  EXPECT_EQ(outer->GetUseStamp(), 1);
  device_->EndResourceUse();
  EXPECT_EQ(List().EvictableCount(), 2u);
  EXPECT_EQ(List().GetUseLevel(), 0);

  {
    ScopedResourceLock lock(device_);
    EXPECT_TRUE(List().EvictOne());
    EXPECT_TRUE(List().EvictOne());
    EXPECT_FALSE(List().EvictOne());
  }
  EXPECT_EQ(released_, (std::vector<int>{1, 2}));  // the most recently released first
  EXPECT_TRUE(permanent->IsAllocated());
  // Destroying an evicted resource leaves the list alone.
  inner.reset();
  EXPECT_EQ(List().PermanentCount(), 1u);
}

TEST_F(HardwareResourceListTest, UseResourceOutsideDrawingMakesAResourceEvictableAtOnce) {
  auto cached = Make(1, true);
  device_->UseResource(cached.get());
  EXPECT_EQ(List().EvictableCount(), 1u);
  EXPECT_EQ(List().GetUseLevel(), 0);
  // Inside a level it is only touched.
  device_->BeginResourceUse();
  device_->UseResource(cached.get());
  EXPECT_EQ(List().InUseCount(), 1u);
  device_->RenewResourceUse();
  EXPECT_EQ(List().EvictableCount(), 1u);
  device_->EndResourceUse();
}

TEST_F(HardwareResourceListTest, ReleaseAllReleasesEveryQueueAndEmptiesThem) {
  auto permanent = Make(0, false);
  auto cached = Make(1, true);
  device_->UseResource(cached.get());
  device_->BeginResourceUse();
  auto busy = Make(2, true);
  device_->TouchResource(busy.get());
  {
    ScopedResourceLock lock(device_);
    List().ReleaseAll();
  }
  device_->EndResourceUse();
  EXPECT_EQ(released_, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(List().PermanentCount() + List().InUseCount() + List().EvictableCount(), 0u);
}

}  // namespace
}  // namespace hardware_resource_list_test
