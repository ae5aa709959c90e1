// Every kind of save in the core, made to fail at the write, at the flush to the disk and at the
// rename over the target: each reports the failure, the target keeps its bytes and mode, and no
// temporary file is left beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "testing/folder_entries.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/save_fault.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/whole_file.h"

namespace Core {
namespace save_failure_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::SaveFault;

// Content for a target that exists before the save: finding it again shows the target was left
// alone, finding other bytes shows it was replaced.
constexpr const char* kOldTarget = "the old target, several times longer than a save may grow a file";
const std::string kStreamText = "stream text " + KeloTest::PatternBytes(2000, 1);

// One page, a stored stream (object 5) and a Flate stream (object 6) that the catalog reaches, so
// that saves keep them; every file is well above the fault's size limit.
std::string FixturePdf() {
  // compressBound gives the largest size the compressed data can take. compress reads size as the
  // room available and overwrites it with the bytes used, and the string is then cut to that
  // length.
  std::string flate(compressBound(kStreamText.size()), '\0');
  uLongf size = flate.size();
  compress(reinterpret_cast<Bytef*>(flate.data()), &size, reinterpret_cast<const Bytef*>(kStreamText.data()),
           kStreamText.size());
  flate.resize(size);
  KeloTest::PdfBuilder pdf;
  // /Streams exists only to make objects 5 and 6 reachable from the catalog.
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Streams [5 0 R 6 0 R] >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "BT /F1 12 Tf 10 10 Td (page) Tj ET");
  pdf.AddStream(5, "", kStreamText);
  pdf.AddStream(6, "/Filter /FlateDecode", flate);
  // Objects 1 to 6 and the free entry 0 make a /Size of 7.
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  // Every call has to give the same bytes, because a test compares a file on disk with a fresh
  // call.
  return pdf.Bytes();
}

// Result codes and booleans are turned into text so that saves with different return types share
// one table, and a mismatch prints readably.
std::string Result(std::uint32_t code) { return "result " + std::to_string(code); }
std::string Answer(bool ok) { return ok ? "true" : "false"; }

// A save made ready in a folder: its target, and the save that reports what it answered.
struct PreparedSave {
  fs::path target;
  // Runs the save when called, not when prepared, so the fault can be raised in between. The
  // closure owns the document or manager it needs, which keeps it alive after prepare has
  // returned.
  std::function<std::string()> save;
};

// An open document on a copy of the fixture; `source` is its file.
std::shared_ptr<KeloTest::OpenDocument> OpenFixture(const fs::path& source) {
  // The document is shared because std::function needs closures that can be copied, which one
  // holding a unique_ptr cannot.
  KeloTest::WriteFile(source, FixturePdf());
  auto document = std::make_shared<KeloTest::OpenDocument>();
  EXPECT_TRUE(document->Load(source));
  return document;
}

// Only writes the old content and wraps the save; nothing is saved yet.
PreparedSave WithOldTarget(const fs::path& target, std::function<std::string()> save) {
  KeloTest::WriteFile(target, kOldTarget);
  return {target, std::move(save)};
}

// The cast is unchecked, so the number has to name a stream, which in the fixture means 4, 5 or 6.
PDFObjectStream& StreamOf(Document& document, int number) {
  return static_cast<PDFObjectStream&>(*document.GetPDFFile().LoadObjByRef(PDFObjectReference(number, 0)));
}

struct SaveKind {
  const char* name;
  std::function<PreparedSave(const fs::path& folder)> prepare;
  // What the save reports for a failure at the write, the flush and the rename.
  std::array<std::string, 3> reports;
};

// The table is built on the first call and shared by both table tests, so a kind added here is
// tried with and without a fault.
const std::vector<SaveKind>& SaveKinds() {
  static const std::vector<SaveKind> kinds = {
      {"file writer",
       [](const fs::path& folder) {
         auto document = OpenFixture(folder / "source.pdf");
         // The return type is spelled out because the branches return both string literals and
         // std::string, from which a lambda cannot deduce one type.
         return WithOldTarget(folder / "target.pdf", [document, folder]() -> std::string {
           SaveContext context;
           try {
             // The file writer has no result code and reports by throwing. The handlers turn that
             // into text, and an unexpected exception fails the comparison with its own message.
             FileWriter(document->GetPDFFile()).SaveTo(folder / "target.pdf", context);
             return "saved";
           } catch (const CBuffer_Exception& error) {
             return "buffer error " + std::to_string(error.GetErrorCode());
           } catch (const std::exception& error) {
             return error.what();
           }
         });
       },
       {"buffer error 5", "buffer error 5", "buffer error 5"}},
      {"document in place",
       [](const fs::path& folder) {
         auto document = OpenFixture(folder / "source.pdf");
         // The target is the document's own file, so there is no old text to put in place; the
         // fixture's bytes are what must survive.
         return PreparedSave{folder / "source.pdf", [document, folder] {
                               SaveContext context;
                               return Result(document->Save(folder / "source.pdf", false, context));
                             }};
       },
       {Result(Document::kWriteFailed), Result(Document::kReplaceFailed), Result(Document::kReplaceFailed)}},
      {"document to a new path",
       [](const fs::path& folder) {
         auto document = OpenFixture(folder / "source.pdf");
         return WithOldTarget(folder / "target.pdf", [document, folder] {
           SaveContext context;
           return Result(document->SaveTo(folder / "target.pdf", false, context));
         });
       },
       {Result(Document::kWriteFailed), Result(Document::kReplaceFailed), Result(Document::kReplaceFailed)}},
      {"document's file copied",
       [](const fs::path& folder) {
         auto document = OpenFixture(folder / "source.pdf");
         return WithOldTarget(folder / "target.pdf", [document, folder] {
           SaveContext context;
           // The true argument asks for a copy of the document's file, and a copy reports the same
           // result whichever step fails.
           return Result(document->SaveTo(folder / "target.pdf", true, context));
         });
       },
       {Result(Document::kCopyFailed), Result(Document::kCopyFailed), Result(Document::kCopyFailed)}},
      {"stream data as stored",
       [](const fs::path& folder) {
         auto document = OpenFixture(folder / "source.pdf");
         return WithOldTarget(folder / "stream.bin", [document, folder] {
           // Object 5 has no filter, so its bytes go out as they are; the next kind uses object 6,
           // which is Flate compressed. Both report only success or failure.
           return Answer(document->GetPDFFile().SaveStreamDataToFile(StreamOf(*document, 5), folder / "stream.bin"));
         });
       },
       {"false", "false", "false"}},
      {"stream data inflated",
       [](const fs::path& folder) {
         auto document = OpenFixture(folder / "source.pdf");
         return WithOldTarget(folder / "stream.bin", [document, folder] {
           return Answer(document->GetPDFFile().SaveStreamDataToFile(StreamOf(*document, 6), folder / "stream.bin"));
         });
       },
       {"false", "false", "false"}},
      {"optimised-save settings",
       [](const fs::path& folder) {
         // The manager chooses its file inside the folder it is given, so the target is asked from
         // it and not spelled out here.
         auto manager = std::make_shared<OptimizedSaveManager>(false, folder);
         return WithOldTarget(manager->GetSettingsFilePath(), [manager] { return Answer(manager->Save()); });
       },
       {"false", "false", "false"}},
  };
  return kinds;
}

TEST(SaveFailureTest, EveryKindOfSaveLeavesTheTargetAsItWasAndNoTemporaryFile) {
  for (const SaveKind& kind : SaveKinds()) {
    // Seven kinds with three steps each make 21 runs, every one in a folder of its own, so one
    // failure cannot disturb the next.
    for (const SaveFault::Step step : {SaveFault::Write, SaveFault::Flush, SaveFault::Rename}) {
      SCOPED_TRACE(std::string(kind.name) + ", failing at the " + SaveFault::kStepNames[step]);
      KeloTest::ScratchFolder folder;
      PreparedSave prepared = kind.prepare(folder.Path());
      // Set after prepare has created the target and before the save. A new file renamed into
      // place would bring its own mode, so an unusual mode such as 0640 shows whether the target's
      // was respected.
      fs::permissions(prepared.target, static_cast<fs::perms>(0640));
      const std::string before = KeloTest::ReadFile(prepared.target);
      // Taken after prepare, so the list already holds the source and the target and any
      // difference comes from the save.
      const std::vector<std::string> entries = KeloTest::FolderEntries(folder.Path());
      std::string report;
      {
        // The fault lasts only for this block. It has to end before the checks below, which use
        // the file system themselves.
        SaveFault fault(step);
        report = prepared.save();
      }
      EXPECT_EQ(report, kind.reports[step]);
      EXPECT_EQ(KeloTest::ReadFile(prepared.target), before);
      EXPECT_EQ(KeloTest::FileMode(prepared.target), 0640u);
      EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), entries) << "a temporary file is left, or a file went";
    }
  }
}

// The same saves without a fault replace the target, so the table above fails for the fault alone.
TEST(SaveFailureTest, WithoutAFaultEveryKindReplacesTheTarget) {
  for (const SaveKind& kind : SaveKinds()) {
    SCOPED_TRACE(kind.name);
    KeloTest::ScratchFolder folder;
    PreparedSave prepared = kind.prepare(folder.Path());
    fs::permissions(prepared.target, static_cast<fs::perms>(0640));
    const std::string before = KeloTest::ReadFile(prepared.target);
    const std::vector<std::string> entries = KeloTest::FolderEntries(folder.Path());
    const std::string report = prepared.save();
    // Each kind has its own word for success. For the copied file it is
    // kCopiedOrTargetNotWritable, which can also mean a refused target, so the changed bytes
    // checked below settle which it was.
    EXPECT_TRUE(report == "true" || report == "saved" || report == Result(Document::kSaved) ||
                report == Result(Document::kCopiedOrTargetNotWritable))
        << report;
    EXPECT_NE(KeloTest::ReadFile(prepared.target), before);
    EXPECT_EQ(KeloTest::FileMode(prepared.target), 0640u) << "the target's mode is kept";
    EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), entries);
  }
}

// Failures of any kind inside the writer, the security seam's and the cipher's included, are
// failed saves, not cancels; only a cancel reports one.
TEST(SaveFailureTest, DocumentSaveReportsEveryRaisedFailureAsAFailedWrite) {
  struct Case {
    const char* name;
    // Called inside the document's file writer with the context of the running save; each case
    // leaves it by an exception.
    std::function<void(SaveContext&)> raise;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"core error",
       [](SaveContext&) { KELO_CORE_THROW(CFile_Exception, FileError::BlockedForReading, "test", "cannot read"); },
       Document::kWriteFailed},
      {"logic error from the security seam", [](SaveContext&) { throw std::logic_error("no key"); },
       Document::kWriteFailed},
      {"runtime error from the cipher", [](SaveContext&) { throw std::runtime_error("AES"); }, Document::kWriteFailed},
      {"out of memory", [](SaveContext&) { throw std::bad_alloc(); }, Document::kWriteFailed},
      {"cancelled",
       [](SaveContext& context) {
         // Cancelling and then asking the context to throw raises the cancel just as a writer does
         // that notices it halfway.
         context.Cancel();
         context.ThrowIfCancelled("test");
       },
       Document::kCancelled},
  };
  for (const Case& c : cases) {
    // The in-place runs go through Save and the others through SaveTo, so both entry points have
    // to translate the exceptions.
    for (const bool inPlace : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inPlace ? ", in place" : ", to a new path"));
      KeloTest::ScratchFolder folder;
      auto document = OpenFixture(folder / "source.pdf");
      KeloTest::WriteFile(folder / "target.pdf", kOldTarget);
      const fs::path target = inPlace ? folder / "source.pdf" : folder / "target.pdf";
      const std::string before = KeloTest::ReadFile(target);
      const std::vector<std::string> entries = KeloTest::FolderEntries(folder.Path());
      SaveContext context;
      document->SetFileWriter([&](PDFFile& file, FileHandle& output, SaveContext& save, Document::WrittenFile&) {
        // Part of the file is written before the failure.
        FileWriter(file).Save(output, save);
        // By now a full file has gone to the output. The target staying unchanged below therefore
        // shows that the output is a separate file, which is also removed.
        c.raise(save);
        // Every case has thrown before this point, so the result comes from the exception and not
        // from this answer.
        return true;
      });
      const std::uint32_t result =
          inPlace ? document->Save(target, false, context) : document->SaveTo(target, false, context);
      EXPECT_EQ(result, c.expected);
      EXPECT_EQ(KeloTest::ReadFile(target), before);
      EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), entries);
    }
  }
}

// A document whose new file could not replace its own goes on with its own file and saves later.
TEST(SaveFailureTest, DocumentGoesOnWithItsOwnFileAfterAFailedReplace) {
  KeloTest::ScratchFolder folder;
  auto document = OpenFixture(folder / "source.pdf");
  // Write is left out because it ends in kWriteFailed, before any replacing. The second round uses
  // the same document, so it also shows that the first failure left the document able to save.
  for (const SaveFault::Step step : {SaveFault::Flush, SaveFault::Rename}) {
    SaveContext context;
    std::uint32_t result = 0;
    {
      SaveFault fault(step);
      result = document->Save(folder / "source.pdf", false, context);
    }
    EXPECT_EQ(result, Document::kReplaceFailed);
    // The file on disk still equals a freshly built fixture, and the page count below shows the
    // document is still working.
    EXPECT_EQ(KeloTest::ReadFile(folder / "source.pdf"), FixturePdf());
    EXPECT_EQ(document->GetPageCount(), 1);
  }
  // A changed page that is open stays loaded through the save: the undo history, which a failed
  // save keeps, points into its content.
  IDocumentPage& page = *document->GetPage(0);
  page.Load();
  // Marks the page as changed, so the next saves have a loaded, modified page to deal with.
  page.SetModified(true);
  {
    SaveContext context;
    SaveFault fault(SaveFault::Rename);
    // The new file is complete when the rename fails, so this is the latest point at which the
    // save could already have let go of the page.
    EXPECT_EQ(document->Save(folder / "source.pdf", false, context), Document::kReplaceFailed);
  }
  EXPECT_TRUE(page.IsLoaded());
  SaveContext context;
  // The same save without the fault succeeds, so the failures above left nothing behind that
  // blocks it.
  ASSERT_EQ(document->Save(folder / "source.pdf", false, context), Document::kSaved);
  EXPECT_NE(KeloTest::ReadFile(folder / "source.pdf"), FixturePdf());
  // A second document reads the result from the disk, so the check does not depend on objects the
  // first one holds in memory.
  KeloTest::OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(folder / "source.pdf"));
  EXPECT_EQ(reopened.GetPageCount(), 1);
  PDFObjectStream& stream = StreamOf(reopened, 5);
  // The buffer is filled on demand, so the data has to be loaded before it is compared. Object 5
  // has kept its number and its content through the save.
  ASSERT_TRUE(reopened.GetPDFFile().EnsureStreamLoaded(stream));
  EXPECT_EQ(std::string(stream.GetBuffer().begin(), stream.GetBuffer().end()), kStreamText);
  // After three failed saves and one finished save, the document's own file is the only entry.
  EXPECT_EQ(KeloTest::FolderEntries(folder.Path()), std::vector<std::string>{"source.pdf"});
}

}  // namespace
}  // namespace save_failure_test
}  // namespace Core
