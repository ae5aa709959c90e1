// Saving an image file made to fail at the write, at the flush to the disk and at the rename over
// the target, in every format: the save fails, the target keeps its bytes and mode, and no
// temporary file is left beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "pixel_test_helpers.h"
#include "platform/wide_path.h"
#include "testing/folder_entries.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace image_save_failure_test {
namespace {

using namespace Graphics;
using namespace PixelTest;
namespace fs = std::filesystem;
using KeloTest::SaveFault;

constexpr const char* kOldTarget = "the old target, several times longer than a save may grow a file";
const char* const kExtensions[] = {"png", "jpeg", "gif", "bmp", "tiff"};

std::wstring Wide(const fs::path& path) { return Platform::FromPath(path); }

std::shared_ptr<Bitmap> Picture() {
  return MakeBitmap(PixelFormat::RGB24, 32, 32, [](int x, int y) { return 0xFF000000u | (x * 8u) << 8 | y * 8u; });
}

// The old target in a folder of its own, with a mode of its own.
fs::path OldTarget(const KeloTest::ScratchFolder& folder, const std::string& extension) {
  const fs::path target = folder / ("picture." + extension);
  KeloTest::WriteFile(target, kOldTarget);
  fs::permissions(target, static_cast<fs::perms>(0640));
  return target;
}

TEST(ImageSaveFailureTest, EveryFormatLeavesTheTargetAsItWasAndNoTemporaryFile) {
  for (const char* extension : kExtensions) {
    for (const SaveFault::Step step : {SaveFault::Write, SaveFault::Flush, SaveFault::Rename}) {
      SCOPED_TRACE(std::string(extension) + ", failing at the " + SaveFault::kStepNames[step]);
      KeloTest::ScratchFolder folder;
      const fs::path target = OldTarget(folder, extension);
      const auto picture = Picture();
      std::string error;
      {
        SaveFault fault(step);
        error = ErrorOf([&] { picture->SaveToFile(Wide(target)); });
      }
      EXPECT_EQ(error, "Failed to save bitmap");
      EXPECT_EQ(KeloTest::ReadFile(target), kOldTarget);
      EXPECT_EQ(KeloTest::FileMode(target), 0640u);
      EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), std::vector<std::string>{target.filename().string()});
    }
  }
}

// Without a fault the same saves replace the target and keep its mode.
TEST(ImageSaveFailureTest, WithoutAFaultEveryFormatReplacesTheTarget) {
  for (const char* extension : kExtensions) {
    SCOPED_TRACE(extension);
    KeloTest::ScratchFolder folder;
    const fs::path target = OldTarget(folder, extension);
    Picture()->SaveToFile(Wide(target));
    EXPECT_EQ(Bitmap::LoadFromFile(Wide(target))->GetSize(), Size<int>(32, 32));
    EXPECT_EQ(KeloTest::FileMode(target), 0640u);
    EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), std::vector<std::string>{target.filename().string()});
  }
}

}  // namespace
}  // namespace image_save_failure_test
