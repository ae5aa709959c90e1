// The Word conversion driver over generated documents: the page position codes of page lists, the
// page scale and the turned frame, cancels before and during a page, a document error on a page, a
// locked target and another name, opening the result, and that the staging folder and every
// temporary file are gone at each of those ends.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "common/text_conversion.h"
#include "core/engine/engine_services.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/word/layout/word_converter.h"
#include "main/convert/word/package/critical_exceptions.h"
#include "main/convert/word/package/word_application.h"
#include "platform/child_process.h"
#include "platform/temp_files.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace word_converter_test {
namespace {

namespace fs = std::filesystem;
using Converter::ConversionPort;
using Converter::WordConverter::Converter;

// Sizes are in points and rotate is in degrees. The defaults give a square, unturned page, so
// std::vector<PageSpec>(10) is a plain ten-page document.
struct PageSpec {
  float width = 400;
  float height = 400;
  int rotate = 0;
};

// One line "Page N words" on each page, with Helvetica.
fs::path WriteDocument(const fs::path& path, const std::vector<PageSpec>& pages) {
  // Objects 1 to 3 are the catalog, the page tree and the font. Page i then takes number 4 + 2i
  // and its content stream 5 + 2i, so two pages use 4 and 6 with streams 5 and 7. The Kids list,
  // the Contents entries and the trailer all rely on this numbering and must change together.
  KeloTest::PdfBuilder pdf;
  const int count = static_cast<int>(pages.size());
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(4 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (int i = 0; i < count; ++i) {
    const PageSpec& page = pages[static_cast<std::size_t>(i)];
    std::string dictionary = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(page.width) + " " +
                             std::to_string(page.height) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                             std::to_string(5 + 2 * i) + " 0 R";
    if (page.rotate != 0) dictionary += " /Rotate " + std::to_string(page.rotate);
    pdf.AddObject(4 + 2 * i, dictionary + " >>");
    // The baseline sits 72 points from the left and 100 below the upper edge of the unturned page,
    // so a page must be higher than 100 points to show its line. The margin and text box checks
    // below are worked out from these two distances.
    pdf.AddStream(5 + 2 * i, "",
                  "BT /F1 12 Tf 72 " + std::to_string(page.height - 100) + " Td (Page " + std::to_string(i + 1) +
                      " words of the page) Tj ET");
  }
  // Size must be one above the highest object number. The last stream is 5 + 2(count - 1) = 3 + 2
  // × count, hence 4 + 2 × count: 8 for two pages.
  pdf.AddXrefSection("/Size " + std::to_string(4 + 2 * count) + " /Root 1 0 R");
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// The full paths of everything below the folder, at any depth, so that two snapshots can be
// compared as sets. A folder that cannot be opened yields an empty set, because the iterator is
// built with an error code.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) names.insert(entry.path().string());
  return names;
}

// The package's document part as text (its characters are ASCII here).
std::string DocumentText(const fs::path& docx) {
  const KeloTest::ToolResult part = KeloTest::RunTool("unzip", {"-p", docx.string(), "word/document.xml"});
  return part.output;
}

// A driver that a test may cancel or fail at a page: `onPage` runs before the page (by its
// place in the list, from 0), `onWrite` when its floating objects are written.
class SteeredConverter : public Converter {
 public:
  using Converter::Converter;
  // Join has to be called here and not left to the base destructor: by then the hooks are
  // destroyed and the overrides below no longer apply, so a page still running would lose them.
  ~SteeredConverter() override { Join(); }

  // Both hooks are optional; an empty one is skipped. They get the converter itself so that a test
  // can call Cancel from within the run.
  std::function<void(SteeredConverter&, int)> onPage;
  std::function<void(SteeredConverter&, int)> onWrite;
  // Counts pages begun, not pages finished: a page whose hook cancels or throws is included.
  int pagesStarted = 0;

 protected:
  void ConvertPage(::Converter::PageData& data) override {
    // The counter goes up before the hook runs, so the first page has place 0 while pagesStarted
    // is already 1. A cancel at place 2 therefore leaves a count of 3.
    const int place = pagesStarted++;
    if (onPage) onPage(*this, place);
    // The base still gets the page after a hook has cancelled; the hook merely sets the cancel,
    // and the driver has to notice it.
    Converter::ConvertPage(data);
  }
  void WritePageObjects() override {
    // ConvertPage has already counted this page, so its place is one less than the counter. A hook
    // that throws here keeps the page's objects from being written.
    if (onWrite) onWrite(*this, pagesStarted - 1);
    Converter::WritePageObjects();
  }
};

// Each test writes its own documents, runs a converter against the scripted port and then compares
// the temporary folder with the snapshot taken in SetUp.
class WordConverterOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KELO_REQUIRE_TOOL("unzip");
    // Taken before a test opens a document or makes a converter, so whatever appears later counts
    // as left behind.
    temporaryBefore_ = Entries(Platform::InstanceTempFolder());
  }

  // The running number gives each document of a test its own file, in1.pdf, in2.pdf and so on, so
  // a later one does not overwrite an earlier one. The load is checked with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  std::unique_ptr<KeloTest::OpenDocument> Open(const std::vector<PageSpec>& pages) {
    const fs::path pdf = WriteDocument(folder_ / ("in" + std::to_string(++documents_) + ".pdf"), pages);
    auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    EXPECT_TRUE(document->Load(pdf));
    return document;
  }

  std::wstring Target(const std::string& name) { return Platform::FromPath(folder_ / name); }

  // Nothing of the conversion stays in the temporary folder: no staging tree, no picture or XML file.
  void ExpectNothingLeft(const Converter& converter) {
    if (!converter.GetPackageFolder().empty()) {
      EXPECT_FALSE(fs::exists(converter.GetPackageFolder()));
    }
    // The converter is still alive when this is called, so the cleaning up has to be done by the
    // end of the run and cannot wait for its destructor. The sets must be equal: a file that was
    // there before and has vanished fails as well.
    EXPECT_EQ(Entries(Platform::InstanceTempFolder()), temporaryBefore_);
  }

  KeloTest::ScratchFolder folder_;
  // Shared by all conversions of a test. A test that expects a question calls Restart with the
  // answers before the run.
  ConverterFixtures::ScriptedPort port_;
  std::set<std::string> temporaryBefore_;
  int documents_ = 0;
};

// The codes follow the place in the list, not the page number: a sole page gets 5, the first of
// several 3, the last 4 and those between 2. So {4, 2, 9} gives 3, 2, 4, and a page listed twice
// gets 3 and then 4.
TEST_F(WordConverterOracleTest, PageListsGetTheirPositionCodes) {
  struct Case {
    std::vector<int> pages;
    std::vector<int> codes;
  };
  const Case cases[] = {{{0}, {5}}, {{4, 2, 9}, {3, 2, 4}}, {{1, 1}, {3, 4}}};
  auto document = Open(std::vector<PageSpec>(10));
  for (const Case& c : cases) {
    // The name comes from the length of the list (1, 3 and 2 here), so another case needs a new
    // length to get a file of its own.
    const std::wstring target = Target("codes" + std::to_string(c.pages.size()) + ".docx");
    Converter converter(*document, c.pages, target, false, false, nullptr, port_);
    converter.Run();
    EXPECT_EQ(converter.GetPageCodes(), c.codes);
    ASSERT_TRUE(converter.IsResultReady());
    EXPECT_EQ(converter.GetResultPath(), target);
    EXPECT_TRUE(converter.UsesOwnPackage());
    const KeloTest::ToolResult tested = KeloTest::RunTool("unzip", {"-tq", Common::WideToUtf8(target)});
    EXPECT_TRUE(tested.Succeeded()) << tested;
    // The pages in the list's order, each once per listing.
    const std::string text = DocumentText(Common::WideToUtf8(target));
    std::size_t at = 0;
    for (const int page : c.pages) {
      // List entries count from 0 and the printed text from 1. The space after the number keeps
      // "Page 1 " from matching "Page 10 ". Searching on from the last hit proves the order and
      // makes {1, 1} need two separate "Page 2 " texts.
      const std::size_t found = text.find("Page " + std::to_string(page + 1) + " ", at);
      ASSERT_NE(found, std::string::npos) << page;
      at = found + 1;
    }
    EXPECT_TRUE(port_.shown.empty());
    EXPECT_TRUE(port_.asked.empty());
    ExpectNothingLeft(converter);
  }
}

TEST_F(WordConverterOracleTest, LargePagesAreScaledToFitAndTurnedPagesMeasuredTurned) {
  struct Case {
    const char* what;
    PageSpec page;
    float scale;
    int widthTwips;
    int heightTwips;
  };
  // The longer side is brought down to 1583.7166 points: 2000 × 0.79186. In twips that is
  // 1583.7166 × 20 = 31674, and the 1000 point side becomes half of it, 15837.
  const float large = static_cast<float>(1583.716552734375 / 2000.0);
  // Twips of the written page: points × 0.0352777 × scale, then 566.92914 twips a centimetre.
  const Case cases[] = {
      {"2000 x 1000 pt", {2000, 1000, 0}, large, 31674, 15837},
      {"612 x 792 pt", {612, 792, 0}, 1.0f, 12240, 15840},
      {"400 x 200 pt turned a quarter", {400, 200, 90}, 1.0f, 4000, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = Open({c.page});
    const std::wstring target = Target(std::string(c.what).substr(0, 3) + ".docx");
    Converter converter(*document, {0}, target, false, false, nullptr, port_);
    converter.Run();
    ASSERT_EQ(converter.GetPageScales().size(), 1u);
    EXPECT_FLOAT_EQ(converter.GetPageScales()[0], c.scale);
    ASSERT_TRUE(converter.IsResultReady());
    const std::string text = DocumentText(Common::WideToUtf8(target));
    std::smatch size;
    ASSERT_TRUE(std::regex_search(text, size, std::regex("<w:pgSz w:w=\"([0-9]+)\" w:h=\"([0-9]+)\"")));
    EXPECT_NEAR(std::stoi(size[1]), c.widthTwips, 2);
    EXPECT_NEAR(std::stoi(size[2]), c.heightTwips, 2);
    // Twips of the written page for one point of the source page: 20 unscaled, about 15.84 for the
    // large page, where the 72 point margin becomes about 1140.
    const float points = c.scale * 20;
    if (c.page.rotate == 90) {
      // The line 100 pt below the upper edge reads downwards in the turned frame: a text box from
      // 72 pt below its top, about 100 pt from its left edge, taller than it is wide.
      std::smatch box;
      ASSERT_TRUE(std::regex_search(
          text, box, std::regex("left:([0-9.]+)cm; top:([0-9.]+)cm; width:([0-9.]+)cm; height:([0-9.]+)cm")))
          << text;
      // The box is written in centimetres; dividing by 0.0352777 cm a point gives points again, so
      // 2.54 cm reads as 72.
      const auto pt = [&box](int i) { return std::stof(box[i]) / 0.0352777f; };
      // The page is 200 points high, so the baseline lies at y = 100. A clockwise quarter turn
      // makes y the distance from the left edge and x, which is 72, the distance from the top.
      EXPECT_NEAR(pt(1), 100, 5);
      EXPECT_NEAR(pt(2), 72, 1);
      EXPECT_GT(pt(4), 5 * pt(3));
      EXPECT_NE(text.find("layout-flow:vertical"), std::string::npos);
    } else {
      // The line flows: its section's margins put it 72 pt from the left and about 90 pt down.
      std::smatch margin;
      ASSERT_TRUE(std::regex_search(text, margin, std::regex("<w:pgMar w:left=\"([0-9]+)\" w:top=\"([0-9]+)\"")))
          << text;
      EXPECT_NEAR(std::stoi(margin[1]), 72 * points, 2 * points);
      // The baseline is 100 points down and 12 point letters rise roughly 10 above it, hence 90.
      // The tolerance is wider than for the left margin because the top depends on the font's
      // measurements.
      EXPECT_NEAR(std::stoi(margin[2]), 90 * points, 6 * points);
    }
    ExpectNothingLeft(converter);
  }
  // The literal rounds to the same float as the limit, so this is a page exactly at the limit,
  // which must stay unscaled. The next check makes the height the long side and gives its
  // coordinates in the opposite order; the scale must still be positive, about 0.396.
  EXPECT_FLOAT_EQ(Converter::GetPageScale(Math::Rectangle(0, 0, 1583.7166f, 10)), 1.0f);
  EXPECT_FLOAT_EQ(Converter::GetPageScale(Math::Rectangle(0, 4000, 10, 0)),
                  static_cast<float>(1583.716552734375 / 4000));
}

// The cancel comes as the third of five pages begins, so two pages are complete and the Yes answer
// saves them.
TEST_F(WordConverterOracleTest, ACancelDuringThePageAsksAndKeepsThePagesWritten) {
  auto document = Open(std::vector<PageSpec>(5));
  const std::wstring target = Target("cancelled.docx");
  SteeredConverter converter(*document, {0, 1, 2, 3, 4}, target, false, false, nullptr, port_);
  converter.onPage = [](SteeredConverter& self, int place) {
    if (place == 2) self.Cancel();
  };
  port_.Restart({ConversionPort::kYes});
  converter.Run();
  EXPECT_EQ(converter.pagesStarted, 3);
  ASSERT_EQ(port_.asked.size(), 1u);
  EXPECT_NE(port_.asked[0].find(L"save completed conversion"), std::wstring::npos);
  ASSERT_TRUE(converter.IsResultReady());
  // The second page keeps the code of a middle page, 2, although it ends the saved document: the
  // codes come from the list of five and are not worked out again after the cancel.
  EXPECT_EQ(converter.GetPageCodes(), (std::vector<int>{3, 2}));
  const std::string text = DocumentText(Common::WideToUtf8(target));
  EXPECT_NE(text.find("Page 2 "), std::string::npos);
  EXPECT_EQ(text.find("Page 3 "), std::string::npos);
  // The closing tag shows that the shortened document was finished properly and not just cut off.
  EXPECT_NE(text.find("</w:document>"), std::string::npos);
  ExpectNothingLeft(converter);
}

// With the cancel at the very first page there is nothing worth saving, so the port is given no
// answers and must not be asked.
TEST_F(WordConverterOracleTest, ACancelBeforeAnyPageKeepsNothingAndAsksNothing) {
  auto document = Open(std::vector<PageSpec>(3));
  const std::wstring target = Target("nothing.docx");
  SteeredConverter converter(*document, {0, 1, 2}, target, true, false, nullptr, port_);
  converter.onPage = [](SteeredConverter& self, int) { self.Cancel(); };
  std::vector<std::wstring> opened;
  converter.Run();
  EXPECT_TRUE(port_.asked.empty());
  EXPECT_FALSE(converter.IsResultReady());
  EXPECT_FALSE(fs::exists(Common::WideToUtf8(target)));
  converter.OpenResult();
  ExpectNothingLeft(converter);
}

// The first page is already written when the second one fails. Unlike a cancel, the error offers
// no choice to keep it: one message is shown, no third page is started and no file appears.
TEST_F(WordConverterOracleTest, ADocumentErrorOnAPageIsReportedOnceAndNothingIsSaved) {
  auto document = Open(std::vector<PageSpec>(5));
  const std::wstring target = Target("failed.docx");
  ::Converter::ResultHooks hooks;
  int opens = 0;
  hooks.open = [&opens](const std::wstring&) { ++opens; };
  SteeredConverter converter(*document, {0, 1, 2, 3, 4}, target, true, false, nullptr, port_, hooks);
  converter.onWrite = [](SteeredConverter&, int place) {
    // Thrown from within the page's writing step, so it passes through the base ConvertPage on its
    // way to the driver.
    if (place == 1) throw ::Converter::WordConverter::CriticalDocumentException();
  };
  converter.Run();
  EXPECT_EQ(converter.pagesStarted, 2);
  EXPECT_TRUE(converter.IsDocumentFailed());
  EXPECT_EQ(port_.shown, std::vector<std::wstring>{L"Export to MS Word failed"});
  EXPECT_TRUE(port_.asked.empty());
  EXPECT_FALSE(converter.IsResultReady());
  EXPECT_FALSE(fs::exists(Common::WideToUtf8(target)));
  converter.OpenResult();
  EXPECT_EQ(opens, 0);
  ExpectNothingLeft(converter);
}

TEST_F(WordConverterOracleTest, ALockedTargetAsksForAnotherNameAndGetsTheDefaultExtension) {
  // An empty `chosen` stands for a dialog that was cancelled, and a null `saved` for a run that
  // must save nothing.
  struct Case {
    const char* what;
    std::vector<int> answers;
    const char* chosen;
    const char* saved;
  };
  // An extension that is not a Word one is kept and the default is added behind it, while .doc is
  // accepted as it stands. The "No" case still names a file: if the dialog were opened in spite of
  // the answer, a result would appear and the checks would fail.
  const Case cases[] = {
      {"Yes and report.txt", {ConversionPort::kYes}, "report.txt", "report.txt.docx"},
      {"Yes and report.doc", {ConversionPort::kYes}, "report.doc", "report.doc"},
      {"No", {ConversionPort::kNo}, "report.txt", nullptr},
      {"Yes and a cancelled dialog", {ConversionPort::kYes}, "", nullptr},
  };
  auto document = Open(std::vector<PageSpec>(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path locked = folder_ / "locked.docx";
    KeloTest::WriteFile(locked, "old bytes");
    // The lock lasts for one round of the loop. It is released at the end of the body, before the
    // next round writes the file anew.
    Common::FileLocker holder;
    ASSERT_TRUE(holder.Lock(Platform::FromPath(locked)));
    ::Converter::ResultHooks hooks;
    std::vector<std::wstring> opened;
    hooks.chooseFile = [&](const std::wstring& extension, const std::wstring&,
                           const std::wstring&) -> std::optional<std::wstring> {
      EXPECT_EQ(extension, L"docx");
      if (*c.chosen == '\0') return std::nullopt;
      return Platform::FromPath(folder_ / c.chosen);
    };
    hooks.open = [&opened](const std::wstring& path) { opened.push_back(path); };
    port_.Restart(c.answers);
    Converter converter(*document, {0, 1}, Platform::FromPath(locked), true, false, nullptr, port_, hooks);
    converter.Run();
    ASSERT_EQ(port_.asked.size(), 1u);
    EXPECT_NE(port_.asked[0].find(L"Destination file is locked"), std::wstring::npos);
    // The target must come through untouched whichever answer was given, including when the result
    // is saved under another name.
    EXPECT_EQ(KeloTest::ReadFile(locked), "old bytes");
    converter.OpenResult();
    if (c.saved != nullptr) {
      const fs::path saved = folder_ / c.saved;
      ASSERT_TRUE(converter.IsResultReady());
      EXPECT_EQ(converter.GetResultPath(), Platform::FromPath(saved));
      EXPECT_TRUE(KeloTest::RunTool("unzip", {"-tq", saved.string()}).Succeeded());
      EXPECT_EQ(opened, std::vector<std::wstring>{Platform::FromPath(saved)});
      fs::remove(saved);
    } else {
      EXPECT_FALSE(converter.IsResultReady());
      EXPECT_TRUE(opened.empty());
    }
    ExpectNothingLeft(converter);
  }
}

TEST_F(WordConverterOracleTest, PicturesNeverWrittenLeaveNoFileBehind) {
  // A page of pictures that must be drawn (a PNG with alpha, a turned JPEG): their picture files
  // exist once the page is extracted; a cancel before they are written must take them away too.
  const fs::path pdf = folder_ / "pictures.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/convert/word/layout/tests/make_word_fixture.py").string(),
                           pdf.string(), (folder_ / "pictures.json").string()});
  if (made.exitStatus != 0) GTEST_SKIP() << made.errors << "\n(python3-reportlab and -pil write the fixture)";
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(pdf));
  // The cancel comes while the only page is being written, later than in the test that cancels
  // before any page, so here the question is asked and the answer decides whether a file is kept.
  // The picture files must go in both cases.
  for (const int answer : {ConversionPort::kNo, ConversionPort::kYes}) {
    const std::wstring target = Target(answer == ConversionPort::kYes ? "kept.docx" : "dropped.docx");
    SteeredConverter converter(document, {0}, target, false, false, nullptr, port_);
    std::size_t during = 0;
    converter.onWrite = [&](SteeredConverter& self, int) {
      // Counted before the cancel, while the extracted pictures are still on disk. If the hook
      // never ran, the count would stay 0 and the check after the run would fail.
      during = Entries(Platform::InstanceTempFolder()).size();
      self.Cancel();
    };
    port_.Restart({answer});
    converter.Run();
    // More than one new entry is required, since a single one could be the staging folder alone.
    EXPECT_GT(during, temporaryBefore_.size() + 1) << "the page made no picture files";
    EXPECT_EQ(converter.IsResultReady(), answer == ConversionPort::kYes);
    ExpectNothingLeft(converter);
  }
}

TEST_F(WordConverterOracleTest, AWordProcessorThatDoesNotStartLeavesTheOwnPackage) {
  auto document = Open(std::vector<PageSpec>(1));
  const std::wstring target = Target("fallback.docx");
  int made = 0;
  // The factory passes the request on to the real CreateWordApplication and counts the calls, so
  // the test shows that starting is tried once and not repeated. It expects a machine on which no
  // word processor starts.
  Converter converter(*document, {0}, target, false, true, nullptr, port_, {}, [&made](bool useWord) {
    ++made;
    EXPECT_TRUE(useWord);
    return ::Converter::WordConverter::CreateWordApplication(useWord);
  });
  // Before the run the converter still means to use the word processor; the change to its own
  // package happens during Run, without a message to the user.
  EXPECT_FALSE(converter.UsesOwnPackage());
  converter.Run();
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(converter.UsesOwnPackage());
  EXPECT_TRUE(converter.IsResultReady());
  EXPECT_TRUE(port_.shown.empty());
  ExpectNothingLeft(converter);
}

}  // namespace
}  // namespace word_converter_test
