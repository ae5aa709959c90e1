// The stamps gallery's manager over stamp folders of the test's own: how stored stamps are
// numbered, listed, given ids, shown and deleted, what an unavailable store shows, and that a
// save that fails leaves no file; the files written are checked with qpdf and pdfinfo.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/engine_services.h"
#include "graphics/bitmap.h"
#include "main/controls/stamps/stamp_storage.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "platform/atomic_file.h"
#include "platform/ui/gallery_items.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace stamps_gallery_oracle_test {
namespace {

namespace fs = std::filesystem;

// A one-page PDF with a filled rectangle.
std::string StampPdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 60] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "1 0 0 rg 10 10 180 40 re f");
  // /Size is one more than the highest object number: objects 1 to 4 and the reserved object 0
  // make 5.
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

// Holds what a manager needs from outside: the two stamp folders, the queue of posted tasks and
// the count of change calls. The callbacks given to a manager capture this object, so a Gallery
// must outlive the managers it makes; the tests declare it first for that reason.
struct Gallery {
  explicit Gallery(bool available = true) {
    fs::create_directories(folder / "custom");
    fs::create_directories(folder / "dynamic");
    custom = folder / "custom";
    dynamic = folder / "dynamic";
    // An unavailable store is played by an empty path for the custom folder alone. The folder
    // itself still exists on disk and the dynamic path stays set, so the empty path is what the
    // manager has to react to.
    if (!available) custom.clear();
  }

  std::unique_ptr<Controls::StampsGalleryManager> Make() {
    // The storage gets callbacks, not paths, and each callback returns the member as it is at the
    // time of the call.
    auto storage = std::make_unique<Controls::StampStorage>([this] { return custom; }, [this] { return dynamic; });
    auto made = std::make_unique<Controls::StampsGalleryManager>(
        std::move(storage), nullptr, [this](std::function<void()> task) { posted.push_back(std::move(task)); });
    // Counts the change calls. They arrive through the posted tasks, so the count moves only when
    // a test runs a task from the queue itself.
    made->onStampsChanged = [this] { ++changes; };
    return made;
  }

  // A record holding a document opened from a file of its own.
  std::shared_ptr<Controls::StampInfoCustom> NewStamp(const std::wstring& name,
                                                      int kind = Controls::StampInfo::kCustom) {
    // The counter gives each source its own file name. Sources lie beside the custom and dynamic
    // folders, not in them, so they never show up in a listing of stored stamps.
    const fs::path source = folder / ("source" + std::to_string(++made) + ".pdf");
    KeloTest::WriteFile(source, StampPdf());
    auto document = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
    EXPECT_TRUE(document->Load(source));
    // Both branches end as a pointer to StampInfoCustom, which the dynamic record converts to. The
    // kind is passed on only for the custom record; the dynamic one is built from the name and two
    // empty texts.
    auto stamp = kind == Controls::StampInfo::kDynamic
                     ? std::make_shared<Controls::StampInfoDynamic>(name, L"", L"")
                     : std::make_shared<Controls::StampInfoCustom>(kind, name, L"", L"");
    stamp->document = document;
    return stamp;
  }

  std::vector<std::string> Files(const fs::path& where) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the names are sorted to be compared
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }

  KeloTest::ScratchFolder folder;
  fs::path custom, dynamic;
  // Tasks are kept here and not run, which lets a test look at the state before and after the
  // notification.
  std::vector<std::function<void()>> posted;
  int changes = 0;
  int made = 0;
};

// Labels are marked with "# " so that one flat list shows both the texts and where each section
// begins.
std::vector<std::wstring> Captions(const Platform::Ui::GalleryItems& items) {
  std::vector<std::wstring> captions;
  for (std::size_t i = 0; i < items.Count(); ++i)
    captions.push_back((items.At(i)->IsLabel() ? L"# " : L"") + items.At(i)->GetCaption());
  return captions;
}

// Walks one folder through adding, deleting and adding again. File numbers start at 1 and ids at
// 18, because ids 0 to 17 belong to the built-in stamps.
TEST(StampsGalleryOracleTest, StoredStampsAreNumberedFromOneAndALoneThumbnailKeepsItsNumber) {
  Gallery g;
  auto manager = g.Make();
  for (const wchar_t* name : {L"First", L"Second", L"Third"}) ASSERT_TRUE(manager->AddCustomStamp(g.NewStamp(name)));
  EXPECT_EQ(g.Files(g.custom),
            (std::vector<std::string>{"Custom Stamp 1.pdf", "Custom Stamp 1.png", "Custom Stamp 2.pdf",
                                      "Custom Stamp 2.png", "Custom Stamp 3.pdf", "Custom Stamp 3.png"}));
  std::vector<int> ids;
  for (const auto& [id, stamp] : manager->GetCustomStamps()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{18, 19, 20}));
  // Each file passes qpdf, carries its name as its title, and has a thumbnail that fits.
  const auto file = g.custom / "Custom Stamp 2.pdf";
  EXPECT_TRUE(KeloTest::RunTool("qpdf", {"--check", file.string()}).QpdfSucceeded());
  const auto info = KeloTest::RunTool("pdfinfo", {file.string()});
  // The name given to the record must be found in the output of pdfinfo, so it has to be written
  // into the PDF and not just kept in memory.
  EXPECT_NE(info.output.find("Second"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Kelo PDF 5"), std::string::npos) << info.output;
  // Ids follow the order of adding, so 19 is "Second", the stamp stored as number 2.
  const auto thumbnail = manager->GetCustomStamps().at(19)->GetThumbnail();
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_LE(thumbnail->GetSize().width, Controls::StampInfoCustom::kThumbnailWidth);
  EXPECT_EQ(thumbnail->GetSize().height, Controls::StampInfoCustom::kThumbnailHeight);

  // Deleting takes both files and tells the program once, through the GUI thread's queue.
  manager->DeleteStamp(19);
  EXPECT_FALSE(manager->IsUserStamp(19));
  EXPECT_FALSE(fs::exists(g.custom / "Custom Stamp 2.pdf"));
  EXPECT_FALSE(fs::exists(g.custom / "Custom Stamp 2.png"));
  // The files and the id are gone at once, but the change call is still waiting in the queue.
  EXPECT_EQ(g.changes, 0);
  ASSERT_EQ(g.posted.size(), 1u);
  g.posted.front()();
  EXPECT_EQ(g.changes, 1);
  // A thumbnail left alone keeps its number from being taken.
  KeloTest::WriteFile(g.custom / "Custom Stamp 2.png", "not a picture");
  ASSERT_TRUE(manager->AddCustomStamp(g.NewStamp(L"Fourth")));
  EXPECT_TRUE(fs::exists(g.custom / "Custom Stamp 4.pdf"));
  // Numbers 1 and 3 have both files and 2 has its thumbnail, so 4 is the first number with
  // neither. The id freed by the deletion is not given out again: after 18, 19 and 20 comes 21.
  EXPECT_EQ(manager->GetCustomStamps().rbegin()->first, 21);
}

TEST(StampsGalleryOracleTest, TheFoldersAreListedByExtensionAndIdsNeverCollide) {
  Gallery g;
  // Upper case is accepted in "a.PDF", a longer extension that merely begins with pdf is not, and
  // a picture without a PDF beside it is no stamp. Two of the four files are therefore listed.
  for (const char* name : {"a.PDF", "b.pdfx", "c.png", "d.pdf"}) KeloTest::WriteFile(g.custom / name, StampPdf());
  KeloTest::WriteFile(g.custom / "d.png", "thumbnail");
  KeloTest::WriteFile(g.dynamic / "e.pdf", StampPdf());
  auto manager = g.Make();
  ASSERT_FALSE(manager->IsStorageUnavailable());
  std::vector<std::string> listed;
  for (const auto& [id, stamp] : manager->GetCustomStamps()) {
    EXPECT_GE(id, 18);
    listed.push_back(Platform::ToPath(stamp->filePath).filename().string());
    // Read from disk: no name until the file is opened, which gives its title.
    EXPECT_TRUE(stamp->name.empty());
    // A thumbnail is paired with its PDF by the file name without extension: d.pdf gets d.png,
    // while a.PDF has no such picture and keeps an empty path.
    if (listed.back() == "d.pdf") {
      EXPECT_EQ(Platform::ToPath(stamp->thumbnailPath).filename(), "d.png");
    }
    if (listed.back() == "a.PDF") {
      EXPECT_TRUE(stamp->thumbnailPath.empty());
    }
  }
  // Which of the two files gets 18 and which 19 depends on the directory order, so only the sorted
  // names are checked.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"a.PDF", "d.pdf"}));
  ASSERT_EQ(manager->GetDynamicStamps().size(), 1u);
  // Custom and dynamic stamps draw ids from one sequence. The two custom files take 18 and 19, the
  // dynamic file 20, and the stamps added next 21 and 22, whichever kind they are.
  EXPECT_EQ(manager->GetDynamicStamps().begin()->first, 20);
  ASSERT_TRUE(manager->AddDynamicStamp(g.NewStamp(L"Dynamic", Controls::StampInfo::kDynamic)));
  ASSERT_TRUE(manager->AddCustomStamp(g.NewStamp(L"Custom")));
  EXPECT_EQ(manager->GetDynamicStamps().rbegin()->first, 21);
  EXPECT_EQ(manager->GetCustomStamps().rbegin()->first, 22);
  EXPECT_TRUE(fs::exists(g.dynamic / "Dynamic Stamp 1.pdf"));
}

// With a store there are 18 built-in stamps and two creation entries, 20 items under three labels.
// Without one, just the built-in stamps and their single label remain.
TEST(StampsGalleryOracleTest, TheItemsShowTheSectionsInOrder) {
  struct Case {
    const char* what;
    bool available;
    std::size_t labels, items;
  };
  for (const Case c : {Case{"available, empty folders", true, 3, 20}, Case{"unavailable", false, 1, 18}}) {
    SCOPED_TRACE(c.what);
    Gallery g(c.available);
    auto manager = g.Make();
    EXPECT_EQ(manager->IsStorageUnavailable(), !c.available);
    const auto& items = *manager->GetItems();
    EXPECT_EQ(items.GetItemWidth(), 192);
    EXPECT_EQ(items.GetItemHeight(), 56);
    std::size_t labels = 0;
    for (std::size_t i = 0; i < items.Count(); ++i) labels += items.At(i)->IsLabel() ? 1 : 0;
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(items.Count() - labels, c.items);
    const auto captions = Captions(items);
    // The built-in section comes last in both cases, so its final stamp ends the whole list.
    EXPECT_EQ(captions.back(), L"Void");
    const auto approved = std::find(captions.begin(), captions.end(), L"Approved");
    ASSERT_NE(approved, captions.end());
    EXPECT_TRUE((approved - 1)->starts_with(L"# "));
    // The built-in stamps keep a set order that is not alphabetical.
    EXPECT_LT(std::find(captions.begin(), captions.end(), L"For Public Release"),
              std::find(captions.begin(), captions.end(), L"Completed"));
    EXPECT_EQ(items.Find(Controls::StampsGalleryManager::kCreateCustom) != nullptr, c.available);
    if (!c.available) {
      // Without a store an added stamp is refused by the return value.
      EXPECT_FALSE(manager->AddCustomStamp(g.NewStamp(L"Refused")));
    }
  }
}

TEST(StampsGalleryOracleTest, ThePickedStampGivesItsRecord) {
  Gallery g;
  auto manager = g.Make();
  ASSERT_TRUE(manager->AddCustomStamp(g.NewStamp(L"Mine")));
  struct Case {
    int id;
    bool stamp;
    int kind;  // -1: no record
  };
  // Ids 0 and 17 are the ends of the built-in range and 18 is the stamp just added. kCreateDynamic
  // is no stamp, yet it gives a record of kind 2. It has to stay the last case, since the checks
  // after the loop rely on it still being selected.
  for (const Case c : {Case{0, true, 0}, Case{17, true, 0}, Case{18, true, 1}, Case{-1, false, -1},
                       Case{Controls::StampsGalleryManager::kCreateCustom, false, -1},
                       Case{Controls::StampsGalleryManager::kCreateDynamic, false, 2}}) {
    manager->SetSelectedStamp(c.id);
    EXPECT_EQ(manager->IsStampSelected(), c.stamp) << c.id;
    const auto record = manager->GetSelectedStamp();
    EXPECT_EQ(record ? record->kind : -1, c.kind) << c.id;
  }
  // The dynamic creation entry gives a new empty record each time.
  EXPECT_NE(manager->GetSelectedStamp(), manager->GetSelectedStamp());
  EXPECT_TRUE(manager->IsCreateDynamicSelected());
  // The selection survives a rebuild.
  manager->RebuildItems();
  EXPECT_EQ(manager->GetSelectedId(), Controls::StampsGalleryManager::kCreateDynamic);
}

TEST(StampsGalleryOracleTest, AStampWhoseSaveFailsLeavesNoFileAndNoId) {
  struct Case {
    const char* what;
    std::string failing;  // the extension whose rename fails
  };
  // Each of the two files is made to fail in turn. Whichever is put in place first, the folder
  // must end up empty, so a PDF without its thumbnail may not stay behind.
  for (const Case& c : {Case{"the PDF cannot be put in place", ".pdf"}, Case{"the thumbnail cannot", ".png"}}) {
    SCOPED_TRACE(c.what);
    Gallery g;
    auto manager = g.Make();
    // Made before the override is in force, so the failing rename is met by the save alone.
    const auto stamp = g.NewStamp(L"Lost");
    {
      // The block limits the override: once it ends, renames work again and the later save can
      // succeed.
      Platform::AtomicFile::SystemCalls calls;
      calls.rename = [&c](const char* from, const char* to) {
        if (std::string(to).ends_with(c.failing)) {
          // Fails the way the system call does, with -1 and errno set. Renames to other extensions
          // go through to the real call.
          errno = EIO;
          return -1;
        }
        return ::rename(from, to);
      };
      const Platform::AtomicFile::SystemCallsOverride failing(calls);
      EXPECT_FALSE(manager->AddCustomStamp(stamp));
    }
    EXPECT_TRUE(g.Files(g.custom).empty());
    EXPECT_TRUE(manager->GetCustomStamps().empty());
    // The record must not point to a file that was never kept.
    EXPECT_TRUE(stamp->filePath.empty());
    // The next stamp still gets the first id and number.
    ASSERT_TRUE(manager->AddCustomStamp(g.NewStamp(L"Kept")));
    EXPECT_EQ(manager->GetCustomStamps().begin()->first, 18);
    EXPECT_TRUE(fs::exists(g.custom / "Custom Stamp 1.pdf"));
  }
}

}  // namespace
}  // namespace stamps_gallery_oracle_test
