// Pictures from a module's resources: loading by number, failures that leave the object empty,
// drawing in place and copies that outlive their source.

#include "graphics/smart_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap_render_target.h"
#include "pixel_test_helpers.h"
#include "platform/resources.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace smart_bitmap_test {
namespace {

using namespace Graphics;

// Takes the bitmap by non-const reference because it locks it. The value is read while the lock is
// held and copied out before Unlock, after which the locked data must no longer be used. The
// bitmap's own pixel format tells PixelAt how to decode the bytes.
std::uint32_t Pixel(Bitmap& bitmap, int x, int y) {
  const LockedData data = bitmap.Lock(nullptr, LockMode::Read);
  const std::uint32_t v = PixelTest::PixelAt(data, bitmap.GetPixelFormat(), x, y);
  bitmap.Unlock();
  return v;
}

// The bytes of a PNG file of one colour.
std::string PngBytes(int width, int height, std::uint32_t argb) {
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), PixelFormat::ARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, argb);
  KeloTest::ScratchFolder folder;
  // The picture goes through a real file, and the bytes are read back before `folder` goes out of
  // scope at the return. PNG is lossless, so the colour survives exactly.
  bitmap->SaveToFile(Platform::FromPath(folder / "p.png"));
  return KeloTest::ReadFile(folder / "p.png");
}

class SmartBitmapTest : public ::testing::Test {
 protected:
  // The entries hold raw pointers into the three strings, so the strings must be complete first
  // and stay unchanged afterwards. Members are initialised in declaration order, which also puts
  // `notImage_` before `entries_` although it is missing from this list. The two pictures differ
  // in size, 3 by 2 and 5 by 4, so a test can tell which was loaded.
  SmartBitmapTest()
      : red_(PngBytes(3, 2, 0xFFFF0000u)),
        blue_(PngBytes(5, 4, 0xFF0000FFu)),
        entries_{{
            {L"PNG", L"130", reinterpret_cast<const std::uint8_t*>(red_.data()), red_.size()},
            {L"PNG", L"131", reinterpret_cast<const std::uint8_t*>(blue_.data()), blue_.size()},
            {L"PNG", L"132", reinterpret_cast<const std::uint8_t*>(notImage_.data()), notImage_.size()},
            {L"PNG", L"133", reinterpret_cast<const std::uint8_t*>(notImage_.data()), 0},
        }},
        module_(entries_) {}

  std::string red_;
  std::string blue_;
  std::string notImage_ = "this is not a picture";
  std::vector<Platform::ResourceEntry> entries_;
  Platform::Resources module_;
};

TEST_F(SmartBitmapTest, LoadsByNumberAndReplaces) {
  // The type is given in lower case while the entry says "PNG": the lookup must ignore case.
  SmartBitmap picture(130, L"png", module_);
  ASSERT_FALSE(picture.IsEmpty());
  EXPECT_EQ(picture.GetWidth(), 3);
  EXPECT_EQ(picture.GetHeight(), 2);
  // A second picture replaces the first.
  EXPECT_TRUE(picture.LoadFromResource(131, L"PNG", module_));
  EXPECT_EQ(picture.GetSize().width, 5);
  EXPECT_EQ(picture.GetSize().height, 4);
  picture.Release();
  EXPECT_TRUE(picture.IsEmpty());
}

TEST_F(SmartBitmapTest, FailuresLeaveItEmpty) {
  struct Case {
    const char* name;
    std::uint16_t id;
    const wchar_t* type;
  };
  const Case cases[] = {{"no such number", 999, L"PNG"},
                        {"no such type", 130, L"GIF"},
                        {"not an image", 132, L"PNG"},
                        {"empty resource", 133, L"PNG"}};
  auto target = NewShared<Bitmap>(Size<int>(4, 4), PixelFormat::PARGB32, 96.0f, 96.0f);
  target->ColorFill(nullptr, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a picture that loaded properly, so a failed load must also discard the
    // old contents.
    SmartBitmap picture(130, L"PNG", module_);
    EXPECT_FALSE(picture.LoadFromResource(c.id, c.type, module_));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_EQ(picture.GetHBITMAP(), nullptr);
    BitmapRenderTarget renderTarget(target, RuntimeMode::Software);
    renderTarget.BeginPaint();
    // Drawing an empty picture must be harmless: painting still ends successfully and the target
    // stays transparent.
    picture.Draw(renderTarget, 0, 0);
    EXPECT_TRUE(renderTarget.EndPaint());
    EXPECT_EQ(Pixel(*target, 1, 1), 0u);
  }
  SmartBitmap picture;
  EXPECT_FALSE(picture.LoadFromMemory(nullptr, 0));
  // The first half of a valid PNG has a good signature but breaks off, so recognising the header
  // is not enough.
  EXPECT_FALSE(picture.LoadFromMemory(red_.data(), red_.size() / 2));
  EXPECT_TRUE(picture.IsEmpty());
}

TEST_F(SmartBitmapTest, DrawsInPlaceInItsOwnSize) {
  SmartBitmap picture(130, L"PNG", module_);
  auto target = NewShared<Bitmap>(Size<int>(6, 4), PixelFormat::PARGB32, 96.0f, 96.0f);
  target->ColorFill(nullptr, 0u);
  BitmapRenderTarget renderTarget(target, RuntimeMode::Software);
  renderTarget.BeginPaint();
  picture.Draw(renderTarget, 2, 1);
  ASSERT_TRUE(renderTarget.EndPaint());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The picture is 3 by 2 and drawn at (2, 1), so it covers columns 2 to 4 and rows 1 to 2.
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
      EXPECT_EQ(Pixel(*target, x, y), inside ? 0xFFFF0000u : 0u) << x << "," << y;
    }
  }
}

TEST_F(SmartBitmapTest, CopyOutlivesItsSource) {
  SmartBitmap copy;
  {
    SmartBitmap source(131, L"PNG", module_);
    copy.CopyFrom(source);
  }
  ASSERT_FALSE(copy.IsEmpty());
  EXPECT_EQ(copy.GetWidth(), 5);
  // The source is destroyed by now. (4, 3) is the last pixel of the 5 by 4 picture.
  EXPECT_EQ(Pixel(*copy.GetBitmap(), 4, 3), 0xFF0000FFu);
  SmartBitmap empty;
  // Copying from an empty object must drop the picture held so far.
  copy.CopyFrom(empty);
  EXPECT_TRUE(copy.IsEmpty());
}

}  // namespace
}  // namespace smart_bitmap_test
