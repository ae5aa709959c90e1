// The plain-text converter on documents written for the test: the file's encoding and line ends,
// the dividers' page numbers, the crop box, and delivery over a locked target.

#include "main/convert/text/txt_converter.h"

#include <gtest/gtest.h>

#include "common/files/file_locker.h"
#include "common/text_conversion.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/text/tests/text_fixtures.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace txt_converter_test {
namespace {

using Converter::ConversionPort;
using Converter::TxtConverter::CreatePageDividers;
using Converter::TxtConverter::CustomDivider;
using Converter::TxtConverter::FindOrCreateDivider;
using Converter::TxtConverter::Utf16TextFile;
using TextFixtures::PageSource;

// Runs the real converter on pages built in a scratch folder. The converter is kept after Convert
// returns, so a test can still ask it for GetOpenAfter or call OpenResult.
class TxtConverterTest : public ::testing::Test {
 protected:
  // Converts the pages into target.txt; the file's text.
  std::wstring Convert(const std::vector<PageSource>& pages, std::vector<int> indices,
                       Converter::TxtConverter::PageDividerPtr divider, bool keepCropped = true) {
    document_ = TextFixtures::Open(TextFixtures::WritePages(folder_ / "in.pdf", pages));
    if (!document_) {
      ADD_FAILURE() << "the fixture does not open";
      return {};
    }
    // The port goes in by reference, so its questions can be read afterwards; the hooks are taken
    // by value, so a test has to set them before it calls Convert. The literal true asks for the
    // result to be opened, and the null statistics leave recognition progress nothing to count.
    converter_ = std::make_unique<Converter::TxtConverter::Converter>(
        *document_, std::move(indices), Target(), true, keepCropped, std::move(divider), nullptr, port_, hooks_);
    converter_->Run();
    return TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(folder_ / "target.txt"));
  }
  std::wstring Target() const { return Platform::FromPath(folder_ / "target.txt"); }

  // Members are destroyed in reverse order, so on teardown the converter goes before the document,
  // port and folder it works with.
  KeloTest::ScratchFolder folder_;
  ConverterFixtures::ScriptedPort port_;
  Converter::ResultHooks hooks_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<Converter::TxtConverter::Converter> converter_;
};

TEST_F(TxtConverterTest, TheFileIsUtf16WithAByteOrderMarkAndEveryLineEndsInCrLf) {
  Convert({{TextFixtures::Text(72, 700, "Hello world") + TextFixtures::Text(72, 600, "Second line")}}, {0},
          FindOrCreateDivider(CreatePageDividers(), L"Line break"));
  const std::string bytes = TextFixtures::ReadBytes(folder_ / "target.txt");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const std::wstring text = TextFixtures::DecodeUtf16(bytes);
  EXPECT_EQ(TextFixtures::Words(text), (std::vector<std::wstring>{L"Hello", L"world", L"Second", L"line"}));
  // Every LF is the second half of CR LF, and the file ends with one.
  std::size_t lines = 0;
  // Starts after the two bytes of the mark and steps by whole code units, so a 0x0A in a high byte
  // is not taken for a line feed.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == '\n' && bytes[i + 1] == 0) {
      ++lines;
      // The first unit is at byte 2; a line feed there would have only the mark before it, no CR.
      ASSERT_GE(i, 4u);
      EXPECT_EQ(bytes.substr(i - 2, 4), std::string("\r\0\n\0", 4)) << "at byte " << i;
    }
  }
  EXPECT_GT(lines, 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
  // The leftmost text starts in column 0: the common margin is taken off.
  EXPECT_NE(text.find(L"\r\nHello"), std::wstring::npos);
  EXPECT_TRUE(converter_->GetOpenAfter());
}

TEST_F(TxtConverterTest, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
  // U+1F600 less 0x10000 is 0xF600: its upper bits give 0xD83D, its lower ten 0xDE00. The length 6
  // is explicit because the literal contains zero bytes.
  EXPECT_EQ(Utf16TextFile::Encode(L"a\U0001F600"), std::string("a\0\x3D\xD8\x00\xDE", 6));
}

TEST_F(TxtConverterTest, DividersCountThePagesOfTheDocumentNotOfTheRange) {
  std::vector<PageSource> pages;
  for (int i = 1; i <= 10; ++i) pages.push_back({TextFixtures::Text(72, 700, "Text of page " + std::to_string(i))});
  // Indices count from zero, so 2 and 3 are the third and fourth pages. The divider names them 3
  // and 4 out of all 10, and follows the last converted page too.
  const std::wstring text = Convert(pages, {2, 3}, FindOrCreateDivider(CreatePageDividers(), L"Page 1 of n"));
  const auto words = TextFixtures::Words(text);
  EXPECT_EQ(words, (std::vector<std::wstring>{L"Text", L"of", L"page", L"3", L"Page", L"3", L"of", L"10", L"Text",
                                              L"of", L"page", L"4", L"Page", L"4", L"of", L"10"}));
}

TEST_F(TxtConverterTest, TextWhollyOutsideTheCropBoxIsDroppedUnlessCroppedTextIsKept) {
  // The crop box ends at x = 200. The word starting at 180 runs across that edge and must survive
  // whole, while the one at 400, 500 lies clear of the box. Expected words come top down, by y:
  // 500, 150, 100.
  const PageSource page{TextFixtures::Text(40, 100, "Inside") + TextFixtures::Text(180, 150, "Straddling") +
                            TextFixtures::Text(400, 500, "Outside"),
                        "/MediaBox [0 0 612 792] /CropBox [0 0 200 200]"};
  EXPECT_EQ(TextFixtures::Words(Convert({page}, {0}, nullptr, false)),
            (std::vector<std::wstring>{L"Straddling", L"Inside"}));
  EXPECT_EQ(TextFixtures::Words(Convert({page}, {0}, nullptr, true)),
            (std::vector<std::wstring>{L"Outside", L"Straddling", L"Inside"}));
}

TEST_F(TxtConverterTest, ALockedTargetIsLeftAsItWasWhenNoOtherNameIsGiven) {
  { std::ofstream(folder_ / "target.txt") << "old"; }
  // The locker lives to the end of the test, so the target is locked throughout the conversion.
  Common::FileLocker locker;
  ASSERT_TRUE(locker.Lock(Target()));
  port_.Restart({ConversionPort::kNo});
  Convert({{TextFixtures::Text(72, 700, "New")}}, {0}, nullptr);
  EXPECT_EQ(TextFixtures::ReadBytes(folder_ / "target.txt"), "old");
  // Answering no ends the delivery at once, without a second attempt.
  ASSERT_EQ(port_.asked.size(), 1u);
  EXPECT_NE(port_.asked[0].find(L"locked"), std::wstring::npos);
  EXPECT_FALSE(converter_->GetOpenAfter());
}

TEST_F(TxtConverterTest, ALockedTargetGivesWayToTheNameChosenInstead) {
  { std::ofstream(folder_ / "target.txt") << "old"; }
  Common::FileLocker locker;
  ASSERT_TRUE(locker.Lock(Target()));
  // The test does not create the folder "sub"; delivery has to make it.
  const std::wstring other = Platform::FromPath(folder_ / "sub" / "other.txt");
  hooks_.chooseFile = [&](const std::wstring& extension, const std::wstring&, const std::wstring& pattern) {
    EXPECT_EQ(extension, L"txt");
    EXPECT_EQ(pattern, L"*.txt");
    return std::optional<std::wstring>(other);
  };
  std::wstring opened;
  hooks_.open = [&](const std::wstring& path) { opened = path; };
  port_.Restart({ConversionPort::kYes});
  Convert({{TextFixtures::Text(72, 700, "New")}}, {0}, nullptr);
  EXPECT_EQ(TextFixtures::ReadBytes(folder_ / "target.txt"), "old");
  EXPECT_EQ(TextFixtures::Words(TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(folder_ / "sub" / "other.txt"))),
            (std::vector<std::wstring>{L"New"}));
  // Opening is a separate call after the run, and it must use the chosen name, not the one given
  // to the constructor.
  converter_->OpenResult();
  EXPECT_EQ(opened, other);
}

}  // namespace
}  // namespace txt_converter_test
