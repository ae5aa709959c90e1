// Pages copied in from another document: what the copies share, where their links lead, what
// they keep of their old node, and how repeats and unreadable data are handled.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/page_tree/page_tree_node.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/render/insert_page_context.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace insert_pages_test {
namespace {

using KeloTest::OpenDocument;

constexpr int kSourcePages = 10;
constexpr int kSharedFont = 5;
inline int PageObject(int index) { return 20 + 2 * index; }

// Ten pages under an inner node that holds their Resources directly, a 500 x 400 MediaBox and
// Rotate 90. All share one font whose extra stream names its Filter by reference. Page 1 links
// to page 2, page 4 to page 1; page 9's content is the file's last object.
std::string SourceBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 10 >>");
  std::string kids;
  for (int i = 0; i < kSourcePages; ++i) kids += std::to_string(PageObject(i)) + " 0 R ";
  pdf.AddObject(3, "<< /Type /Pages /Parent 2 0 R /Kids [" + kids +
                       "] /Count 10 /Resources << /Font << /F1 5 0 R >> >> /MediaBox [0 0 500 400] /Rotate 90 >>");
  pdf.AddObject(kSharedFont, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Extra 6 0 R >>");
  pdf.AddStream(6, "/Filter 7 0 R", "48656C6C6F>");
  pdf.AddObject(7, "/ASCIIHexDecode");
  const auto link = [](int target) {
    return "/Annots [<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [" + std::to_string(PageObject(target)) +
           " 0 R /Fit] >>]";
  };
  for (int i = 0; i < kSourcePages; ++i) {
    std::string extra = i == 1 ? link(2) : i == 4 ? link(1) : "";
    pdf.AddObject(PageObject(i), "<< /Type /Page /Parent 3 0 R /Contents " + std::to_string(PageObject(i) + 1) +
                                     " 0 R " + extra + " >>");
    pdf.AddStream(PageObject(i) + 1, "", "BT /F1 12 Tf 20 40 Td (Source page " + std::to_string(i) + ") Tj ET");
  }
  pdf.AddXrefSection("/Size " + std::to_string(PageObject(kSourcePages)) + " /Root 1 0 R");
  return pdf.Bytes();
}

// Three Letter pages in one node that sets MediaBox itself.
std::string DestinationBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 /MediaBox [0 0 612 792] >>");
  for (int number : {3, 5, 7}) {
    pdf.AddObject(number, "<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(number + 1) + " 0 R >>");
    pdf.AddStream(number + 1, "", "0 0 10 10 re f");
  }
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  return pdf.Bytes();
}

class InsertPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "source.pdf", SourceBytes());
    KeloTest::WriteFile(folder_ / "destination.pdf", DestinationBytes());
    ASSERT_TRUE(source_.Load(folder_ / "source.pdf"));
    ASSERT_TRUE(destination_.Load(folder_ / "destination.pdf"));
  }
  void Insert(int index, const std::vector<int>& pages) {
    InsertPageContext progress(static_cast<int>(pages.size()));
    ASSERT_TRUE(destination_.InsertPages(source_, index, pages, progress));
    EXPECT_TRUE(progress.IsDone());
    EXPECT_EQ(progress.GetProgress(), 100);
  }
  PdfPage& Leaf(int index) { return destination_.GetPage(index)->GetLeaf(); }
  // The page's dictionary in the destination's file.
  const PDFObjectDictionary& Dictionary(int index) {
    const PDFObject* object = destination_.GetPDFFile().LoadObjByRef(Leaf(index).GetOwnReference());
    EXPECT_EQ(object->GetType(), EPOT_Dictionary);
    return static_cast<const PDFObjectDictionary&>(*object);
  }
  const PDFObject* Resolve(const PDFObject* value) { return value->Resolve(&destination_.GetPDFFile()); }
  // The first link's destination page reference on the page.
  const PDFObjectReference& LinkTarget(int index) {
    const auto* annots = static_cast<const PDFObjectArray*>(Resolve(Dictionary(index).Get("Annots")));
    const auto* link = static_cast<const PDFObjectDictionary*>(Resolve(annots->Get(0)));
    return static_cast<const PDFObjectArray*>(link->Get("Dest"))->Get(0)->ExpectReference();
  }
  const PDFObjectReference& FontOf(int index) {
    const auto* resources = static_cast<const PDFObjectDictionary*>(Resolve(Dictionary(index).Get("Resources")));
    const auto* fonts = static_cast<const PDFObjectDictionary*>(Resolve(resources->Get("Font")));
    return fonts->Get("F1")->ExpectReference();
  }
  // The number the destination's file gives its next new object: how many objects a copy made.
  int NextNumber() {
    return destination_.GetPDFFile().AddIndirectObject(std::make_shared<PDFObjectNull>())->GetNumber();
  }

  KeloTest::ScratchFolder folder_;
  OpenDocument source_;
  OpenDocument destination_;
};

TEST_F(InsertPagesTest, CopiesShareWhatTheirSourcesShareAndLinksFollowTheCopies) {
  struct Case {
    std::vector<int> pages;
    int linking, linked;  // destination positions: the page that links, the page it links to
  };
  for (const Case& c : {Case{{1, 4}, 2, 1}, Case{{4, 1}, 1, 2}}) {
    SCOPED_TRACE(std::to_string(c.pages[0]) + "," + std::to_string(c.pages[1]));
    SetUp();
    Insert(0, c.pages);
    ASSERT_EQ(destination_.GetPageCount(), 5);
    EXPECT_TRUE(FontOf(1).IsEqual(&FontOf(2)));
    EXPECT_NE(FontOf(1).GetNumber(), kSharedFont);
    EXPECT_TRUE(LinkTarget(c.linking).IsEqual(&Leaf(c.linked).GetOwnReference()));
    // Page 1's link to page 2, which stays behind, is cut off.
    const int one = c.pages[0] == 1 ? 1 : 2;
    EXPECT_EQ(Resolve(&LinkTarget(one))->GetType(), EPOT_Null);
    for (int position : {1, 2}) {
      EXPECT_TRUE(
          Dictionary(position).Get("Parent")->IsEqual(&destination_.GetPageTree()->GetRootNode()->GetOwnReference()));
    }
    // The source's content follows, in list order.
    const auto* contents = Resolve(Dictionary(1).Get("Contents"))->ToStream(&destination_.GetPDFFile());
    ASSERT_NE(contents, nullptr);
    const std::string text(contents->GetBuffer().begin(), contents->GetBuffer().end());
    EXPECT_NE(text.find("Source page " + std::to_string(c.pages[0])), std::string::npos) << text;
  }
}

TEST_F(InsertPagesTest, CopiesKeepWhatTheyInheritedAndTheirNodeIsNotCopied) {
  const int before = NextNumber();
  Insert(2, {3});
  // Page, content, resources, font, its stream and filter name: never the rest of the source.
  EXPECT_LE(NextNumber() - before, 10);
  const PdfPage& copy = Leaf(3);
  EXPECT_EQ(copy.GetMediaBox(), Math::Rectangle(0.0f, 400.0f, 500.0f, 0.0f));
  EXPECT_EQ(copy.GetRotate(), 90);
  ASSERT_NE(copy.GetResources(), nullptr);
  // The stream whose Filter is given by reference names the copy of that object.
  const auto* font = static_cast<const PDFObjectDictionary*>(Resolve(&FontOf(3)));
  const PDFObjectStream* extra = font->Get("Extra")->ToStream(&destination_.GetPDFFile());
  ASSERT_NE(extra, nullptr);
  ASSERT_NE(extra->GetEntries().filterRef, nullptr);
  EXPECT_NE(extra->GetEntries().filterRef->GetNumber(), 7);
  EXPECT_EQ(Resolve(extra->GetEntries().filterRef.get())->AsName(nullptr).GetName(), "ASCIIHexDecode");
  // The pages that were there keep the node's Letter size.
  EXPECT_EQ(Leaf(0).GetMediaBox(), Math::Rectangle(0.0f, 792.0f, 612.0f, 0.0f));
}

TEST_F(InsertPagesTest, ARepeatGetsItsOwnCopiesWithoutReachingTheRestOfTheSource) {
  const int before = NextNumber();
  Insert(-1, {3, 3});
  ASSERT_EQ(destination_.GetPageCount(), 5);
  EXPECT_LE(NextNumber() - before, 20);
  EXPECT_FALSE(Dictionary(0).Get("Contents")->IsEqual(Dictionary(1).Get("Contents")));
  EXPECT_FALSE(FontOf(0).IsEqual(&FontOf(1)));
  EXPECT_FALSE(Leaf(0).GetOwnReference().IsEqual(&Leaf(1).GetOwnReference()));
}

TEST_F(InsertPagesTest, UnreadableDataBecomesNullAndTheCopyGoesOn) {
  // Page 9's content is read, then the file loses its data from under it.
  const PDFObjectReference content(PageObject(9) + 1, 0);
  ASSERT_EQ(source_.GetPDFFile().LoadObjByRef(content)->GetType(), EPOT_Stream);
  const std::string bytes = SourceBytes();
  std::filesystem::resize_file(folder_ / "source.pdf", bytes.find("(Source page 9)"));
  Insert(0, {9, 8});
  ASSERT_EQ(destination_.GetPageCount(), 5);
  EXPECT_EQ(Resolve(Dictionary(1).Get("Contents"))->GetType(), EPOT_Null);
  EXPECT_EQ(Resolve(Dictionary(2).Get("Contents"))->GetType(), EPOT_Stream);
}

TEST_F(InsertPagesTest, IndicesOutsideEitherListChangeNothing) {
  InsertPageContext progress(1);
  EXPECT_THROW(destination_.InsertPages(source_, 3, {0}, progress), std::out_of_range);
  EXPECT_THROW(destination_.InsertPages(source_, -2, {0}, progress), std::out_of_range);
  EXPECT_THROW(destination_.InsertPages(source_, 0, {0, kSourcePages}, progress), std::out_of_range);
  EXPECT_THROW(destination_.InsertPages(source_, 0, {-1}, progress), std::out_of_range);
  EXPECT_EQ(destination_.GetPageCount(), 3);
}

// A document copying its own pages takes the pages listed, though its list grows meanwhile.
TEST_F(InsertPagesTest, ADocumentCopiesItsOwnPages) {
  InsertPageContext progress(2);
  ASSERT_TRUE(source_.InsertPages(source_, -1, {0, 2}, progress));
  ASSERT_EQ(source_.GetPageCount(), kSourcePages + 2);
  for (const auto& [position, text] : {std::pair{0, "Source page 0"}, std::pair{1, "Source page 2"}}) {
    PDFFile& file = source_.GetPDFFile();
    const PDFObject* page = file.LoadObjByRef(source_.GetPage(position)->GetLeaf().GetOwnReference());
    const PDFObject* contents = static_cast<const PDFObjectDictionary*>(page)->Get("Contents")->Resolve(&file);
    ASSERT_EQ(contents->GetType(), EPOT_Stream);
    const std::vector<std::uint8_t>& data = static_cast<const PDFObjectStream*>(contents)->GetBuffer();
    EXPECT_NE(std::string(data.begin(), data.end()).find(text), std::string::npos) << position;
  }
}

// An object that lists itself (a node whose Kids name it) is copied once.
TEST_F(InsertPagesTest, ACycleEndsAtTheMapEntry) {
  ReferenceMap map;
  const auto copy = destination_.CloneExternalObject(source_, PDFObjectReference(3, 0), map);
  const auto* node = static_cast<const PDFObjectDictionary*>(destination_.GetPDFFile().LoadObjByRef(*copy));
  const auto* kids = static_cast<const PDFObjectArray*>(node->Get("Kids"));
  const auto* page = static_cast<const PDFObjectDictionary*>(Resolve(kids->Get(0)));
  EXPECT_TRUE(page->Get("Parent")->IsEqual(copy.get()));
  EXPECT_TRUE(map.Find(PDFObjectReference(3, 0))->IsEqual(copy.get()));
  // A second copy with the same map makes nothing new.
  const int before = NextNumber();
  destination_.CloneExternalObject(source_, PDFObjectReference(PageObject(4), 0), map);
  EXPECT_EQ(NextNumber(), before + 1);
}

}  // namespace
}  // namespace insert_pages_test
}  // namespace Core
