// A view's place kept between runs in its 20-byte placement file, offscreen; the file is read back
// by python3's struct module.

#include "panekit/host/html_window_placement_strategy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "host_test_support.h"
#include "panekit/host/html_view_holder.h"
#include "platform/atomic_file.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace html_window_placement_strategy_test {
namespace {

using host_test::DialogView;
using Strategy = Panekit::HtmlWindowPlacementStrategy;

Platform::Ui::SurfaceWindow& SurfaceOf(Panekit::HtmlView& view) {
  return static_cast<Platform::Ui::SurfaceWindow&>(*view.GetWindowHandler());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Record(std::initializer_list<std::int32_t> values) {
  std::string bytes;
  for (std::int32_t value : values) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
  }
  return bytes;
}

// The place a view opens at with the holder's placement strategy for `file`.
Math::RECT OpenedAt(Panekit::HtmlViewHolder& holder, const std::filesystem::path& file) {
  DialogView view(L"dialog.html");
  view.AddStrategy(holder.GetWindowPlacementStrategy(file));
  view.InitializeComplete();
  const Math::RECT at = SurfaceOf(view).Geometry();
  view.Destroy();
  return at;
}

// The page's minimum size centred on the primary work area.
Math::RECT CentredDefault() {
  DialogView view(L"dialog.html");
  const int w = view.PageMinWidth();
  const int h = view.PageMinHeight(w);
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  const int left = area.left + (area.right - area.left - w) / 2;
  const int top = area.top + (area.bottom - area.top - h) / 2;
  return {left, top, left + w, top + h};
}

void ExpectRect(const Math::RECT& actual, const Math::RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(HtmlWindowPlacementOracleTest, AMovedViewWritesItsPlaceAndOpensThereAgain) {
  KELO_REQUIRE_TOOL("python3");
  KeloTest::ScratchFolder scratch;
  const auto file = scratch / "nested/folders/placement.bin";
  Panekit::HtmlViewHolder holder;
  holder.Init();
  // No file yet: centred, and the folders are made.
  ExpectRect(OpenedAt(holder, file), CentredDefault());
  EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
  {
    DialogView view(L"dialog.html");
    view.AddStrategy(holder.GetWindowPlacementStrategy(file));
    view.InitializeComplete();
    SurfaceOf(view).SetGeometry({20, 30, 290, 230});
    KeloTest::CloseWindow(SurfaceOf(view));
    ASSERT_TRUE(KeloTest::WaitUntil([&] { return view.GetWindowHandler() == nullptr; }));
  }
  ASSERT_EQ(std::filesystem::file_size(file), 20u);
  const auto read = KeloTest::RunTool(
      "python3",
      {"-c", "import struct,sys; print(struct.unpack('<5i', open(sys.argv[1],'rb').read()))", file.string()});
  ASSERT_TRUE(read.Succeeded()) << read;
  EXPECT_EQ(read.output, "(20, 30, 290, 230, 0)\n");
  ExpectRect(OpenedAt(holder, file), {20, 30, 290, 230});
}

TEST(HtmlWindowPlacementStrategyTest, AnUnusableFileGivesTheCentredDefault) {
  KeloTest::ScratchFolder scratch;
  const auto file = scratch / "placement.bin";
  Panekit::HtmlViewHolder holder;
  holder.Init();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"off every screen", Record({5000, 5000, 5400, 5300, 0})},
      {"short", Record({20, 30, 290, 230}).substr(0, 14)},
      {"too long", Record({20, 30, 290, 230, 0, 7})},
      {"empty rectangle", Record({300, 300, 100, 100, 0})},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file, c.bytes);
    ExpectRect(OpenedAt(holder, file), CentredDefault());
  }
}

TEST(HtmlWindowPlacementStrategyTest, AFileWhereTheFolderShouldBeLeavesTheViewWithoutPlacement) {
  KeloTest::ScratchFolder scratch;
  WriteBytes(scratch / "blocker", "x");
  const auto file = scratch / "blocker/placement.bin";
  Panekit::HtmlViewHolder holder;
  holder.Init();
  EXPECT_EQ(holder.GetWindowPlacementStrategy(file), nullptr);
  DialogView view(L"dialog.html");
  EXPECT_NO_THROW(view.AddStrategy(holder.GetWindowPlacementStrategy(file)));
  // The strategy itself reports the folder it cannot make.
  EXPECT_THROW(Strategy(Platform::FromPath(file), boost::make_shared<Strategy::WindowPlacementSerializerDefault>()),
               std::filesystem::filesystem_error);
}

TEST(HtmlWindowPlacementStrategyTest, AFailedWriteLeavesTheOldFileWhole) {
  KeloTest::ScratchFolder scratch;
  const auto file = scratch / "placement.bin";
  const std::string old = Record({1, 2, 3, 4, 1});
  WriteBytes(file, old);
  Strategy::WindowPlacementSerializerDefault serializer;
  serializer.Prepare(Platform::FromPath(file));
  Strategy::Placement placement({10, 20, 30, 40}, false);
  {
    Platform::AtomicFile::SystemCalls calls;
    calls.rename = [](const char*, const char*) {
      errno = EIO;
      return -1;
    };
    Platform::AtomicFile::SystemCallsOverride failing(calls);
    EXPECT_NO_THROW(serializer.Serialize(placement));
  }
  EXPECT_EQ(KeloTest::ReadFile(file), old);
  Strategy::Placement loaded;
  serializer.Deserialize(loaded);
  ExpectRect(loaded.GetRect(), {1, 2, 3, 4});
  EXPECT_TRUE(loaded.Maximized());
  // A successful write replaces it; a maximised flag of any non-zero value reads as maximised.
  serializer.Serialize(placement);
  EXPECT_EQ(KeloTest::ReadFile(file), Record({10, 20, 30, 40, 0}));
  WriteBytes(file, Record({10, 20, 30, 40, 7}));
  serializer.Deserialize(loaded);
  EXPECT_TRUE(loaded.Maximized());
}

TEST(HtmlWindowPlacementStrategyTest, APlacementIsValidWithinItsScreenAndWidths) {
  const Strategy::Placement placement({100, 100, 500, 400}, false);
  EXPECT_EQ(placement.Width(), 400u);
  EXPECT_EQ(placement.Height(), 300u);
  EXPECT_TRUE(placement.Valid(300, 0, 1920, 1080));
  EXPECT_FALSE(placement.Valid(401, 0, 1920, 1080));
  EXPECT_FALSE(placement.Valid(300, 0, 399, 1080));
  EXPECT_FALSE(Strategy::Placement({5000, 5000, 5400, 5300}, false).Valid(300, 0, 1920, 1080));
}

}  // namespace
}  // namespace html_window_placement_strategy_test
