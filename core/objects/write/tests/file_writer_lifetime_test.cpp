// The writer and the objects it reads: a save that rebuilds the file's table on the way keeps
// writing the catalog it began with, and a save leaves in memory nothing it read only for itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace file_writer_lifetime_test {
namespace {

using namespace Core;
namespace fs = std::filesystem;

// Catalog 1, pages 2, page 3, content 4 (its Length in object 5), Info 6; the entry of object
// `offByThree` (0: none) is 3 bytes after the object.
std::string OnePageFile(int offByThree) {
  KeloTest::PdfBuilder pdf("%PDF-1.4\n");
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  pdf.AddObject(4, "<< /Length 5 0 R >>\nstream\n0 0 m\nendstream");
  pdf.AddObject(5, "6");
  pdf.AddObject(6, "<< /Title (lifetime) >>");
  const std::size_t xref = pdf.Size();
  std::string bytes = pdf.Bytes() + "xref\n0 7\n0000000000 65535 f\r\n";
  for (int number = 1; number <= 6; ++number) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n\r\n", pdf.Offset(number) + (number == offByThree ? 3 : 0));
    bytes += line;
  }
  return bytes + "trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

class FileWriterLifetimeTest : public ::testing::Test {
 protected:
  PDFFile& Open(const std::string& bytes) {
    KeloTest::WriteFile(scratch_ / "in.pdf", bytes);
    file_ = std::make_unique<PDFFile>(lock_);
    file_->Load(scratch_ / "in.pdf");
    return *file_;
  }
  // Writes the file whole to out.pdf and opens what was written.
  PDFFile& SaveAndReopen() {
    const fs::path out = scratch_ / "out.pdf";
    fs::remove(out);
    SaveContext context;
    FileWriter(*file_).SaveTo(out, context);
    written_ = std::make_unique<PDFFile>(lock_);
    written_->Load(out);
    return *written_;
  }

  KeloTest::ScratchFolder scratch_;
  CriticalSection lock_;
  std::unique_ptr<PDFFile> file_;
  std::unique_ptr<PDFFile> written_;
};

// The catalog, found through the trailer's Root, its page tree and its one page.
void ExpectOnePage(PDFFile& file, std::int32_t catalogNumber) {
  const auto root = file.GetXrefTable()->GetRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetType(), EPOT_Reference);
  EXPECT_EQ(static_cast<const PDFObjectReference&>(*root).GetNumber(), catalogNumber);
  const PDFObject* catalog = root->Resolve(&file);
  ASSERT_EQ(catalog->GetType(), EPOT_Dictionary);
  const PDFObject* pages = static_cast<const PDFObjectDictionary*>(catalog)->Get("Pages")->Resolve(&file);
  ASSERT_EQ(pages->GetType(), EPOT_Dictionary);
  const PDFObject* count = static_cast<const PDFObjectDictionary*>(pages)->Get("Count");
  ASSERT_EQ(count->GetType(), EPOT_Int);
  EXPECT_EQ(static_cast<const PDFObjectInt*>(count)->GetValue(), 1);
  const PDFObject* page = file.LoadObjByRef(PDFObjectReference(3, 0));
  ASSERT_EQ(page->GetType(), EPOT_Dictionary);
  EXPECT_EQ(static_cast<const PDFObjectDictionary*>(page)->Get("Contents")->Resolve(&file)->GetType(), EPOT_Stream);
  EXPECT_FALSE(file.IsRebuilt());
}

TEST_F(FileWriterLifetimeTest, RebuildDuringTheSaveKeepsTheCommittedCatalog) {
  struct Case {
    const char* name;
    int offByThree;
  };
  const Case cases[] = {
      {"page tree first read while saving", 2},
      {"page first read while saving", 3},
      {"content stream first read while saving", 4},
      {"Info first read while saving", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PDFFile& file = Open(OnePageFile(c.offByThree));
    // As a document's save does: the catalog is committed under a new number and becomes Root.
    const PDFObject* catalog = file.LoadObjByRef(PDFObjectReference(1, 0));
    const std::shared_ptr<PDFObjectReference> committed =
        file.AddIndirectObject(std::shared_ptr<PDFObject>(catalog->Clone()));
    file.GetXrefTable()->Set_Root(*committed);

    PDFFile& written = SaveAndReopen();
    EXPECT_TRUE(file.IsRebuilt());
    ExpectOnePage(written, committed->GetNumber());
    const auto info = written.GetXrefTable()->GetInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Resolve(&written)->GetType(), EPOT_Dictionary);
    // The old catalog was not reachable any more, so it was not written.
    EXPECT_FALSE(written.HasObject(PDFObjectReference(1, 0)));
  }
}

TEST_F(FileWriterLifetimeTest, ASaveKeepsNothingItReadOnlyForItself) {
  PDFFile& file = Open(OnePageFile(0));
  const PDFObject* page = file.LoadObjByRef(PDFObjectReference(3, 0));
  const IndirectObjectTable& objects = *file.GetObjectTable();
  ASSERT_EQ(objects.GetLoaded().size(), 1u);

  ExpectOnePage(SaveAndReopen(), 1);
  // Only what a caller was handed before the save is still in memory, and it is the same object.
  EXPECT_EQ(objects.GetLoaded().size(), 1u);
  EXPECT_EQ(objects.CountWriterReads(), 0u);
  EXPECT_EQ(file.LoadObjByRef(PDFObjectReference(3, 0)), page);

  // A second save reads everything again, and again lets it go.
  ExpectOnePage(SaveAndReopen(), 1);
  EXPECT_EQ(objects.GetLoaded().size(), 1u);
}

}  // namespace
}  // namespace file_writer_lifetime_test
