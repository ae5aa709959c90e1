/*
 * Checks the rules that the library's objects share: memory that may be allocated in one module
 * and freed in another, exceptions that own their text, and caches hung on objects under integer
 * keys. The cache tests attach small Entry objects to a holder and look them up by key, and one of
 * them uses a second thread to prove when the holder's lock is really released. The last test
 * fixes how keys are handed out.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "base/cache_keys.h"
#include "base/scoped_cache_lock.h"
#include "cross_module.h"
#include "graphics/bitmap_source.h"
#include "graphics/cache_holder.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "graphics/graphics_base.h"
#include "graphics/solid_brush.h"
#include "recording_sink.h"
#include "testing/thread_mark.h"

namespace object_model_test {
namespace {

TEST(AllocationTest, ObjectsCrossModuleBoundariesInBothDirections) {
  // The helper module's plain allocations come from its own heap; anything it creates that we
  // can delete here was therefore served by the library's operators.
  ASSERT_TRUE(CrossModule::PlainNewUsesOwnHeap());

  Graphics::Geometry* fromModule = CrossModule::CreateSquare();
  EXPECT_EQ(fromModule->GetBound(Graphics::Matrix()), Graphics::Rect<float>(0, 0, 10, 10));
  // Runs this module's delete on memory the helper module allocated; DestroyGeometry below does
  // the reverse.
  delete fromModule;

  auto* fromHere = new Graphics::Geometry();
  fromHere->Ellipse(Graphics::Rect<float>(0, 0, 4, 4));
  CrossModule::DestroyGeometry(fromHere);

  std::shared_ptr<Graphics::Brush> brush = CrossModule::CreateSharedBrush();
  EXPECT_EQ(brush->GetType(), Graphics::Brush::Type::Solid);
  brush.reset();
}

TEST(AllocationTest, FreeOfNullDoesNothingAndExhaustionRaisesNotEnoughMemory) {
  Graphics::AllocatorBase::Free(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer aborts on impossible allocation sizes";
#else
  try {
    // Far more than can be allocated, yet below SIZE_MAX, so the size itself does not wrap when a
    // little is added to it.
    Graphics::AllocatorBase::Alloc(SIZE_MAX / 2);
    FAIL() << "nothing was thrown";
  } catch (const Graphics::Exception& e) {
    EXPECT_STREQ(e.what(), "Not enough memory");
  }
#endif
}

TEST(ExceptionTest, CopiesItsTextAndIsAStandardException) {
  // The string is a temporary that dies at the end of this statement, so the text checked below
  // must be the exception's own.
  Graphics::Exception original(std::string("Failed to draw"));
  Graphics::Exception copy = original;
  EXPECT_STREQ(copy.what(), "Failed to draw");
  const std::exception& base = copy;
  EXPECT_STREQ(base.what(), "Failed to draw");
}

class TestHolder : public Graphics::CacheHolder {};

class Entry : public Graphics::CacheBase {
 public:
  explicit Entry(int id) : id(id) {}
  int id;
};

TEST(CacheHolderTest, SetGetReplaceAndClear) {
  TestHolder holder;
  EXPECT_EQ(holder.GetCache(0), nullptr);
  holder.SetCache(0, std::make_shared<Entry>(1));
  holder.SetCache(5, std::make_shared<Entry>(2));
  // Replaces the entry under key 0 and must leave the one under key 5 alone.
  holder.SetCache(0, std::make_shared<Entry>(3));
  EXPECT_EQ(std::static_pointer_cast<Entry>(holder.GetCache(0))->id, 3);
  EXPECT_EQ(std::static_pointer_cast<Entry>(holder.GetCache(5))->id, 2);
  holder.ClearCaches();
  EXPECT_EQ(holder.GetCache(0), nullptr);
  EXPECT_EQ(holder.GetCache(5), nullptr);
}

TEST(CacheHolderTest, LockIsRecursiveAndReleasedOnlyByTheOutermostScope) {
  auto holder = std::make_shared<TestHolder>();
  std::atomic<bool> otherGotIt{false};
  KeloTest::ThreadMark waiting;
  std::thread other;
  {
    Graphics::ScopedCacheLock outer(holder);
    {
      Graphics::ScopedCacheLock inner(holder);  // same thread: does not block
      holder->SetCache(1, std::make_shared<Entry>(1));
    }
    // Started after the inner scope has ended but while the outer lock is held, so the thread can
    // get in only if the inner scope released too much.
    other = std::thread([&] {
      waiting.Here();
      Graphics::ScopedCacheLock lock(holder);
      otherGotIt = true;
    });
    // Without this wait the check below could pass merely because the thread had not yet reached
    // the lock.
    EXPECT_TRUE(waiting.WaitUntilBlocked());
    EXPECT_FALSE(otherGotIt.load()) << "the lock was released by the inner scope";
  }
  // Must stay outside the scope: joining while the outer lock is held would wait forever for a
  // thread that waits for that lock.
  other.join();
  EXPECT_TRUE(otherGotIt.load());
}

// The least a bitmap source must define. Its copy writes nothing, since the test looks only at the
// size and the cache.
class TinySource : public Graphics::BitmapSource {
 public:
  Graphics::PixelFormat::Enum GetPixelFormat() const override { return Graphics::PixelFormat::Gray8; }
  Graphics::Size<int> GetSize() const override { return Graphics::Size<int>(3, 2); }
  float GetDpiX() const override { return 96; }
  float GetDpiY() const override { return 96; }
  std::shared_ptr<Graphics::Palette> GetPalette() const override { return nullptr; }
  void CopyToMemory(const Graphics::Rect<int>*, void*, int, int) const override {}
};

TEST(CacheHolderTest, NotifyChangeDropsTheBackEndsCopies) {
  TinySource source;
  source.SetCache(Graphics::GetSoftwareCacheKey(), std::make_shared<Entry>(1));
  EXPECT_EQ(source.GetWidth(), 3);
  EXPECT_EQ(source.GetHeight(), 2);
  source.NotifyChange();
  EXPECT_EQ(source.GetCache(Graphics::GetSoftwareCacheKey()), nullptr);
}

TEST(CacheKeysTest, SoftwareOwnsTheFirstKeyAndKeysAreNeverReused) {
  EXPECT_EQ(Graphics::GetSoftwareCacheKey(), 0);
  const std::int32_t first = Graphics::NewCacheKey();
  const std::int32_t second = Graphics::NewCacheKey();
  EXPECT_GT(first, 0);
  // Holds only while nothing else asks for a key between the two calls.
  EXPECT_EQ(second, first + 1);
}

}  // namespace
}  // namespace object_model_test
