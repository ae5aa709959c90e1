// The document over real files: page counts against pdfinfo, saving to a new path and over its
// own file checked by qpdf, pdfinfo and pdftoppm, and the results of saves that cannot finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/page_images.h"
#include "testing/password_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace document_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::BuildPdf;
using KeloTest::OpenDocument;
using KeloTest::PasswordDocument;
using KeloTest::WriteFile;

// rfind with start position 0 can match nowhere but at the front, so this is a prefix test:
// "enc-rc4-40.pdf" matches and "my-enc-a.pdf" does not. The page-count test leaves such files out,
// and the password test opens them by name.
bool IsEncryptedSample(const std::string& name) { return name.rfind("enc-", 0) == 0; }

// Gives -1 when pdfinfo fails or prints no "Pages:" line. The sample loop takes a negative answer
// as "no oracle for this file"; the other callers compare it directly, where -1 can never equal a
// real page count.
int PdfinfoPages(const fs::path& file, const std::string& password = {}) {
  std::vector<std::string> arguments{file.string()};
  // The password option goes in front of the file name, so the list becomes -upw, password, file.
  if (!password.empty()) arguments.insert(arguments.begin(), {"-upw", password});
  const auto info = KeloTest::RunTool("pdfinfo", arguments);
  std::smatch match;
  if (!info.Succeeded() || !std::regex_search(info.output, match, std::regex("Pages:\\s+(\\d+)"))) return -1;
  return std::stoi(match[1]);
}

// "WxH rotation" of every page as pdfinfo reports them.
std::string PdfinfoGeometry(const fs::path& file) {
  // With a page range pdfinfo prints a numbered size and rot line for each page. Without one it
  // prints a single "Page size:" line, which the pattern below would not match because it wants a
  // page number.
  const std::string out = KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", "9999", file.string()}).output;
  std::string geometry;
  // Group 2 is the rest of the line after the label. "Page    1 size: 612 x 792 pts (letter)" adds
  // "612 x 792 pts (letter)" and the page's rot line adds its angle, so every page gives two lines
  // in page order and a changed, lost or swapped page alters the string.
  const std::regex line("Page\\s+\\d+ (size|rot):\\s+([^\\n]*)");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    geometry += (*it)[2].str() + "\n";
  }
  return geometry;
}

// Documents built in the test, in a scratch folder.
class DocumentTest : public ::testing::Test {
 protected:
  // Uses EXPECT because the fatal ASSERT macros work only in functions returning void. A failed
  // load is recorded and the unloaded document is still returned.
  std::unique_ptr<OpenDocument> Open(const fs::path& path) {
    auto document = std::make_unique<OpenDocument>();
    EXPECT_TRUE(document->Load(path));
    return document;
  }
  // Counts the direct entries of the scratch folder, links included, without descending. The save
  // tests compare it with the files they made themselves, so a leftover temporary file shows as
  // one too many.
  std::size_t FolderEntries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  KeloTest::ScratchFolder scratch_;
  // Bound to scratch_, which has to stay declared above it: members are initialised in declaration
  // order.
  const fs::path& folder_ = scratch_.Path();
};

// Documents over copies of the real samples, judged by qpdf and poppler.
class DocumentOracleTest : public DocumentTest {
 protected:
  // A fatal failure here makes gtest skip the test body, so a missing samples folder gives this
  // one message instead of a failure for each sample.
  void SetUp() override {
    samples_ = KeloTest::SamplesFolder();
    ASSERT_TRUE(fs::is_directory(samples_)) << "the samples folder " << samples_ << " is absent from the tree";
  }
  // The mode is set to owner read and write because a copy can take over a read-only mode from the
  // sample, and a save over such a file is refused. A second copy of the same name replaces the
  // first.
  fs::path Copy(const std::string& name) {
    fs::copy_file(samples_ / name, folder_ / name, fs::copy_options::overwrite_existing);
    fs::permissions(folder_ / name, fs::perms::owner_read | fs::perms::owner_write);
    return folder_ / name;
  }

  fs::path samples_;
};

TEST_F(DocumentOracleTest, PageCountEqualsPdfinfo) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(samples_)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".pdf" || IsEncryptedSample(name)) continue;
    const int expected = PdfinfoPages(entry.path());
    // A file pdfinfo cannot count has nothing to be compared with, so it is skipped and not added
    // to checked.
    if (expected < 0) continue;
    OpenDocument document;
    // An exception from one sample is recorded with its name and the loop goes on, while a plain
    // false from Load ends the whole test through ASSERT.
    try {
      ASSERT_TRUE(document.Load(entry.path())) << name;
      EXPECT_EQ(document.GetPageCount(), expected) << name;
      ++checked;
    } catch (const CCore_Exception& error) {
      ADD_FAILURE() << name << ": " << error.what();
    }
  }
  // Guards against an empty pass: if the filters skipped nearly every sample, the loop would prove
  // nothing and still succeed.
  EXPECT_GT(checked, 10);
}

TEST_F(DocumentOracleTest, EncryptedFilesOpenThroughThePasswordRequest) {
  for (const char* name : {"enc-rc4-40.pdf", "enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256-r5.pdf"}) {
    SCOPED_TRACE(name);
    PasswordDocument document;
    ASSERT_TRUE(document.Load(samples_ / name));
    // One request for each document: the first password given has to open the file, with no second
    // question. pdfinfo gets the user password explicitly on the next line.
    EXPECT_EQ(document.requests, 1);
    EXPECT_EQ(document.GetPageCount(), PdfinfoPages(samples_ / name, "user"));
  }
}

TEST_F(DocumentOracleTest, RevisionSixEncryptionIsRefusedWithAClearError) {
  PasswordDocument document;
  try {
    document.Load(samples_ / "enc-aes-256-r6.pdf");
    // FAIL returns from the test at once, so the check after the handler is reached only when the
    // expected exception was caught. An exception of another type escapes and gtest reports it.
    FAIL() << "a revision 6 file loaded";
  } catch (const CEncryption_Exception& error) {
    EXPECT_EQ(error.GetShortMessage(), "Unsupported CryptAlgorithm type");
  }
  EXPECT_FALSE(document.IsLoaded());
}

TEST_F(DocumentOracleTest, ARefusedPasswordLoadsNothing) {
  struct Refusing : Document {
    // Answering false stands for a user who dismisses the password question. Load then has to
    // return false and not throw.
    bool RequestPassword() override { return false; }
  } document;
  EXPECT_FALSE(document.Load(samples_ / "pagelabels-pdftex.pdf"));
  EXPECT_FALSE(document.IsLoaded());
  // The accessors stay usable on a document that loaded nothing: a null root and 0 pages.
  EXPECT_EQ(document.GetRoot(), nullptr);
  EXPECT_EQ(document.GetPageCount(), 0);
}

TEST_F(DocumentTest, CatalogAndPageTreeFailures) {
  const std::string page = "<< /Type /Page /Parent 2 0 R >>";
  struct Case {
    std::vector<std::string> bodies;
    std::string trailer;
    // The error code the load has to raise, or -1 when the document has to load with one page.
    int code;
  };
  // The bodies become objects 1, 2, 3 in order, so "2 0 R" is the second string. The rows are: no
  // /Pages, /Pages naming an absent object, /Pages naming an array, a page tree without pages, and
  // a sound document that shows the same frame loads when nothing is wrong.
  const Case cases[] = {
      {{"<< /Type /Catalog >>"}, "", 43},
      {{"<< /Type /Catalog /Pages 9 0 R >>"}, "", 44},
      {{"<< /Type /Catalog /Pages 2 0 R >>", "[1 2]"}, "", 45},
      {{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}, "", 35},
      {{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page}, "", -1},
  };
  for (const Case& c : cases) {
    const fs::path path = folder_ / "case.pdf";
    WriteFile(path, BuildPdf(c.bodies, c.trailer));
    OpenDocument document;
    try {
      document.Load(path);
      // Reached only when nothing was thrown. A row expecting 43 that loads fails here, as 43 is
      // not -1; the sound row fails in the handler if it throws.
      EXPECT_EQ(c.code, -1);
      EXPECT_EQ(document.GetPageCount(), 1);
    } catch (const CCore_Exception& error) {
      EXPECT_EQ(error.GetErrorCode(), c.code) << error.what();
    }
  }
}

TEST_F(DocumentTest, CatalogFoundAfterRebuildingAndDirectCatalog) {
  // The table puts the catalog at a wrong offset; scanning the file finds it.
  std::string bytes = BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 200] >>"});
  // Finds the table entry of object 1, which starts at byte 9, right behind the header line. The
  // assertion stops the test if the builder ever lays the file out differently.
  const std::size_t entry = bytes.find("0000000009 00000 n");
  ASSERT_NE(entry, std::string::npos);
  // Ten digits replace ten digits, so no other byte moves and the catalog's entry is the only
  // wrong one.
  bytes.replace(entry, 10, "0000000001");
  WriteFile(folder_ / "moved.pdf", bytes);
  OpenDocument moved;
  ASSERT_TRUE(moved.Load(folder_ / "moved.pdf"));
  EXPECT_EQ(moved.GetPageCount(), 1);

  std::string direct = BuildPdf({"<< /Type /Pages /Kids [2 0 R] /Count 1 >>", "<< /Type /Page /Parent 1 0 R >>"});
  const std::size_t root = direct.find("/Root 1 0 R");
  // The 11 characters of "/Root 1 0 R" give way to a longer dictionary. The trailer follows the
  // objects and the table, so the recorded offsets still hold.
  direct.replace(root, 11, "/Root << /Type /Catalog /Pages 1 0 R >>");
  WriteFile(folder_ / "direct.pdf", direct);
  OpenDocument withDirect;
  ASSERT_TRUE(withDirect.Load(folder_ / "direct.pdf"));
  EXPECT_EQ(withDirect.GetPageCount(), 1);
  // Neither the page nor its parent has a /MediaBox, so this is the width the document falls back
  // to.
  EXPECT_EQ(withDirect.GetPageSize(0).x, 816.0f);
}

TEST_F(DocumentOracleTest, SavesToANewPathAndOverItsOwnFile) {
  for (const char* name : {"pagelabels-pdftex.pdf", "linearized-xrefstm-xetex.pdf", "truetype-quartz-objstm.pdf",
                           "fpdf-images-smask.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path source = Copy(name);
    // Geometry and pictures are taken before any save, because the in-place save below replaces
    // this very file.
    const std::string geometry = PdfinfoGeometry(source);
    const auto picture = KeloTest::RenderPages(source, 50);
    // With no pictures the later comparisons would have nothing to compare.
    ASSERT_FALSE(picture.empty());
    auto document = Open(source);
    const int pages = document->GetPageCount();

    SaveContext toOther;
    const fs::path other = folder_ / "other.pdf";
    ASSERT_EQ(document->SaveTo(other, false, toOther), Document::kSaved);
    SaveContext inPlace;
    ASSERT_EQ(document->Save(source, false, inPlace), Document::kSaved);
    for (const fs::path& written : {other, source}) {
      EXPECT_TRUE(KeloTest::QpdfCheck(written));
      EXPECT_EQ(PdfinfoGeometry(written), geometry);
      EXPECT_EQ(KeloTest::PageDifferences(picture, KeloTest::RenderPages(written, 50)), "");
    }
    // The document reads its new file: a fresh page-tree walk finds every page again.
    EXPECT_EQ(document->GetFilePath(), source);
    // Saving once more after the in-place save makes the document read its objects from the file
    // it has just written; stale offsets into the old file would lose pages here.
    SaveContext again;
    EXPECT_EQ(document->SaveTo(folder_ / "third.pdf", false, again), Document::kSaved);
    EXPECT_EQ(PdfinfoPages(folder_ / "third.pdf"), pages);
    // The source, other.pdf and third.pdf, with no temporary file from any of the three saves.
    EXPECT_EQ(FolderEntries(), 3u);
    // Clears the folder for the next sample, whose count of 3 would be wrong with files left over.
    fs::remove(other);
    fs::remove(folder_ / "third.pdf");
    fs::remove(source);
  }
}

TEST_F(DocumentOracleTest, SavesThatCannotFinishReportWhy) {
  const fs::path source = Copy("pagelabels-pdftex.pdf");
  auto document = Open(source);

  // A read-only target is left alone.
  const fs::path readOnly = Copy("std14-helloworld-v17.pdf");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SaveContext first;
  // The same result also reports a finished copy-only save, as further down, so the result alone
  // does not tell the two apart. The folder count and the unchanged file path show that nothing
  // was copied here.
  EXPECT_EQ(document->Save(readOnly, false, first), Document::kCopiedOrTargetNotWritable);
  EXPECT_EQ(FolderEntries(), 2u);
  EXPECT_EQ(document->GetFilePath(), source);

  // A cancelled save leaves no temporary file behind.
  SaveContext cancelled;
  // Cancelling before the save starts makes the outcome independent of timing.
  cancelled.Cancel();
  EXPECT_EQ(document->Save(folder_ / "cancelled.pdf", false, cancelled), Document::kCancelled);
  EXPECT_EQ(FolderEntries(), 2u);

  // No temporary file can be made in a folder that does not exist.
  SaveContext missing;
  EXPECT_EQ(document->Save(folder_ / "missing" / "x.pdf", false, missing), Document::kNoTemporaryFile);

  // A writer that fails leaves nothing behind either.
  document->SetFileWriter([](PDFFile&, FileHandle&, SaveContext&, Document::WrittenFile&) { return false; });
  SaveContext failing;
  EXPECT_EQ(document->SaveTo(folder_ / "failed.pdf", false, failing), Document::kWriteFailed);
  EXPECT_EQ(FolderEntries(), 2u);

  // Copy-only moves the document onto the copy; a copy that cannot be made says so.
  SaveContext copy;
  // The failing writer is still installed, yet this succeeds: a copy-only save takes the bytes of
  // the document's file and does not go through the writer.
  EXPECT_EQ(document->Save(folder_ / "copy.pdf", true, copy), Document::kCopiedOrTargetNotWritable);
  EXPECT_EQ(document->GetFilePath(), folder_ / "copy.pdf");
  // A missing folder gives kCopyFailed here, whereas the written save above gives
  // kNoTemporaryFile. The document stays on the earlier copy.
  EXPECT_EQ(document->SaveTo(folder_ / "missing" / "copy.pdf", true, copy), Document::kCopyFailed);
  EXPECT_EQ(document->GetFilePath(), folder_ / "copy.pdf");
  EXPECT_EQ(document->GetPageCount(), PdfinfoPages(source));
}

TEST_F(DocumentOracleTest, SavingThroughALinkReplacesTheFileBehindIt) {
  const fs::path source = Copy("std14-helloworld-v17.pdf");
  const fs::path link = folder_ / "link.pdf";
  fs::create_symlink(source, link);
  auto document = Open(link);
  SaveContext context;
  ASSERT_EQ(document->Save(link, false, context), Document::kSaved);
  // A rename onto the link's own path would turn the link into a plain file. The save has to
  // replace the link's target, while the document goes on using the link's path.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(document->GetFilePath(), link);
  EXPECT_TRUE(KeloTest::QpdfCheck(source));
  EXPECT_EQ(FolderEntries(), 2u);
}

TEST_F(DocumentOracleTest, UndoHistoryEndsOnlyWithASuccessfulSave) {
  // Counts its own destruction: the history deletes its actions when it ends.
  struct CountingAction : RollableAction {
    explicit CountingAction(int& deleted) : RollableAction(1, 0), deleted_(deleted) {}
    ~CountingAction() override { ++deleted_; }
    void Apply(Document*) override {}
    void Revert(Document*) override {}
    int& deleted_;
  };
  // Declared before the document so that it outlives it: an action still in the history when the
  // document is destroyed writes to this counter.
  int deleted = 0;
  OpenDocument document;
  ASSERT_TRUE(document.Load(Copy("std14-helloworld-v17.pdf")));
  document.GetActionHistory().Push(std::make_unique<CountingAction>(deleted));
  SaveContext cancelled;
  cancelled.Cancel();
  EXPECT_EQ(document.SaveTo(folder_ / "a.pdf", false, cancelled), Document::kCancelled);
  // A cancelled save must not cost the user the undo steps, so the action is still alive here.
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(document.GetActionHistory().CanUndo());
  SaveContext saved;
  EXPECT_EQ(document.SaveTo(folder_ / "a.pdf", false, saved), Document::kSaved);
  // Counted while the document still exists, so it is the save that ended the history and not the
  // document's destructor.
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(document.GetActionHistory().HasActions());
}

TEST_F(DocumentOracleTest, PageAccessAndSizes) {
  auto document = Open(Copy("pagelabels-pdftex.pdf"));
  const int count = document->GetPageCount();
  // Valid indexes run from 0 to count - 1. Outside them the page is null and the size is zero,
  // with no exception.
  EXPECT_EQ(document->GetPage(count), nullptr);
  EXPECT_EQ(document->GetPageSize(count).x, 0.0f);
  EXPECT_EQ(document->GetPageSize(-1).y, 0.0f);
  IDocumentPage* first = document->GetPage(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(document->GetPageIndex(first), 0);
  // Page numbers start at 1 while page indexes start at 0, so the first page is index 0 and number
  // 1.
  EXPECT_EQ(document->GetPageNumberByObject(first->GetLeaf().GetOwnReference()), 1);
  EXPECT_GT(document->GetPageSize(0).x, 0.0f);
}

}  // namespace
}  // namespace document_test
}  // namespace Core
