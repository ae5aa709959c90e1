// The image export on documents written for the test: file names and sizes, white where nothing
// is drawn, and the questions about existing and locked files.

#include "main/convert/image/image_converter.h"

#include <gtest/gtest.h>

#include "common/files/file_locker.h"
#include "common/text_conversion.h"
#include "graphics/bitmap.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/text/tests/text_fixtures.h"
#include "platform/wide_path.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"

namespace image_converter_test {
namespace {

using Converter::ConversionPort;
using Converter::ImageConverter::Converter;
using TextFixtures::PageSource;

std::wstring Wide(const std::filesystem::path& path) { return Platform::FromPath(path); }

// Gives each test a scratch folder with a six-page in.pdf, a scripted port that records the
// questions put to it, and hooks the test can fill in. document_ is declared after folder_, so it
// is destroyed first and the PDF is let go before its folder.
class ImageConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<PageSource> pages;
    for (int i = 1; i <= 6; ++i) pages.push_back({TextFixtures::Text(72, 700, "Page " + std::to_string(i))});
    // Index 1 is the page that reads "Page 2", so the turned page is the one exported as
    // Report_Page_2.png.
    pages[1].boxes += " /Rotate 90";
    document_ = TextFixtures::Open(TextFixtures::WritePages(folder_ / "in.pdf", pages));
    ASSERT_TRUE(document_);
  }
  // Takes zero-based page indices, while File takes the number in the file name: Run({0}) writes
  // File(1). hooks_ and port_ are handed over at construction, so a test sets them up before
  // calling this. The converter is returned so that OpenResult and AnySaved can be asked after the
  // run.
  std::unique_ptr<Converter> Run(std::vector<int> pages, const std::wstring& extension = L"png") {
    auto converter = std::make_unique<Converter>(*document_, std::move(pages), Wide(Out()), L"Report", extension, true,
                                                 port_, hooks_);
    converter->Run();
    return converter;
  }
  std::filesystem::path Out() const { return folder_ / "Report_pdf"; }
  std::filesystem::path File(int number) const { return Out() / ("Report_Page_" + std::to_string(number) + ".png"); }

  KeloTest::ScratchFolder folder_;
  ConverterFixtures::ScriptedPort port_;
  ::Converter::ResultHooks hooks_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(ImageConverterTest, EachPageIsAFileNamedByItsNumberInTheDocumentAt96Dpi) {
  std::wstring opened;
  hooks_.open = [&](const std::wstring& path) { opened = path; };
  // Indices 2, 3, 4, 1 must give files 3, 4, 5, 2. The list is out of order on purpose: a
  // converter that numbered files by position in the list would write 1 to 4 and fail here. Out()
  // is not created first, so the export has to make it.
  auto converter = Run({2, 3, 4, 1});
  for (int number : {2, 3, 4, 5}) {
    SCOPED_TRACE(number);
    const auto image = KeloTest::LoadPageImage(File(number));
    // Letter: 816 x 1056 pixels; the page turned by 90 degrees is landscape.
    EXPECT_EQ(image.width, number == 2 ? 1056 : 816);
    // A Letter page is 612 x 792 points; at 96 dpi that is 612 * 96 / 72 = 816 by 792 * 96 / 72 =
    // 1056.
    EXPECT_EQ(image.height, number == 2 ? 816 : 1056);
    // White where the page draws nothing, dark where its text is.
    ASSERT_FALSE(image.pixels.empty());
    // The mask drops the top byte, so just the three colour bytes of the corner pixel have to be
    // white.
    EXPECT_EQ(image.pixels.front() & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(), [](auto p) { return (p & 0xFF) < 100; }));
  }
  // Index 0 was not in the list, so its page must leave no file.
  EXPECT_FALSE(std::filesystem::exists(File(1)));
  EXPECT_TRUE(port_.asked.empty());
  converter->OpenResult();
  EXPECT_EQ(opened, Wide(Out()));
}

TEST_F(ImageConverterTest, ReplaceAllStopsTheQuestionsAndNoSkipsOnlyItsPage) {
  std::filesystem::create_directory(Out());
  // Files 1, 3, 4 and 5 match the indices 0, 2, 3 and 4 of the run, so each exported page meets an
  // existing file.
  for (int number : {1, 3, 4, 5}) std::ofstream(File(number)) << "old";
  // The "no" goes to page 1 and "replace all" to page 3; pages 4 and 5 are then replaced unasked,
  // which makes two questions for four conflicts.
  port_.Restart({ConversionPort::kNo, Converter::kReplaceAll});
  Run({0, 2, 3, 4});
  EXPECT_EQ(port_.asked.size(), 2u);
  EXPECT_EQ(port_.askedButtons, (std::vector<int>{ConversionPort::kYes, ConversionPort::kNo, Converter::kReplaceAll}));
  EXPECT_EQ(TextFixtures::ReadBytes(File(1)), "old");
  // The old content was plain text, so a loadable image of the right width proves that the file
  // was replaced.
  for (int number : {3, 4, 5}) EXPECT_EQ(KeloTest::LoadPageImage(File(number)).width, 816) << number;
}

TEST_F(ImageConverterTest, EverySkippedPageLeavesTheFolderClosed) {
  std::filesystem::create_directory(Out());
  std::ofstream(File(1)) << "old";
  bool opened = false;
  hooks_.open = [&](const std::wstring&) { opened = true; };
  port_.Restart({ConversionPort::kNo});
  auto converter = Run({0});
  // The run itself ended normally, but it saved nothing, so OpenResult must not call the hook.
  converter->OpenResult();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(converter->AnySaved());
}

TEST_F(ImageConverterTest, ALockedFileAsksForAnotherNameAndTestsItsLockToo) {
  std::filesystem::create_directory(Out());
  std::ofstream(File(1)) << "old";
  std::ofstream(folder_ / "other.png") << "other";
  Common::FileLocker locker;
  ASSERT_TRUE(locker.Lock(Wide(File(1))));
  ASSERT_TRUE(locker.Lock(Wide(folder_ / "other.png")));
  // Holds the answers of the file dialog in order. The hook takes one from the front at each call
  // and must not be called a third time, as the list is empty by then.
  std::vector<std::wstring> offered{Wide(folder_ / "other.png"), Wide(folder_ / "free.png")};
  hooks_.chooseFile = [&](const std::wstring& extension, const std::wstring& description, const std::wstring& pattern) {
    EXPECT_EQ(extension, L"png");
    EXPECT_EQ(description, L"PNG Files");
    EXPECT_EQ(pattern, L"*.png");
    std::wstring next = offered.front();
    offered.erase(offered.begin());
    return std::optional<std::wstring>(next);
  };
  // Replace: yes; locked: yes, another name (locked too); locked again: yes, a free name.
  port_.Restart({ConversionPort::kYes, ConversionPort::kYes, ConversionPort::kYes});
  Run({0});
  // An ASSERT, because the next lines index the list. The three questions are the replacement of
  // file 1, its lock, and the lock of other.png; there is no separate replace question for
  // other.png, although it exists.
  ASSERT_EQ(port_.asked.size(), 3u);
  EXPECT_NE(port_.asked[1].find(L"locked"), std::wstring::npos);
  EXPECT_NE(port_.asked[2].find(L"locked"), std::wstring::npos);
  // Both locked files keep their bytes; the image goes to the free name alone.
  EXPECT_EQ(TextFixtures::ReadBytes(File(1)), "old");
  EXPECT_EQ(TextFixtures::ReadBytes(folder_ / "other.png"), "other");
  EXPECT_EQ(KeloTest::LoadPageImage(folder_ / "free.png").width, 816);
}

TEST_F(ImageConverterTest, AnOutputFolderThatCannotBeMadeEndsTheExportWithAMessage) {
  bool opened = false;
  hooks_.open = [&](const std::wstring&) { opened = true; };
  // Built by hand because Run always exports to Out(). Two folder levels are absent here, and the
  // export must report that once instead of creating the parent.
  auto converter = std::make_unique<Converter>(*document_, std::vector<int>{0}, Wide(folder_ / "missing" / "deeper"),
                                               L"Report", L"png", true, port_, hooks_);
  converter->Run();
  converter->OpenResult();
  EXPECT_FALSE(opened);
  EXPECT_EQ(port_.shown.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

}  // namespace
}  // namespace image_converter_test
