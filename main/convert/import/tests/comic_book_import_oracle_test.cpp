#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/process/session.h"
#include "common/text_conversion.h"
#include "main/convert/import/cb_document.h"
#include "main/convert/import/comic_to_pdf_job.h"
#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace comic_book_import_test {

namespace fs = std::filesystem;
using Converter::Import::ArchiveReader;
using Converter::Import::ComicToPdfJob;

// The archives of make_comic_books.py, made once for the suite.
class ComicBookImportOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixtures_ = new KeloTest::ScratchFolder("kelo_comics_");
    const auto generator = KeloTest::SourcePath("main/convert/import/tests/data/make_comic_books.py");
    const Platform::ProgramResult made =
        Platform::RunProgram("/usr/bin/python3", {generator.string(), fixtures_->Path().string()});
    made_ = made.exitStatus == 0;
    if (!made_) std::cerr << made.errors << "\n(python3-pil draws the pages)\n";
  }
  static void TearDownTestSuite() {
    delete fixtures_;
    fixtures_ = nullptr;
  }
  void SetUp() override {
    if (!made_) GTEST_SKIP() << "the archives were not made: /usr/bin/python3 with python3-pil is missing";
  }

  static fs::path Fixture(const std::string& name) { return fixtures_->Path() / name; }
  fs::path Template() const { return KeloTest::SourcePath("main/document/resources/Templates/Empty.template"); }

  // Runs the import on this thread; the target is "out.pdf" in the scratch folder.
  bool Import(const std::string& archive, ComicToPdfJob* reused = nullptr) {
    ComicToPdfJob job(Fixture(archive), Target(), Template(), scratch_ / "temp");
    ComicToPdfJob& used = reused ? *reused : job;
    used.Run();
    error_ = used.GetError();
    return used.IsDone() && used.IsConverted();
  }
  fs::path Target() const { return scratch_ / "out.pdf"; }

  // pdfinfo's "Key: value" lines.
  static std::map<std::string, std::string> Info(const fs::path& pdf, int page = 0) {
    std::vector<std::string> args;
    if (page > 0) args = {"-f", std::to_string(page), "-l", std::to_string(page)};
    args.push_back(pdf.string());
    const auto result = KeloTest::RunTool("pdfinfo", args);
    std::map<std::string, std::string> info;
    static const std::regex kLine(R"(^([^:]+):\s*(.*)$)");
    static const std::regex kPage(R"(^Page\s+\d+ )");
    std::smatch match;
    std::string text = result.output;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      // "Page    3 size" is the asked page's "Page size".
      if (std::regex_match(line, match, kLine)) info[std::regex_replace(match[1].str(), kPage, "Page ")] = match[2];
      start = end + 1;
    }
    return info;
  }

  // The "width height" pairs of `pdfimages -list`, in page order.
  static std::vector<std::string> ImageSizes(const fs::path& pdf) {
    const auto result = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
    std::vector<std::string> sizes;
    static const std::regex kRow(R"(^\s*\d+\s+\d+\s+image\s+(\d+)\s+(\d+))");
    std::smatch match;
    std::string text = result.output;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (std::regex_search(line, match, kRow)) sizes.push_back(match[1].str() + " " + match[2].str());
      start = end + 1;
    }
    return sizes;
  }

  static inline KeloTest::ScratchFolder* fixtures_ = nullptr;
  static inline bool made_ = false;
  KeloTest::ScratchFolder scratch_{"kelo_comic_"};
  ArchiveReader::Error error_ = ArchiveReader::Error::None;
};

// The loose pages in name order, with the resolution each is drawn at to give its pixels back.
struct ExpectedPage {
  const char* file;
  const char* size;  // pdfinfo's "Page size"
  int dpi;
};
constexpr ExpectedPage kPages[] = {
    {"A.png", "300 x 200 pts", 72},
    {"a10.png", "240 x 320 pts", 72},
    {"a2.jpg", "320 x 240 pts", 72},
    {"b.png", "288 x 432 pts", 300},
};

TEST_F(ComicBookImportOracleTest, ZipAndRarMembersBecomePagesInNameOrderAtTheirOwnSize) {
  for (const char* archive : {"book.cbz", "book.cbr", "UPPER.CBZ"}) {
    SCOPED_TRACE(archive);
    ASSERT_TRUE(Import(archive));
    EXPECT_TRUE(KeloTest::QpdfCheck(Target()));
    auto info = Info(Target());
    ASSERT_EQ(info["Pages"], "4");
    EXPECT_EQ(info["Author"], Common::WideToUtf8(Common::GetCurrentUserName()));
    EXPECT_EQ(info["Creator"], "Kelo PDF 5");
    EXPECT_EQ(info["Producer"], "Kelo PDF 5");
    EXPECT_FALSE(info["CreationDate"].empty());
    EXPECT_FALSE(info["ModDate"].empty());
    EXPECT_EQ(ImageSizes(Target()), (std::vector<std::string>{"300 200", "240 320", "320 240", "1200 1800"}));
    for (int page = 1; page <= 4; ++page) {
      const ExpectedPage& expected = kPages[page - 1];
      SCOPED_TRACE(expected.file);
      EXPECT_EQ(Info(Target(), page)["Page size"].substr(0, std::string(expected.size).size()), expected.size);
      const fs::path drawn = scratch_ / ("page" + std::to_string(page));
      ASSERT_TRUE(KeloTest::RunTool(
                      "pdftoppm", {"-png", "-singlefile", "-r", std::to_string(expected.dpi), "-f",
                                   std::to_string(page), "-l", std::to_string(page), Target().string(), drawn.string()})
                      .Succeeded());
      const auto comparison = KeloTest::ComparePages(Fixture(expected.file), drawn.string() + ".png");
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

TEST_F(ComicBookImportOracleTest, PagesKeepTheirMembersPixelsAndAJpegItsBytes) {
  ASSERT_TRUE(Import("book.cbz"));
  const std::string list = KeloTest::RunTool("pdfimages", {"-list", Target().string()}).output;
  // The encodings of the four pages in order, and no soft mask.
  static const std::regex kRow(R"(^\s*\d+\s+\d+\s+(\w+)\s+\d+\s+\d+\s+\w+\s+\d+\s+\d+\s+(\w+))");
  std::vector<std::string> encodings;
  std::istringstream rows(list);
  for (std::string line; std::getline(rows, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kRow)) encodings.push_back(match[1].str() + " " + match[2].str());
  }
  EXPECT_EQ(encodings, (std::vector<std::string>{"image image", "image image", "image jpeg", "image image"})) << list;
  const fs::path out = scratch_ / "images";
  fs::create_directories(out);
  ASSERT_TRUE(KeloTest::RunTool("pdfimages", {"-j", "-f", "3", "-l", "3", Target().string(), (out / "j").string()})
                  .Succeeded());
  EXPECT_TRUE(KeloTest::ReadFile(out / "j-000.jpg") == KeloTest::ReadFile(Fixture("a2.jpg")));
  ASSERT_TRUE(KeloTest::RunTool("pdfimages", {"-png", "-f", "1", "-l", "1", Target().string(), (out / "p").string()})
                  .Succeeded());
  const auto compared = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/convert/import/tests/data/same_pixels.py").string(),
                           Fixture("A.png").string(), (out / "p-000.png").string()});
  EXPECT_EQ(compared.exitStatus, 0) << compared.output;
}

TEST_F(ComicBookImportOracleTest, PagesOfABookMutoolMadeFromAPdf) {
  KELO_REQUIRE_TOOL("mutool");
  const fs::path source = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(source);
  const fs::path book = scratch_ / "made.cbz";
  ASSERT_TRUE(KeloTest::RunTool("mutool", {"convert", "-F", "cbz", "-o", book.string(), source.string()}).Succeeded());
  ComicToPdfJob job(book, Target(), Template(), scratch_ / "temp");
  job.Run();
  ASSERT_TRUE(job.IsConverted());
  EXPECT_TRUE(KeloTest::QpdfCheck(Target()));
  EXPECT_EQ(Info(Target())["Pages"], Info(source)["Pages"]);
  // mutool draws each page at 72 dots per inch: the pages come back at the source's size, give or
  // take the pixel it rounds to.
  for (int page : {1, 17}) {
    const double ours = std::stod(Info(Target(), page)["Page size"]);
    const double theirs = std::stod(Info(source, page)["Page size"]);
    EXPECT_NEAR(ours, theirs, 1.0) << "page " << page;
  }
}

TEST_F(ComicBookImportOracleTest, BooksWithoutImagesAndCancelling) {
  // Only folders: a copy of the one-page template.
  ASSERT_TRUE(Import("folders.cbz"));
  EXPECT_EQ(Info(Target())["Pages"], "1");
  EXPECT_TRUE(KeloTest::QpdfCheck(Target()));
  fs::remove(Target());

  // Cancelled after the third of ten members: false, and no file.
  struct CancelAtThree : ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
    ComicToPdfJob* job = nullptr;
    int seen = 0;
    void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>&) override {
      if (job->GetText().find(L"3 ") == std::wstring::npos || seen++ != 0) return;
      job->Cancel();
    }
  } listener;
  ComicToPdfJob job(Fixture("ten.cbz"), Target(), Template(), scratch_ / "temp");
  listener.job = &job;
  job.ObserverGUI::ProgressModel::AddListener(&listener);
  EXPECT_FALSE(job.Run());
  job.ObserverGUI::ProgressModel::RemoveListener(&listener);
  EXPECT_TRUE(job.IsDone());
  EXPECT_FALSE(job.IsConverted());
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_EQ(job.GetProgress(), 30);
  EXPECT_EQ(job.GetText(), L"Page 3  of  10 - ");
  // The members unpacked for the job are gone with it.
  EXPECT_TRUE(fs::is_empty(scratch_ / "temp"));
}

TEST_F(ComicBookImportOracleTest, HostileArchivesWriteNothing) {
  const struct {
    const char* archive;
    ArchiveReader::Error error;
  } kCases[] = {
      {"bomb.cbz", ArchiveReader::Error::TooLarge},
      {"claims4g.cbz", ArchiveReader::Error::TooLarge},
      // minizip unpacks no more than the stated size, and the CRC then fails.
      {"liar.cbz", ArchiveReader::Error::Damaged},
      {"truncated.cbz", ArchiveReader::Error::CannotOpen},
      {"damaged.cbz", ArchiveReader::Error::Damaged},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.archive);
    EXPECT_FALSE(Import(test.archive));
    EXPECT_EQ(error_, test.error);
    EXPECT_FALSE(fs::exists(Target()));
  }
  // Stored names with folders above the archive name only pages: nothing lands outside.
  ASSERT_TRUE(Import("traversal.cbz"));
  EXPECT_EQ(Info(Target())["Pages"], "2");
  EXPECT_FALSE(fs::exists(scratch_ / "x.png"));
  EXPECT_FALSE(fs::exists(scratch_ / "temp" / "x.png"));
  EXPECT_FALSE(fs::exists("/abs/y.png"));
}

// The bytes of the files under `folder` now; files that vanish while it is walked count as gone.
std::uint64_t BytesUnder(const fs::path& folder) {
  std::uint64_t bytes = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
    std::error_code sizeError;
    const std::uintmax_t size = file->is_regular_file(sizeError) ? fs::file_size(file->path(), sizeError) : 0;
    if (!sizeError) bytes += size;
  }
  return bytes;
}

TEST_F(ComicBookImportOracleTest, ABookPastWhatItsPagesCanUseIsRefusedWithinTheBound) {
  // 64 members of 16 MiB - 1 zero bytes: each passes the member bound, together about 1 GiB.
  const fs::path archive = scratch_ / "zeros.cbz";
  const KeloTest::ToolResult made =
      KeloTest::RunTool("python3", {"-c",
                                    "import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                    "for i in range(64): z.writestr('page%02d.png' % i, bytes(16 * 1024 * 1024 - 1))\n"
                                    "z.close()\n",
                                    archive.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const std::uint64_t bound = Converter::Import::BookLimit(fs::file_size(archive));
  ASSERT_LT(bound, std::uint64_t{64} * ((16 << 20) - 1));

  const fs::path temporary = scratch_ / "temp";
  fs::create_directories(temporary);
  ComicToPdfJob job(archive, Target(), Template(), temporary);
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    job.Run();
    finished = true;
  });
  std::uint64_t peak = 0;
  while (!finished) {
    peak = std::max(peak, BytesUnder(temporary));
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_LE(peak, bound);
  EXPECT_FALSE(job.IsConverted());
  EXPECT_EQ(job.GetError(), ArchiveReader::Error::TooLarge);
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_TRUE(fs::is_empty(temporary));
}

// One page per member: a book of more members than a book may have pages is refused, and what was
// unpacked of it goes.
TEST_F(ComicBookImportOracleTest, ABookOfTooManyMembersIsRefused) {
  const fs::path archive = scratch_ / "many.cbz";
  const KeloTest::ToolResult made =
      KeloTest::RunTool("python3", {"-c",
                                    "import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                    "for i in range(int(sys.argv[2])): z.writestr('p%05d.png' % i, b'x')\n"
                                    "z.close()\n",
                                    archive.string(), std::to_string(Converter::Import::kMaxBookPages + 1)});
  ASSERT_TRUE(made.Succeeded()) << made;
  const fs::path temporary = scratch_ / "temp";
  {
    const Converter::Import::CBDocument book = Converter::Import::ReadComicBookArchive(archive, temporary);
    EXPECT_EQ(book.error, ArchiveReader::Error::TooLarge);
  }
  EXPECT_TRUE(fs::is_empty(temporary));
}

// Member names by the archive's UTF-8 flag, else code page 437 (0x82 is "é" there).
TEST_F(ComicBookImportOracleTest, MemberNamesReadByTheirFlag) {
  const fs::path archive = scratch_ / "names.cbz";
  const KeloTest::ToolResult made =
      KeloTest::RunTool("python3", {"-c",
                                    "import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                    "z.writestr('\u00e9t\u00e9.png', b'a')\n"
                                    "z.writestr('cafX.png', b'b')\n"
                                    "z.close()\n"
                                    "b = open(sys.argv[1], 'rb').read().replace(b'cafX', b'caf\\x82')\n"
                                    "open(sys.argv[1], 'wb').write(b)\n",
                                    archive.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const auto reader = Converter::Import::OpenZipArchive(archive);
  std::vector<std::wstring> names;
  Converter::Import::ArchiveMember member;
  while (reader->Next(member)) names.push_back(member.name);
  EXPECT_EQ(reader->GetError(), ArchiveReader::Error::None);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"\u00e9t\u00e9.png", L"caf\u00e9.png"}));
}

TEST_F(ComicBookImportOracleTest, BooksAreBoundedByTheArchiveSize) {
  using Converter::Import::BookLimit;
  using Converter::Import::kMaxBookBytes;
  using Converter::Import::kRatioFloor;
  const struct {
    std::uint64_t archive;
    std::uint64_t limit;
  } kCases[] = {
      {0, kRatioFloor},  // size unknown
      {1000, kRatioFloor},
      {std::uint64_t{1} << 20, std::uint64_t{100} << 20},
      {std::uint64_t{1} << 30, kMaxBookBytes},
      {~std::uint64_t{0}, kMaxBookBytes},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.archive);
    EXPECT_EQ(BookLimit(test.archive), test.limit);
  }
}

TEST_F(ComicBookImportOracleTest, MembersAreBoundedByRatioAndSize) {
  using Converter::Import::kMaxMemberBytes;
  using Converter::Import::kRatioFloor;
  using Converter::Import::MemberLimit;
  Converter::Import::ArchiveMember member;
  EXPECT_EQ(MemberLimit(member), kMaxMemberBytes);  // no stored size known (RAR)
  member.packedSize = 1000;
  EXPECT_EQ(MemberLimit(member), kRatioFloor);
  member.packedSize = 1 << 20;
  EXPECT_EQ(MemberLimit(member), std::uint64_t{100} << 20);
  member.packedSize = std::uint64_t{1} << 40;
  EXPECT_EQ(MemberLimit(member), kMaxMemberBytes);
}

}  // namespace comic_book_import_test
