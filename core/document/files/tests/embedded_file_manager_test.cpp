/*
 * Follows the attachments of a PDF from the loaded document to the files they become on disk, and
 * back again. The fixture writes a small PDF into a scratch folder and loads it; the tests change
 * attachments through the document's manager and check the result in memory, on disk, or in a
 * second document opened from a saved copy. Edits to an opened copy return either through a
 * watcher thread or through FlushChanges, so a test that edits a copy has to allow for whichever
 * comes first.
 */
#include "core/document/files/embedded_file_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/document/files/tests/attachment_fixture.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace embedded_file_manager_test {
namespace {

namespace fs = std::filesystem;
using OutsideFiles = EmbeddedFileManager::OutsideFiles;

// Uses lstat, so a symbolic link would be described itself instead of its target. The mask keeps
// the setuid, setgid and sticky bits beside the nine permission bits, so a comparison with 0600
// also fails when one of those is set. If lstat fails, the zeroed struct makes the result 0.
unsigned ModeOf(const fs::path& path) {
  struct stat facts {};
  EXPECT_EQ(::lstat(path.c_str(), &facts), 0) << path;
  return facts.st_mode & 07777;
}

class EmbeddedFileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(scratch_ / "in.pdf", AttachmentFixture::DocumentBytes());
    ASSERT_TRUE(document_.Load(scratch_ / "in.pdf"));
    manager_ = document_.GetEmbeddedFileManager();
    // A fatal failure here keeps the test body from running, so the tests use manager_ without
    // checking it again.
    ASSERT_NE(manager_, nullptr);
  }

  // Saves to a new file and opens that in a second document.
  EmbeddedFileManager& SaveAndReopen(const char* name) {
    SaveContext context;
    EXPECT_EQ(document_.SaveTo(scratch_ / name, false, context), Document::kSaved) << document_.GetLastSaveError();
    // The returned manager belongs to reopened_. Another call replaces that document, and
    // references from the call before it then dangle.
    reopened_ = std::make_unique<KeloTest::OpenDocument>();
    EXPECT_TRUE(reopened_->Load(scratch_ / name));
    return *reopened_->GetEmbeddedFileManager();
  }

  // The last argument names a subfolder, not a file. With a folder for each call, equal attachment
  // names can't collide. A failed extraction gives "<failed>", which keeps it distinct from an
  // attachment that is empty.
  std::string Content(EmbeddedFileManager& manager, const std::wstring& name, const char* file) {
    const fs::path folder = scratch_ / file;
    fs::create_directory(folder);
    const fs::path written = manager.SaveAs(name, folder);
    return written.empty() ? "<failed>" : KeloTest::ReadFile(written);
  }

  // Declared first and so destroyed last: both documents are gone before their folder is.
  KeloTest::ScratchFolder scratch_;
  KeloTest::OpenDocument document_;
  EmbeddedFileManager* manager_ = nullptr;
  std::unique_ptr<KeloTest::OpenDocument> reopened_;
};

TEST_F(EmbeddedFileManagerTest, ReadsTheTreeAndExtractsUnderCleanNames) {
  // These are the keys of the name tree, in sorted order. A key need not be the file name: "zz"
  // below is extracted as "passwd".
  EXPECT_EQ(manager_->GetNames(), (std::vector<std::wstring>{L"a.txt", L"zz"}));
  EXPECT_EQ(manager_->GetFileName(L"a.txt"), L"a.txt");
  EXPECT_EQ(manager_->Find(L"a.txt")->GetDescription(), L"first");
  EXPECT_EQ(manager_->Find(L"a.txt")->GetEmbeddedFile()->GetSize(), 17);
  EXPECT_EQ(manager_->Find(L"missing"), nullptr);

  // The returned path lies directly in the folder asked for, so no directory part of the stored
  // name takes effect.
  EXPECT_EQ(manager_->SaveAs(L"zz", scratch_.Path()), scratch_ / "passwd");
  EXPECT_EQ(KeloTest::ReadFile(scratch_ / "passwd"), AttachmentFixture::kHostileText);
  EXPECT_EQ(Content(*manager_, L"a.txt", "out"), AttachmentFixture::kAttachmentText);
  EXPECT_TRUE(manager_->SaveAs(L"missing", scratch_.Path()).empty());
  // A target that cannot be written is a failure, never a success.
  EXPECT_TRUE(manager_->SaveAs(L"a.txt", scratch_ / "no" / "such" / "folder").empty());
}

TEST(EmbeddedFileManagerNamesTest, SafeFileNames) {
  struct Case {
    std::wstring name;
    std::wstring safe;
  };
  // Slashes and backslashes both separate, and just the last component counts; if nothing usable
  // is left, the name becomes "attachment". Control characters, 0x7f and 0x85 included, are
  // dropped. That literal is in two pieces because the "b" would otherwise be read as one more
  // hexadecimal digit of \x85. The long rows bracket the byte limit: 60 characters of 4 bytes make
  // 240 and fit, 78 * 3 + 4 = 238 fits, but 79 * 3 + 4 = 241 would not.
  const Case cases[] = {
      {L"report.pdf", L"report.pdf"},
      {L"../../etc/passwd", L"passwd"},
      {L"C:\\Users\\x\\evil.exe", L"evil.exe"},
      {L"..", L"attachment"},
      {L"dir/..", L"attachment"},
      {L"", L"attachment"},
      {L"a\x01\x1f\x7f\x85"
       L"b\n.txt",
       L"ab.txt"},
      {L"  .hidden ", L"hidden"},
      {std::wstring(300, L'x') + L".txt", std::wstring(EmbeddedFileManager::kMaxFileNameLength - 4, L'x') + L".txt"},
      {std::wstring(300, L'y'), std::wstring(EmbeddedFileManager::kMaxFileNameLength, L'y')},
      // Three bytes a character: cut by bytes, between characters, the extension kept.
      {std::wstring(120, L'\u4e2d') + L".txt", std::wstring(78, L'\u4e2d') + L".txt"},
      {L"a" + std::wstring(100, L'\u4e2d'), L"a" + std::wstring(79, L'\u4e2d')},
      // Four bytes a character.
      {std::wstring(200, L'\U0001F600'), std::wstring(60, L'\U0001F600')},
  };
  for (const Case& c : cases) {
    const std::wstring safe = EmbeddedFileManager::SafeFileName(c.name);
    EXPECT_EQ(safe, c.safe);
    // Checked in UTF-8 for every row, because a name within the character limit can still have too
    // many bytes.
    EXPECT_LE(Common::WideToUtf8(safe).size(), EmbeddedFileManager::kMaxFileNameBytes);
  }
}

TEST_F(EmbeddedFileManagerTest, LongNonLatinNamesExtractToFilesThatCanBeMade) {
  KeloTest::WriteFile(scratch_ / "content.txt", "CJK");
  // 120 characters, but 116 * 3 + 4 = 352 bytes in UTF-8, which is more than the 255 bytes that
  // common file systems allow for one name.
  const std::wstring name = std::wstring(116, L'\u6587') + L".txt";
  for (const wchar_t* key : {L"cjk", L"cjk again"}) {
    const std::shared_ptr<PDFFileSpecification> attachment = manager_->CreateAttachment(scratch_ / "content.txt");
    // Both attachments get the same file name under different keys, which is what makes the opened
    // copies compete for one name.
    attachment->SetPath(name);
    manager_->Add(key, attachment);
  }
  const fs::path saved = manager_->SaveAs(L"cjk", scratch_.Path());
  ASSERT_FALSE(saved.empty());
  EXPECT_LE(saved.filename().string().size(), 255u);
  EXPECT_EQ(saved.extension(), ".txt");
  EXPECT_EQ(KeloTest::ReadFile(saved), "CJK");
  // Two attachments of that name open side by side, the second with a copy number.
  const fs::path first = manager_->OpenForEditing(L"cjk");
  const fs::path second = manager_->OpenForEditing(L"cjk again");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const fs::path& path : {first, second}) {
    // The limit applies to the second path as well: the copy number has to fit in, not be added to
    // a name already at full length.
    EXPECT_LE(path.filename().string().size(), 255u) << path;
    EXPECT_EQ(KeloTest::ReadFile(path), "CJK") << path;
  }
}

TEST_F(EmbeddedFileManagerTest, UniqueNamesWithinOneSecond) {
  const std::wstring first = manager_->MakeUniqueName();
  ASSERT_EQ(first.size(), 15u);
  for (const wchar_t c : first) EXPECT_TRUE(c >= L'b' && c <= L'j') << first;
  // The first name has to be in use before the second call, since it is the existing attachment
  // that the new name must avoid.
  manager_->Add(first, manager_->CreateAttachment(scratch_ / "in.pdf"));
  EXPECT_NE(manager_->MakeUniqueName(), first);
}

TEST_F(EmbeddedFileManagerTest, AddedAttachmentsAndDescriptionsAreSaved) {
  // The explicit length of 10 is needed because the content starts with a zero byte, where a plain
  // C string would end.
  KeloTest::WriteFile(scratch_ / "new.bin", std::string("\0\1\2binary\xff", 10));
  int changes = 0;
  manager_->attachmentsChanged.connect([&] { ++changes; });
  manager_->Add(L"added", manager_->CreateAttachment(scratch_ / "new.bin"));
  manager_->SetDescription(L"a.txt", L"second \u00e9t\u00e9");
  manager_->SetDescription(L"missing", L"nothing");
  EXPECT_NE(manager_->Remove(L"zz"), nullptr);
  EXPECT_EQ(manager_->Remove(L"zz"), nullptr);
  // Add, the description of "a.txt" and the first Remove count. The unknown name and the second
  // Remove change nothing and must not signal.
  EXPECT_EQ(changes, 3);

  EmbeddedFileManager& saved = SaveAndReopen("out.pdf");
  // "a.txt" comes before "added" because '.' sorts before 'd'.
  EXPECT_EQ(saved.GetNames(), (std::vector<std::wstring>{L"a.txt", L"added"}));
  EXPECT_EQ(saved.Find(L"a.txt")->GetDescription(), L"second \u00e9t\u00e9");
  EXPECT_EQ(saved.Find(L"added")->GetEmbeddedFile()->GetSize(), 10);
  EXPECT_EQ(Content(saved, L"added", "x"), std::string("\0\1\2binary\xff", 10));
  EXPECT_EQ(Content(saved, L"a.txt", "y"), AttachmentFixture::kAttachmentText);
}

TEST_F(EmbeddedFileManagerTest, EditedCopiesArePrivateAndEmbeddedAgain) {
  const fs::path path = manager_->OpenForEditing(L"zz");
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.filename(), "passwd");
  EXPECT_EQ(ModeOf(path), 0600u);
  // The folder is checked too: with 0700, other users can't even reach the copy inside it.
  EXPECT_EQ(ModeOf(path.parent_path()), 0700u);
  EXPECT_EQ(KeloTest::ReadFile(path), AttachmentFixture::kHostileText);

  int contentChanges = 0;
  manager_->contentChanged.connect([&] { ++contentChanges; });
  KeloTest::WriteFile(path, "edited by the user");
  // Whether the watcher thread or this check takes it over, it is taken over once.
  manager_->FlushChanges(true);
  EXPECT_FALSE(manager_->FlushChanges(true));
  // The length of "edited by the user", so the attachment already describes the new content before
  // any save.
  EXPECT_EQ(manager_->Find(L"zz")->GetEmbeddedFile()->GetSize(), 18);
  // Opening it again keeps the edited copy.
  EXPECT_EQ(manager_->OpenForEditing(L"zz"), path);
  EXPECT_EQ(KeloTest::ReadFile(path), "edited by the user");

  EmbeddedFileManager& saved = SaveAndReopen("out.pdf");
  EXPECT_EQ(Content(saved, L"zz", "x"), "edited by the user");
}

TEST_F(EmbeddedFileManagerTest, TheWatcherThreadEmbedsAnEditWithoutBeingAsked) {
  std::mutex lock;
  std::condition_variable changed;
  bool told = false;
  // The callback may run on the watcher's thread, hence the lock around told.
  manager_->contentChanged.connect([&] {
    std::lock_guard guard(lock);
    told = true;
    changed.notify_all();
  });
  const fs::path path = manager_->OpenForEditing(L"a.txt");
  ASSERT_FALSE(path.empty());
  KeloTest::WriteFile(path, "new text");
  std::unique_lock guard(lock);
  // The edit may be embedded before this wait begins. The predicate looks at told first, so an
  // early notification isn't lost, and the time limit turns a silent watcher into a failure.
  ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(20), [&] { return told; }));
  EXPECT_EQ(manager_->Find(L"a.txt")->GetEmbeddedFile()->GetSourcePath(), path);
}

TEST_F(EmbeddedFileManagerTest, RemovedAttachmentsAreNoLongerWatched) {
  const fs::path path = manager_->OpenForEditing(L"a.txt");
  ASSERT_FALSE(path.empty());
  // Removing comes before the write: the later edit of a file that was being watched must then
  // find no attachment to go to.
  manager_->Remove(L"a.txt");
  KeloTest::WriteFile(path, "too late");
  EXPECT_FALSE(manager_->FlushChanges(true));
  EXPECT_EQ(manager_->Find(L"a.txt"), nullptr);
}

TEST_F(EmbeddedFileManagerTest, OutsideFilesOnlyWhenTheUserChoseThem) {
  KeloTest::WriteFile(scratch_ / "outside.txt", "outside");
  // This attachment has a path but no embedded content, and the path is relative to the folder of
  // the document.
  manager_->Add(L"ref", std::make_shared<PDFFileSpecification>(0, L"outside.txt"));
  EXPECT_TRUE(manager_->OpenForEditing(L"ref").empty());
  EXPECT_TRUE(manager_->ExportCopy(L"ref").empty());
  EXPECT_TRUE(manager_->SaveAs(L"ref", scratch_ / "missing").empty());

  // With the user's choice, the file itself is opened, not a private copy, so edits go straight to
  // the original.
  const fs::path path = manager_->OpenForEditing(L"ref", OutsideFiles::UserChose);
  EXPECT_EQ(path, scratch_ / "outside.txt");
  // Opening alone embeds nothing. It is the edit taken over below that turns the reference into an
  // embedded file of 15 bytes, the length of "outside, edited".
  EXPECT_EQ(manager_->Find(L"ref")->GetEmbeddedFile(), nullptr);
  KeloTest::WriteFile(path, "outside, edited");
  EXPECT_TRUE(manager_->FlushChanges(false));
  ASSERT_NE(manager_->Find(L"ref")->GetEmbeddedFile(), nullptr);
  EXPECT_EQ(manager_->Find(L"ref")->GetEmbeddedFile()->GetSize(), 15);
}

TEST_F(EmbeddedFileManagerTest, ExportCopyIsANewPrivatePdfNamedFile) {
  const fs::path first = manager_->ExportCopy(L"a.txt");
  const fs::path second = manager_->ExportCopy(L"a.txt");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  // The extension is .pdf even though the attachment is a text file; the content is copied
  // unchanged.
  EXPECT_EQ(first.extension(), ".pdf");
  EXPECT_EQ(ModeOf(first), 0600u);
  EXPECT_EQ(KeloTest::ReadFile(first), AttachmentFixture::kAttachmentText);
  EXPECT_TRUE(manager_->ExportCopy(L"missing").empty());
  // Each export is a separate file that stays after the call, so the test deletes both.
  fs::remove(first);
  fs::remove(second);
}

TEST_F(EmbeddedFileManagerTest, ACancelledSaveRaisesAbortSaveThread) {
  NameTree tree;
  SaveContext context;
  context.Cancel();
  try {
    manager_->Save(tree, context);
    // FAIL returns from the test and doesn't throw, so the handler below can't catch it by
    // mistake.
    FAIL() << "no error";
  } catch (const CCore_Exception& error) {
    EXPECT_EQ(error.GetErrorCode(), 0);
    EXPECT_EQ(error.GetShortMessage(), "Abort save thread");
  }
  // The cancellation takes effect before any entry reaches the tree, so no half-filled tree is
  // left behind.
  EXPECT_TRUE(tree.IsEmpty());
}

TEST_F(EmbeddedFileManagerTest, ThePaneOpensByItselfOnlyWhenAskedFor) {
  EXPECT_FALSE(manager_->ShouldShowPane());
  manager_->SetShowPaneOnOpen(true);
  // The request alone isn't enough; the document must give a reason as well.
  EXPECT_FALSE(manager_->ShouldShowPane()) << "page mode UseNone, no collection items";
}

}  // namespace
}  // namespace embedded_file_manager_test
}  // namespace Core
