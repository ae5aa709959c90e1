// The document information read from the trailer's Info, and the dictionary each save writes.

#include "core/document/info/file_info.h"

#include <gtest/gtest.h>

#include <string>

#include "core/document/document/document.h"
#include "core/objects/file/xref_table.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace file_info_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::OpenDocument;

// A one-page file whose trailer has `info` as its Info entry (none when empty); object 5 holds a
// title string for references.
std::string FileWithInfo(const std::string& info) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 100 100] >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R >>");
  pdf.AddObject(4, info.empty() ? "null" : info);
  pdf.AddObject(5, "(Referenced title)");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R" + std::string(info.empty() ? "" : " /Info 4 0 R"));
  return pdf.Bytes();
}

// The keys of the Info dictionary the file's trailer names, as our reader reads it back.
std::string WrittenInfo(const fs::path& path) {
  OpenDocument document;
  EXPECT_TRUE(document.Load(path));
  const auto info = document.GetPDFFile().GetXrefTable()->GetInfo();
  if (!info) return "<none>";
  const PDFObject* dictionary = info->Resolve(&document.GetPDFFile());
  if (!dictionary || dictionary->GetType() != EPOT_Dictionary) return "<not a dictionary>";
  std::string keys;
  for (const auto& [key, value] : static_cast<const PDFObjectDictionary&>(*dictionary)) keys += key + " ";
  return keys;
}

class FileInfoTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& bytes) {
    KeloTest::WriteFile(folder_ / name, bytes);
    return folder_ / name;
  }
  fs::path Save(Document& document, const std::string& name) {
    SaveContext context;
    EXPECT_EQ(document.SaveTo(folder_ / name, false, context), Document::kSaved) << document.GetLastSaveError();
    return folder_ / name;
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(FileInfoTest, EntriesOfTheWrongKindReadEmptyAndTheOthersStillLoad) {
  OpenDocument document;
  ASSERT_TRUE(
      document.Load(Write("in.pdf", FileWithInfo("<< /Title 5 0 R /Author 12 /Subject <FEFF00E9> "
                                                 "/Keywords 3 0 R /Creator (TeX) /Producer /Name "
                                                 "/CreationDate (D:20200102030405+05'30') /Trapped /True >>"))));
  const FileInfo& info = *document.GetFileInfo();
  EXPECT_EQ(info.GetTitle(), L"Referenced title");
  EXPECT_EQ(info.GetAuthor(), L"");
  EXPECT_EQ(info.GetSubject(), L"\u00e9");
  EXPECT_EQ(info.GetKeywords(), L"");
  EXPECT_EQ(info.GetCreator(), L"TeX");
  EXPECT_EQ(info.GetProducer(), L"");
  EXPECT_EQ(info.GetTrapped(), L"True");
  EXPECT_EQ(info.GetCreationDateText(), L"02.01.2020 03:04:05");
  EXPECT_EQ(info.GetModDateText(), L"");
}

TEST_F(FileInfoTest, EverySaveWritesAFreshDictionary) {
  OpenDocument document;
  ASSERT_TRUE(document.Load(Write("in.pdf", FileWithInfo("<< /Title (T) /Keywords (k) /Trapped /True >>"))));
  FileInfo& info = *document.GetFileInfo();
  EXPECT_EQ(info.GetCreationDate(), L"");
  info.SetKeywords(L"");
  const fs::path first = Save(document, "first.pdf");
  // A date comes at the first save; an emptied entry is left out; the version is 1.7.
  EXPECT_EQ(WrittenInfo(first), "CreationDate ModDate Title Trapped ");
  const std::wstring created = info.GetCreationDate();
  EXPECT_EQ(created.substr(0, 2), L"D:");
  EXPECT_EQ(info.GetVersion(), (std::pair<std::uint8_t, std::uint8_t>{1, 7}));

  // The next save keeps the creation date and writes ModDate again, also with nothing changed.
  const fs::path second = Save(document, "second.pdf");
  EXPECT_EQ(info.GetCreationDate(), created);
  OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(second));
  EXPECT_EQ(reopened.GetFileInfo()->GetCreationDate(), created);
  EXPECT_FALSE(reopened.GetFileInfo()->GetModDate().empty());
  EXPECT_EQ(reopened.GetFileInfo()->GetTrapped(), L"True");
  EXPECT_EQ(reopened.GetFileInfo()->GetTitle(), L"T");
}

TEST_F(FileInfoTest, AuthorInfoStampsLoadsAndSaves) {
  OpenDocument document;
  document.SetAuthorInfo({L"Ann", L"Kelo PDF 5", L""});
  ASSERT_TRUE(document.Load(Write("in.pdf", FileWithInfo(""))));
  const FileInfo& info = *document.GetFileInfo();
  EXPECT_EQ(info.GetAuthor(), L"Ann");
  EXPECT_EQ(info.GetCreator(), L"Kelo PDF 5");
  EXPECT_EQ(info.GetProducer(), L"Kelo PDF 5");
  EXPECT_FALSE(info.GetCreationDate().empty());
  EXPECT_FALSE(info.GetModDate().empty());
  // A file without Info gets one, and the title of the author info replaces the title.
  document.SetAuthorInfo({L"", L"", L"Stamped"});
  EXPECT_EQ(WrittenInfo(Save(document, "out.pdf")), "Author CreationDate Creator ModDate Producer Title ");
  EXPECT_EQ(info.GetTitle(), L"Stamped");
}

TEST_F(FileInfoTest, TheAuthorRecordAtLoadAndSaveChangesOnlyWhatItNames) {
  const std::string dated =
      "<< /Title (T) /Author (A) /Creator (C) /Producer (P) /CreationDate (D:20200102030405Z) "
      "/ModDate (D:20200102030405Z) >>";
  const struct {
    DocumentAuthorInfo record;
    const wchar_t* author;
    const wchar_t* creator;
    const wchar_t* producer;
    bool datesAtLoad;  // whether loading made both dates new
  } kCases[] = {
      {{}, L"A", L"C", L"P", false},
      {{L"Ann", L"", L""}, L"Ann", L"C", L"P", false},  // no application: no date changes at load
      // The application produces the file; the one that made the document stays its creator.
      {{L"", L"Kelo PDF 5", L""}, L"A", L"C", L"Kelo PDF 5", false},
      {{L"Ann", L"Kelo PDF 5", L"New"}, L"Ann", L"C", L"Kelo PDF 5", true},  // the title waits for the save
  };
  for (const auto& c : kCases) {
    OpenDocument document;
    document.SetAuthorInfo(c.record);
    ASSERT_TRUE(document.Load(Write("dated.pdf", FileWithInfo(dated))));
    FileInfo& info = *document.GetFileInfo();
    EXPECT_EQ(info.GetTitle(), L"T");
    EXPECT_EQ(info.GetAuthor(), c.author);
    EXPECT_EQ(info.GetCreator(), c.creator);
    EXPECT_EQ(info.GetProducer(), c.producer);
    EXPECT_EQ(info.GetCreationDate() != L"D:20200102030405Z", c.datesAtLoad) << static_cast<int>(&c - kCases);
    EXPECT_EQ(info.GetModDate() != L"D:20200102030405Z", c.datesAtLoad);
  }
  // A template's creation date stays in the file saved from it; ModDate is the save's.
  OpenDocument fromTemplate;
  ASSERT_TRUE(fromTemplate.Load(Write("template.pdf", FileWithInfo(dated))));
  fromTemplate.SetAuthorInfo({L"Ann", L"Kelo PDF 5", L""});
  const fs::path saved = Save(fromTemplate, "made.pdf");
  OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(saved));
  EXPECT_EQ(reopened.GetFileInfo()->GetCreationDate(), L"D:20200102030405Z");
  EXPECT_NE(reopened.GetFileInfo()->GetModDate(), L"D:20200102030405Z");
  EXPECT_EQ(reopened.GetFileInfo()->GetAuthor(), L"Ann");
  EXPECT_EQ(reopened.GetFileInfo()->GetCreator(), L"C");
  EXPECT_EQ(reopened.GetFileInfo()->GetProducer(), L"Kelo PDF 5");
}

TEST_F(FileInfoTest, AnInfoThatNamesTheCatalogIsNotOverwritten) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 100 100] >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R /Info 1 0 R");
  OpenDocument document;
  ASSERT_TRUE(document.Load(Write("in.pdf", pdf.Bytes())));
  const fs::path saved = Save(document, "out.pdf");
  OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(saved));
  EXPECT_EQ(reopened.GetPageCount(), 1);
  EXPECT_EQ(WrittenInfo(saved), "CreationDate ModDate ");
}

}  // namespace
}  // namespace file_info_test
}  // namespace Core
