// What the file keeps in memory and for how long: objects read for the writer go once written,
// objects handed out stay, what was replaced goes only when no access is open, and a rebuild of
// the table frees nothing and keeps the catalog a save committed.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace pdf_file_lifetime_test {
namespace {

using namespace Core;
using KeloTest::PdfBuilder;
namespace fs = std::filesystem;

// Catalog 1, pages 2, page 3 with content 4 whose Length is object 5; objects 7 and 8 stand in
// object stream 6, which the classic section cannot list (tests give them entries by hand). With
// `offByThree`, object 4's entry is 3 bytes off.
std::string FileWithEveryKind(bool offByThree = false) {
  PdfBuilder pdf("%PDF-1.5\n");
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Extra 7 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >>");
  pdf.AddObject(4, "<< /Length 5 0 R >>\nstream\n0 0 m\nendstream");
  pdf.AddObject(5, "5");
  const std::string seven = "<< /N 8 0 R >> ";
  const std::string pairs = "7 0 8 " + std::to_string(seven.size()) + " ";
  const std::string data = pairs + seven + "(eight)";
  pdf.AddStream(6, "/Type /ObjStm /N 2 /First " + std::to_string(pairs.size()), data);
  const std::size_t xref = pdf.Size();
  std::string bytes = pdf.Bytes() + "xref\n0 7\n0000000000 65535 f\r\n";
  for (int number = 1; number <= 6; ++number) {
    const std::size_t offset = pdf.Offset(number) + (offByThree && number == 4 ? 3 : 0);
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", offset);
    bytes += line;
  }
  bytes += "trailer\n<< /Size 9 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return bytes;
}

class PdfFileLifetimeTest : public ::testing::Test {
 protected:
  PDFFile& Open(const std::string& bytes) {
    const fs::path path = scratch_ / ("file" + std::to_string(++count_) + ".pdf");
    KeloTest::WriteFile(path, bytes);
    file_ = std::make_unique<PDFFile>(documentLock_);
    file_->Load(path);
    return *file_;
  }

  KeloTest::ScratchFolder scratch_;
  int count_ = 0;
  CriticalSection documentLock_;
  std::unique_ptr<PDFFile> file_;
};

TEST_F(PdfFileLifetimeTest, WhatTheWriterReadGoesOnceWrittenWhatWasHandedOutStays) {
  PDFFile& file = Open(FileWithEveryKind());
  file.GetXrefTable()->Set_Entry(7, XrefEntry{6, 0, 2});
  file.GetXrefTable()->Set_Entry(8, XrefEntry{6, 1, 2});
  const PDFObject* catalog = file.LoadObjByRef(PDFObjectReference(1, 0));
  ASSERT_EQ(catalog->GetType(), EPOT_Dictionary);

  // The writer reads the content stream (and with it its Length) and an object from the
  // object stream (and with it the object stream).
  std::weak_ptr<PDFObject> content = file.LoadForWriting(PDFObjectReference(4, 0));
  std::shared_ptr<PDFObject> seven = file.LoadForWriting(PDFObjectReference(7, 0));
  ASSERT_FALSE(content.expired());
  ASSERT_EQ(seven->GetType(), EPOT_Dictionary);
  EXPECT_EQ(file.GetObjectTable()->GetLoaded().size(), 5u);  // 1, 4, 5, 6, 7
  EXPECT_EQ(file.ReleaseWriterReads(), 3u);  // 4, 5 and 6; the writer still holds 7
  EXPECT_TRUE(content.expired());
  seven.reset();
  EXPECT_EQ(file.ReleaseWriterReads(), 1u);
  EXPECT_EQ(file.GetObjectTable()->GetLoaded().size(), 1u);
  EXPECT_EQ(file.GetObjectTable()->CountWriterReads(), 0u);

  // What a caller was handed stays, also when the writer reads it after the caller.
  const PDFObject* eight = file.LoadObjByRef(PDFObjectReference(8, 0));
  EXPECT_EQ(file.LoadForWriting(PDFObjectReference(8, 0)).get(), eight);
  EXPECT_EQ(file.LoadForWriting(PDFObjectReference(1, 0)).get(), catalog);
  // ... and when the caller is handed what the writer read before.
  std::shared_ptr<PDFObject> page = file.LoadForWriting(PDFObjectReference(3, 0));
  const PDFObject* handed = file.LoadObjByRef(PDFObjectReference(3, 0));
  page.reset();
  file.ReleaseWriterReads();
  EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0)), handed);
  EXPECT_EQ(static_cast<const PDFObjectDictionary*>(handed)->Size(), 4u);
  // A reference of another generation finds nothing, as LoadObjByRef answers.
  EXPECT_EQ(file.LoadForWriting(PDFObjectReference(3, 1)), nullptr);
  EXPECT_EQ(file.LoadForWriting(PDFObjectReference(99, 0)), nullptr);
}

// What a scope of short reads reads goes when it closes, with what reading it needed; what was kept
// before, or asked for outside the scope meanwhile, stays; an inner scope joins the outer one.
TEST_F(PdfFileLifetimeTest, ShortReadsGoWhenTheirScopeClosesUnlessSomebodyElseAskedForThem) {
  PDFFile& file = Open(FileWithEveryKind());
  file.GetXrefTable()->Set_Entry(7, XrefEntry{6, 0, 2});
  file.GetXrefTable()->Set_Entry(8, XrefEntry{6, 1, 2});
  const auto loaded = [&file](std::int32_t number) { return file.GetObjectTable()->GetLoaded().count(number) != 0; };
  const PDFObject* catalog = file.LoadObjByRef(PDFObjectReference(1, 0));
  {
    PDFFile::ShortReads reads(file);
    const PDFObject* page = file.LoadObjByRef(PDFObjectReference(3, 0));
    ASSERT_EQ(page->GetType(), EPOT_Dictionary);
    EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0)), page) << "one object for a number inside the scope";
    // The content stream, whose Length is object 5.
    const PDFObjectStream* content = file.LoadObjByRef(PDFObjectReference(4, 0))->ToStream(&file);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(1, 0)), catalog);
    EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(7, 0))->GetType(), EPOT_Dictionary);
    {
      PDFFile::ShortReads inner(file);
      EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(8, 0))->GetType(), EPOT_Literal);
    }
    EXPECT_TRUE(loaded(8)) << "the inner scope joined the outer one";
    // Another thread asks for object 7 meanwhile: it keeps it.
    const PDFObject* seven = nullptr;
    std::thread([&] { seven = file.LoadObjByRef(PDFObjectReference(7, 0)); }).join();
    EXPECT_EQ(seven, file.LoadObjByRef(PDFObjectReference(7, 0)));
    EXPECT_TRUE(loaded(3) && loaded(4) && loaded(5) && loaded(6));
  }
  for (const std::int32_t number : {3, 4, 5, 6, 8}) EXPECT_FALSE(loaded(number)) << number;
  EXPECT_TRUE(loaded(1));
  EXPECT_TRUE(loaded(7));
  EXPECT_EQ(file.GetObjectTable()->CountWriterReads(), 0u);

  // Asked for again, an object that went is read anew and kept.
  const PDFObject* page = file.LoadObjByRef(PDFObjectReference(3, 0));
  ASSERT_EQ(page->GetType(), EPOT_Dictionary);
  EXPECT_EQ(static_cast<const PDFObjectDictionary*>(page)->Size(), 4u);
  {
    PDFFile::ShortReads reads(file);
    EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0)), page);
  }
  EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0)), page) << "kept before the scope, it stays";
  EXPECT_EQ(static_cast<const PDFObjectStream*>(file.LoadObjByRef(PDFObjectReference(4, 0)))->GetLength(), 5);
}

TEST_F(PdfFileLifetimeTest, ReplacedObjectsAreFreedOnlyWhileNoAccessIsOpen) {
  PDFFile& file = Open(FileWithEveryKind());
  std::weak_ptr<PDFObjectIndirect> page = file.GetObjectTable()->Find(3);
  ASSERT_TRUE(page.expired());
  file.LoadObjByRef(PDFObjectReference(3, 0));
  page = file.GetObjectTable()->Find(3);
  file.SetIndirectObject(std::make_shared<PDFObjectInt>(3), 3);
  file.ClearObjectCache();
  ASSERT_FALSE(page.expired());

  // Another thread reads and may hold what it was handed: nothing is freed meanwhile.
  std::atomic<bool> opened = false;
  std::atomic<bool> done = false;
  std::thread reader([&] {
    PDFFile::AccessGuard access(file);
    opened = true;
    while (!done) std::this_thread::yield();
  });
  while (!opened) std::this_thread::yield();
  EXPECT_FALSE(file.ReleaseSetAsideObjects());
  EXPECT_FALSE(page.expired());
  done = true;
  reader.join();

  // Nor while this thread has an access open.
  {
    PDFFile::AccessGuard access(file);
    EXPECT_FALSE(file.ReleaseSetAsideObjects());
  }
  EXPECT_TRUE(file.ReleaseSetAsideObjects());
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(file.GetObjectTable()->CountSetAside(), 0u);
}

TEST_F(PdfFileLifetimeTest, RebuildDuringASaveKeepsTheCommittedCatalogAndWhatWasHandedOut) {
  PDFFile& file = Open(FileWithEveryKind(true));
  const PDFObject* page = file.LoadObjByRef(PDFObjectReference(3, 0));
  // A save commits a new catalog under a new number; the file has no entry for it.
  const std::shared_ptr<PDFObjectReference> committed =
      file.AddIndirectObject(std::shared_ptr<PDFObject>(file.LoadObjByRef(PDFObjectReference(1, 0))->Clone()));
  file.GetXrefTable()->Set_Root(*committed);
  const std::shared_ptr<const PDFObject> root = file.GetXrefTable()->GetRoot();

  // Object 4 is not where its entry says: reading it rebuilds the table.
  ASSERT_FALSE(file.IsRebuilt());
  const std::shared_ptr<PDFObject> content = file.LoadForWriting(PDFObjectReference(4, 0));
  ASSERT_TRUE(file.IsRebuilt());
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetType(), EPOT_Stream);

  EXPECT_TRUE(file.GetXrefTable()->GetRoot()->IsEqual(committed.get()));
  EXPECT_EQ(file.GetXrefTable()->GetRoot(), root);
  EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0)), page);
  EXPECT_EQ(static_cast<const PDFObjectDictionary*>(page)->Size(), 4u);
}

// Readers resolve objects while a writer reads the same ones and lets go of what it read: what a
// reader was handed stays, and every reader gets the same object for a number.
TEST_F(PdfFileLifetimeTest, ReadersAndAWriterAtOnce) {
  constexpr int kObjects = 200;
  PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  for (int number = 3; number < kObjects; ++number) {
    pdf.AddObject(number, "<< /Number " + std::to_string(number) + " /Next " + std::to_string(number + 1) + " 0 R >>");
  }
  pdf.AddXrefSection("/Size " + std::to_string(kObjects) + " /Root 1 0 R");
  PDFFile& file = Open(pdf.Bytes());

  constexpr int kReaders = 4;
  std::vector<std::vector<const PDFObject*>> seen(kReaders, std::vector<const PDFObject*>(kObjects));
  std::atomic<bool> go = false;
  std::atomic<bool> stop = false;
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      while (!go) std::this_thread::yield();
      for (int number = 1 + r; number < kObjects; number += 1 + r) {
        seen[r][number] = file.LoadObjByRef(PDFObjectReference(number, 0));
      }
      while (!stop) std::this_thread::yield();
    });
  }
  go = true;
  for (int round = 0; round < 20; ++round) {
    for (int number = 1; number < kObjects; ++number) {
      const std::shared_ptr<PDFObject> value = file.LoadForWriting(PDFObjectReference(number, 0));
      ASSERT_NE(value, nullptr);
      file.ReleaseWriterReads();
    }
  }
  stop = true;
  for (auto& reader : readers) reader.join();
  for (int r = 0; r < kReaders; ++r) {
    for (int number = 1; number < kObjects; ++number) {
      const PDFObject* object = seen[r][number];
      if (!object) continue;
      // Still alive (a freed one would show under the address sanitizer) and still the file's.
      ASSERT_EQ(object->GetType(), EPOT_Dictionary) << number;
      EXPECT_EQ(static_cast<const PDFObjectDictionary*>(object)->Size(), number == 2 ? 3u : 2u) << number;
      EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(number, 0)), object) << number;
    }
  }
}

}  // namespace
}  // namespace pdf_file_lifetime_test
