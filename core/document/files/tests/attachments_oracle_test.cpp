// Attachments against poppler's pdfdetach and qpdf on real files: extraction gives the bytes the
// tools extract, and an attachment added and saved is listed and extracted by both, with dates in
// local time and its offset; an edited copy is embedded again by the watcher.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/document/files/embedded_file_manager.h"
#include "core/document/files/tests/attachment_fixture.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "platform/wide_path.h"
#include "testing/file_names.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace attachments_oracle_test {
namespace {

namespace fs = std::filesystem;

std::string Binary() {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>((i * 7919) >> 3);
  return bytes;
}

TEST(AttachmentsOracleTest, ExtractionGivesTheBytesPdfdetachWrites) {
  KELO_REQUIRE_TOOL("pdfdetach");
  const fs::path sample = KeloTest::SamplePath("fpdf-embedded-files.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  fs::create_directory(scratch / "poppler");
  ASSERT_TRUE(
      KeloTest::RunTool("pdfdetach", {"-saveall", "-o", (scratch / "poppler").string(), sample.string()}).Succeeded());

  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  EmbeddedFileManager& manager = *document.GetEmbeddedFileManager();
  ASSERT_EQ(manager.GetNames().size(), 2u);
  for (const std::wstring& name : manager.GetNames()) {
    const auto attachment = manager.Find(name);
    const std::wstring fileName = attachment->GetFileName();
    ASSERT_FALSE(fileName.empty());
    const fs::path ours = scratch / ("ours-" + Platform::ToPath(fileName).native());
    ASSERT_TRUE(attachment->GetEmbeddedFile()->ExtractTo(ours, document.GetPDFFile())) << ours;
    const std::string expected = KeloTest::ReadFile(scratch / "poppler" / Platform::ToPath(fileName));
    EXPECT_EQ(KeloTest::ReadFile(ours), expected) << ours;
    EXPECT_EQ(attachment->GetSize(document.GetPDFFile()), static_cast<std::int64_t>(expected.size())) << ours;
  }
}

TEST(AttachmentsOracleTest, AnAddedAttachmentIsListedAndExtractedByTheTools) {
  KELO_REQUIRE_TOOL("pdfdetach");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const std::string bytes = Binary();
  KeloTest::WriteFile(scratch / "data file.bin", bytes);

  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  EmbeddedFileManager& manager = *document.GetEmbeddedFileManager();
  manager.Add(L"data file.bin", manager.CreateAttachment(scratch / "data file.bin"));
  SaveContext context;
  const fs::path saved = scratch / "saved.pdf";
  ASSERT_EQ(document.SaveTo(saved, false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));

  const KeloTest::ToolResult list = KeloTest::RunTool("pdfdetach", {"-list", saved.string()});
  ASSERT_TRUE(list.Succeeded()) << list;
  EXPECT_NE(list.output.find("1 embedded files"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("data file.bin"), std::string::npos) << list.output;
  const KeloTest::ToolResult qpdfList = KeloTest::RunTool("qpdf", {"--list-attachments", saved.string()});
  ASSERT_TRUE(qpdfList.QpdfSucceeded()) << qpdfList;
  EXPECT_NE(qpdfList.output.find("data file.bin"), std::string::npos) << qpdfList.output;
  const fs::path detached = scratch / "detached.bin";
  ASSERT_TRUE(KeloTest::RunTool("pdfdetach", {"-save", "1", "-o", detached.string(), saved.string()}).Succeeded());
  EXPECT_EQ(KeloTest::ReadFile(detached), bytes);

  // The dates name the file's moment in local time with the local offset.
  KeloTest::OpenDocument reread;
  ASSERT_TRUE(reread.Load(saved));
  const auto embedded = reread.GetEmbeddedFileManager()->Find(L"data file.bin")->GetEmbeddedFile();
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(embedded->GetSize(), static_cast<std::int64_t>(bytes.size()));
  const PDFDate expected =
      PDFDate(Common::ToLocalPdfDate(std::chrono::file_clock::to_sys(fs::last_write_time(scratch / "data file.bin"))));
  EXPECT_EQ(embedded->GetModDate().ToString(), expected.ToString());
}

TEST(AttachmentsOracleTest, AnEditedCopyIsCarriedByTheNextSave) {
  KELO_REQUIRE_TOOL("pdfdetach");
  const fs::path sample = KeloTest::SamplePath("fpdf-embedded-files.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  EmbeddedFileManager& manager = *document.GetEmbeddedFileManager();
  const std::wstring name = manager.GetNames().front();

  std::mutex lock;
  std::condition_variable changed;
  bool told = false;
  manager.contentChanged.connect([&] {
    std::lock_guard guard(lock);
    told = true;
    changed.notify_all();
  });
  const fs::path copy = manager.OpenForEditing(name);
  ASSERT_FALSE(copy.empty());
  KeloTest::WriteFile(copy, "edited in another program\n");
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(20), [&] { return told; }));
  }
  SaveContext context;
  const fs::path saved = scratch / "saved.pdf";
  ASSERT_EQ(document.SaveTo(saved, false, context), Document::kSaved) << document.GetLastSaveError();
  const fs::path detached = scratch / "detached";
  // The first attachment by name is the first pdfdetach lists.
  ASSERT_TRUE(KeloTest::RunTool("pdfdetach", {"-save", "1", "-o", detached.string(), saved.string()}).Succeeded());
  EXPECT_EQ(KeloTest::ReadFile(detached), "edited in another program\n");
}

// Each road of an attachment with an ordinary user's file name, in a document and a folder named
// the same way: added, saved, listed and extracted by pdfdetach, saved out by us, edited and saved
// again, and an attachment that refers to an outside file of that name.
class AttachmentNamesOracleTest : public ::testing::TestWithParam<KeloTest::FileName> {};

TEST_P(AttachmentNamesOracleTest, EveryRoadKeepsTheName) {
  KELO_REQUIRE_TOOL("pdfdetach");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder / "in");
  const fs::path fileName = KeloTest::PathOf(GetParam());
  const std::wstring name = Platform::FromPath(fileName);
  const fs::path source = folder / "in" / fileName;
  const std::string bytes = Binary();
  KeloTest::WriteFile(source, bytes);
  const fs::path original = folder / fileName;
  KeloTest::WriteFile(original, AttachmentFixture::DocumentBytes());

  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(original));
  EmbeddedFileManager& manager = *document.GetEmbeddedFileManager();
  manager.Add(name, manager.CreateAttachment(source));
  EXPECT_EQ(manager.GetFileName(name), name);
  SaveContext context;
  const fs::path saved = folder / ("saved " + fileName.native());
  ASSERT_EQ(document.SaveTo(saved, false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));

  // pdfdetach prints the names as UTF-8; a byte outside UTF-8 was shown as a replacement character.
  const KeloTest::ToolResult list = KeloTest::RunTool("pdfdetach", {"-list", "-enc", "UTF-8", saved.string()});
  ASSERT_TRUE(list.Succeeded()) << list;
  const std::string shown = Common::WideToUtf8(name);
  EXPECT_NE(list.output.find(shown), std::string::npos) << list.output;
  // The number pdfdetach gives ours beside the fixture's two.
  const std::size_t at = list.output.find(shown);
  ASSERT_NE(at, std::string::npos);
  const std::size_t lineStart = list.output.rfind('\n', at) + 1;
  const std::string number = list.output.substr(lineStart, list.output.find(':', lineStart) - lineStart);
  const fs::path detached = scratch / "detached.bin";
  ASSERT_TRUE(KeloTest::RunTool("pdfdetach", {"-save", number, "-o", detached.string(), saved.string()}).Succeeded());
  EXPECT_EQ(KeloTest::ReadFile(detached), bytes);

  // A document's names are Unicode text: a byte outside UTF-8 comes back as a replacement character.
  const std::wstring stored = Common::Utf8ToWide(shown);
  const fs::path storedName = Platform::ToPath(stored);
  KeloTest::OpenDocument reread;
  ASSERT_TRUE(reread.Load(saved));
  EmbeddedFileManager& again = *reread.GetEmbeddedFileManager();
  ASSERT_NE(again.Find(stored), nullptr);
  fs::create_directory(folder / "out");
  const fs::path extracted = again.SaveAs(stored, folder / "out");
  EXPECT_EQ(extracted, folder / "out" / storedName);
  EXPECT_EQ(KeloTest::ReadFile(extracted), bytes);

  // Edited in another program, it is carried by the next save.
  std::mutex lock;
  std::condition_variable changed;
  bool told = false;
  again.contentChanged.connect([&] {
    std::lock_guard guard(lock);
    told = true;
    changed.notify_all();
  });
  const fs::path copy = again.OpenForEditing(stored);
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.filename(), storedName);
  KeloTest::WriteFile(copy, "edited in another program\n");
  {
    std::unique_lock guard(lock);
    ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(20), [&] { return told; }));
  }
  const fs::path edited = folder / ("edited " + fileName.native());
  ASSERT_EQ(reread.SaveTo(edited, false, context), Document::kSaved) << reread.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(edited));
  ASSERT_TRUE(KeloTest::RunTool("pdfdetach", {"-save", number, "-o", detached.string(), edited.string()}).Succeeded());
  EXPECT_EQ(KeloTest::ReadFile(detached), "edited in another program\n");

  // An attachment that only names an outside file of that name, beside the document.
  const std::wstring outside = L"outside " + name;
  again.Add(outside, std::make_shared<PDFFileSpecification>(0, Platform::FromPath(source)));
  EXPECT_EQ(again.Find(outside)->GetSize(reread.GetPDFFile()), static_cast<std::int64_t>(bytes.size()));
  fs::create_directory(folder / "outside");
  const fs::path copied = again.SaveAs(outside, folder / "outside", EmbeddedFileManager::OutsideFiles::UserChose);
  EXPECT_EQ(copied, folder / "outside" / fileName);
  EXPECT_EQ(KeloTest::ReadFile(copied), bytes);
  EXPECT_EQ(again.OpenForEditing(outside, EmbeddedFileManager::OutsideFiles::UserChose), source);
}

INSTANTIATE_TEST_SUITE_P(Names, AttachmentNamesOracleTest, ::testing::ValuesIn(KeloTest::kFileNames),
                         KeloTest::FileNameLabel());

}  // namespace
}  // namespace attachments_oracle_test
}  // namespace Core
