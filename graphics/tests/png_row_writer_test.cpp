// A PNG written row by row: the bytes of the same pixels saved whole, however the rows are cut;
// a write that fails or is left unfinished leaves the target as it was and nothing beside it.

#include "graphics/png_row_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "pixel_test_helpers.h"
#include "platform/wide_path.h"
#include "testing/folder_entries.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace png_row_writer_test {
namespace {

using namespace Graphics;
using namespace PixelTest;
namespace fs = std::filesystem;

std::wstring WidePath(const fs::path& path) { return Platform::FromPath(path); }

// Premultiplied colour, some of it translucent, that differs from row to row.
std::uint32_t PagePixel(int x, int y) {
  const std::uint32_t alpha = (x + y) % 3 == 0 ? 0xFFu : static_cast<std::uint32_t>((x * 7 + y * 13) % 256);
  // Each channel is alpha times a fraction of at most 1, which keeps it within alpha as
  // premultiplied colour requires. For (3, 2), alpha is 3 * 7 + 2 * 13 = 47, red 47 * 3 / 4 = 35,
  // green 47 and blue 47 * 5 / 6 = 39, giving 0x2F232F27.
  const std::uint32_t red = alpha * static_cast<std::uint32_t>(x % 5) / 4;
  const std::uint32_t green = alpha * static_cast<std::uint32_t>(y % 3) / 2;
  const std::uint32_t blue = alpha * static_cast<std::uint32_t>((x + y) % 7) / 6;
  return alpha << 24 | red << 16 | green << 8 | blue;
}

// `top` shifts the pattern, so a strip holds the same pixels as those rows of the whole page.
// Without it every strip would repeat the page's first rows.
std::shared_ptr<Bitmap> Rows(PixelFormat::Enum format, int width, int top, int count) {
  return MakeBitmap(format, width, count, [top](int x, int y) { return PagePixel(x, top + y); });
}

TEST(PngRowWriterTest, RowsWrittenInStripsGiveTheBytesOfTheWholeSave) {
  struct Case {
    PixelFormat::Enum format;
    int width;
    int height;
    int strip;
  };
  // The strip heights cover single rows, the whole page at once, and uneven cuts: 29 rows in
  // strips of 8 leave a last strip of 5, and 300 in strips of 64 leave 44.
  const Case cases[] = {
      {PixelFormat::PARGB32, 37, 29, 1}, {PixelFormat::PARGB32, 37, 29, 8}, {PixelFormat::PARGB32, 37, 29, 29},
      {PixelFormat::ARGB32, 5, 300, 64}, {PixelFormat::PARGB32, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in strips of " +
                 std::to_string(c.strip));
    KeloTest::ScratchFolder folder;
    const fs::path whole = folder / "whole.png";
    const fs::path strips = folder / "strips.png";
    Rows(c.format, c.width, 0, c.height)->SaveToFile(WidePath(whole));
    // The resolution equals the 96 that MakeBitmap gives the bitmap saved whole, so the two files
    // describe the same page.
    PngRowWriter writer(WidePath(strips), Size<int>(c.width, c.height), 96.0f, 96.0f);
    for (int top = 0; top < c.height; top += c.strip) {
      writer.Write(*Rows(c.format, c.width, top, std::min(c.strip, c.height - top)));
      // Even after the last row the target must not exist yet; only Finish puts it in place.
      EXPECT_FALSE(fs::exists(strips));
    }
    EXPECT_EQ(writer.GetRowsWritten(), c.height);
    writer.Finish();
    EXPECT_EQ(KeloTest::ReadFile(strips), KeloTest::ReadFile(whole));
  }
}

TEST(PngRowWriterTest, AFailedOrUnfinishedWriteLeavesTheTargetAsItWas) {
  constexpr const char* kOld = "the old target, longer than the few bytes a failing write may leave";
  const Size<int> size(16, 12);
  enum class Fault { None, Write, Flush, Rename };
  struct Case {
    const char* name;
    Fault fault;
    // Rows written before Finish (or the end of the writer's life when it is not finished).
    int rows;
    bool finish;
  };
  const Case cases[] = {
      {"a full disk", Fault::Write, 12, true},
      {"a failing flush", Fault::Flush, 12, true},
      {"a failing rename", Fault::Rename, 12, true},
      {"rows missing at the end", Fault::None, 11, true},
      {"a writer dropped before Finish", Fault::None, 12, false},
      {"a writer dropped halfway", Fault::None, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    const fs::path target = folder / "page.png";
    KeloTest::WriteFile(target, kOld);
    std::string error;
    {
      // The fault is declared outside the lambda that owns the writer, so it outlasts the writer's
      // destruction, and it ends with this block, before the files are read back.
      std::optional<KeloTest::SaveFault> fault;
      if (c.fault == Fault::Write) fault.emplace(KeloTest::SaveFault::Write);
      if (c.fault == Fault::Flush) fault.emplace(KeloTest::SaveFault::Flush);
      if (c.fault == Fault::Rename) fault.emplace(KeloTest::SaveFault::Rename);
      // The writer lives inside the lambda, so by the time ErrorOf returns it has been destroyed,
      // whether by a raised error or by simply going out of scope. The checks below therefore see
      // the folder after its cleanup.
      error = ErrorOf([&] {
        PngRowWriter writer(WidePath(target), size, 72.0f, 72.0f);
        // Strips of four rows, the last one shorter where needed: 11 rows go in as 4, 4 and 3, and
        // 5 rows as 4 and 1.
        for (int top = 0; top < c.rows; top += 4)
          writer.Write(*Rows(PixelFormat::PARGB32, size.width, top, std::min(4, c.rows - top)));
        if (c.finish) writer.Finish();
      });
    }
    // Dropping a writer without Finish is not an error: it must raise nothing, yet still leave the
    // old target in place.
    EXPECT_EQ(error, c.finish ? "Failed to save bitmap" : "");
    EXPECT_EQ(KeloTest::ReadFile(target), kOld);
    // A temporary file left behind would appear here as a second name.
    EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), std::vector<std::string>{"page.png"});
  }
}

TEST(PngRowWriterTest, RowsThatDoNotFitAreRefused) {
  KeloTest::ScratchFolder folder;
  const fs::path target = folder / "page.png";
  {
    PngRowWriter writer(WidePath(target), Size<int>(8, 4), 72.0f, 72.0f);
    // One pixel wider than the page.
    EXPECT_EQ(ErrorOf([&] { writer.Write(*Rows(PixelFormat::PARGB32, 9, 0, 1)); }), "Failed to save bitmap");
    // After a failure the writer stays failed: a file with a gap is never put in place.
    EXPECT_EQ(ErrorOf([&] { writer.Write(*Rows(PixelFormat::PARGB32, 8, 0, 4)); }), "Failed to save bitmap");
    EXPECT_EQ(ErrorOf([&] { writer.Finish(); }), "Failed to save bitmap");
  }
  {
    // A new writer is needed, because the first one now refuses everything. This time the width
    // fits but five rows exceed the height of four.
    PngRowWriter writer(WidePath(target), Size<int>(8, 4), 72.0f, 72.0f);
    EXPECT_EQ(ErrorOf([&] { writer.Write(*Rows(PixelFormat::PARGB32, 8, 0, 5)); }), "Failed to save bitmap");
  }
  // An empty size is refused by the constructor itself, before any row is offered.
  EXPECT_EQ(ErrorOf([&] { PngRowWriter empty(WidePath(target), Size<int>(0, 4), 72.0f, 72.0f); }),
            "Failed to save bitmap");
  // No target existed beforehand, so the folder must end up empty: neither a partial page nor a
  // temporary file remains.
  EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace png_row_writer_test
