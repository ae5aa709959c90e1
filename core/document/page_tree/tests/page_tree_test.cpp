// Catalog and page tree read from small built files: inheritance, defaults, odd entries,
// insertion and removal, and what a changed tree writes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/document/catalog/catalog.h"
#include "core/document/page_tree/page_tree.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_tree_test {
namespace {

namespace fs = std::filesystem;

class PageTreeTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::string>& bodies) {
    KeloTest::WriteFile(path_, KeloTest::BuildPdf(bodies));
    file_ = std::make_unique<PDFFile>(lock_);
    file_->Load(path_);
  }
  const PDFObjectDictionary& Object(int number) {
    return static_cast<const PDFObjectDictionary&>(*file_->LoadObjByRef(PDFObjectReference(number, 0)));
  }

  KeloTest::ScratchFolder scratch_;
  const fs::path path_ = scratch_ / "tree.pdf";
  CriticalSection lock_;
  std::unique_ptr<PDFFile> file_;
};

TEST_F(PageTreeTest, LeavesInheritFromNodesAndTakeDefaults) {
  Open({"<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 200 300] /Rotate 90 /Resources << /Font << >> >> "
        ">>",
        "<< /Type /Page /Parent 2 0 R /Rotate -90 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /CropBox [10 10 100 100] >>",
        "<< /Type /Page /Parent 4 0 R /Rotate 450 /MediaBox [0 0 50 60] >>", "<< /Kids [] /Type /Page >>"});
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  PDFPageNode& root = *tree.GetRootNode();
  ASSERT_EQ(root.GetKidCount(), 2u);
  auto& first = static_cast<PdfPage&>(*root.GetKid(0));
  EXPECT_EQ(first.GetRotate(), 270);
  EXPECT_EQ(first.GetMediaBox().GetWidth(), 200.0f);
  EXPECT_EQ(first.GetCropBox().GetHeight(), 300.0f);
  EXPECT_EQ(first.GetArtBox().GetHeight(), 300.0f);
  ASSERT_NE(first.GetResources(), nullptr);
  auto& inner = static_cast<PDFPageNode&>(*root.GetKid(1));
  // A dictionary with Kids is a node whatever its Type says.
  ASSERT_EQ(inner.GetKidCount(), 2u);
  EXPECT_TRUE(inner.GetKid(1)->IsNode());
  auto& second = static_cast<PdfPage&>(*inner.GetKid(0));
  EXPECT_EQ(second.GetRotate(), 450);
  EXPECT_EQ(second.GetMediaBox().GetWidth(), 50.0f);
  // The inherited CropBox reaches past the page's own MediaBox: only what lies on the media shows.
  EXPECT_EQ(second.GetCropBox().GetWidth(), 40.0f);
  EXPECT_EQ(second.GetCropBox().GetHeight(), 50.0f);
  EXPECT_EQ(root.GetLeafCount(), 2);
}

// Entries a leaf does not read itself are kept as read and written back, for pages with none,
// one or several of them, beside the entries the leaf writes from its own values.
TEST_F(PageTreeTest, LeavesWriteBackTheEntriesTheyDoNotRead) {
  struct Case {
    const char* extra;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"/Tabs /S", {"Tabs"}},
      {"/Group << /S /Transparency /CS /DeviceRGB >> /StructParents 3 /Thumb 4 0 R /Caf#C3#A9 (x)",
       {"Café", "Group", "StructParents", "Thumb"}},
  };
  const std::set<std::string> own = {"Type",   "Parent", "MediaBox", "CropBox",   "BleedBox", "TrimBox",
                                     "ArtBox", "Rotate", "Contents", "Resources", "Annots",   "UserUnit"};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.extra);
    const std::string page = std::string("<< /Type /Page /Parent 2 0 R /Contents 4 0 R ") + item.extra + " >>";
    Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", page,
          "<< /Length 0 >>\nstream\n\nendstream"});
    const PDFObjectDictionary& read = Object(3);
    PDFPageTree tree(*file_, PDFObjectReference(2, 0));
    auto& leaf = static_cast<PdfPage&>(*tree.GetRootNode()->GetKid(0));
    std::vector<std::string> kept;
    for (const auto& [key, value] : leaf.GetOtherEntries()) kept.push_back(key);
    EXPECT_EQ(kept, item.keys);
    const auto written = leaf.BuildDictionary();
    std::vector<std::string> others;
    for (const auto& [key, value] : *written) {
      if (own.count(key)) continue;
      others.push_back(key);
      const PDFObject* before = read.Get(key);
      ASSERT_NE(before, nullptr) << key;
      EXPECT_TRUE(value->IsEqual(before)) << key;
    }
    EXPECT_EQ(others, item.keys);
  }
}

TEST_F(PageTreeTest, PageWithoutAnyMediaBoxIsLetter) {
  Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R >>"});
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  auto& page = static_cast<PdfPage&>(*tree.GetRootNode()->GetKid(0));
  EXPECT_EQ(page.GetMediaBox().GetWidth(), 612.0f);
  EXPECT_EQ(page.GetMediaBox().GetHeight(), 792.0f);
  EXPECT_EQ(page.GetCropBox().GetWidth(), 612.0f);
  page.Save();
  const auto& written = Object(3);
  EXPECT_EQ(static_cast<const PDFObjectArray*>(written.Get("MediaBox"))->GetRectangle(file_.get()).GetHeight(), 792.0f);
  EXPECT_EQ(written.Get("Contents"), nullptr);
}

TEST_F(PageTreeTest, TreeErrorsAndLoops) {
  Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R 3 0 R 5 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R /MediaBox 7 >>",
        "<< /Type /Pages /Kids [2 0 R] >>"});
  // Kids that lead back to an ancestor are left out instead of looping.
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  EXPECT_EQ(tree.GetRootNode()->GetLeafCount(), 1);
  // A page named as the tree goes under a new node.
  PDFPageTree page(*file_, PDFObjectReference(3, 0));
  ASSERT_EQ(page.GetRootNode()->GetKidCount(), 1u);
  EXPECT_EQ(page.GetRootNode()->GetKid(0)->GetOwnReference().GetNumber(), 3);
  EXPECT_EQ(file_->CountRepairs(FileRepair::Kind::PageTreeRepaired), 1u);
  EXPECT_THROW(PDFPageTree(*file_, PDFObjectReference(9, 0)), CPages_Tree_Exception);
  EXPECT_THROW(PDFPageTree(*file_, PDFObjectReference(4, 0)), CPages_Tree_Exception);
}

TEST_F(PageTreeTest, SharedKidsCannotMultiplyWithoutBound) {
  // Forty levels, each naming the next level eight times: 8^40 paths to the one page.
  std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>"};
  for (int level = 0; level < 40; ++level) {
    const std::string next = std::to_string(level + 3) + " 0 R ";
    std::string kids;
    for (int i = 0; i < 8; ++i) kids += next;
    bodies.push_back("<< /Type /Pages /Kids [" + kids + "] >>");
  }
  bodies.push_back("<< /Type /Page >>");
  Open(bodies);
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  EXPECT_LE(tree.GetRootNode()->GetLeafCount(), 500000);
}

TEST_F(PageTreeTest, DeepTreesAndRepeatedPagesKeepTheirPagesWithinBounds) {
  struct Case {
    const char* name;
    int levels;  // nodes above the page, each naming the next
    int listings;  // times the last node lists the page
    int leaves;
    std::size_t repairs;  // the pages hung from a node higher up, or the repeats left out
  };
  const Case cases[] = {
      {"a hundred thousand levels", 100000, 1, 1, 1},
      {"a page listed a million times", 1, 1000000, 10001, 1},
      {"a page listed twice", 1, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>"};
    const int page = c.levels + 2;
    for (int level = 0; level < c.levels; ++level) {
      std::string kids;
      if (level + 1 < c.levels) {
        kids = std::to_string(level + 3) + " 0 R";
      } else {
        for (int i = 0; i < c.listings; ++i) kids += std::to_string(page) + " 0 R ";
      }
      bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count 1 >>");
    }
    bodies.push_back("<< /Type /Page /MediaBox [0 0 100 100] >>");
    Open(bodies);
    PDFPageTree tree(*file_, PDFObjectReference(2, 0));
    EXPECT_EQ(tree.GetRootNode()->GetLeafCount(), c.leaves);
    EXPECT_EQ(file_->CountRepairs(FileRepair::Kind::PageTreeRepaired), c.repairs);
  }
}

// A long document kept every page dictionary it read for its tree; the leaves hold copies, so
// the tree lets go of those that only it read, and keeps those that a caller asked for before.
TEST_F(PageTreeTest, ReadingTheTreeKeepsOnlyTheDictionariesOthersAskedFor) {
  Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 3 0 R /Count 2 >>", "[4 0 R 5 0 R]",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 20] /Resources << /Font << /F1 << /Type /Font "
        "/Subtype /Type1 /BaseFont /Helvetica >> >> >> /Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox 7 0 R /Resources 8 0 R /Rotate 90 >>",
        "<< /Length 0 >>\nstream\n\nendstream", "[0 0 30 40]", "<< /Font << >> >>"});
  const auto held = [&](int number) { return file_->GetObjectTable()->GetLoaded().count(number) != 0; };
  // Asked for before the tree is read: the caller's pointer stays good.
  const PDFObject* asked = file_->LoadObjByRef(PDFObjectReference(5, 0));
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  for (int number : {4, 7}) EXPECT_FALSE(held(number)) << "object " << number;
  EXPECT_TRUE(held(5));
  EXPECT_EQ(file_->LoadObjByRef(PDFObjectReference(5, 0)), asked);
  PDFPageNode& root = *tree.GetRootNode();
  ASSERT_EQ(root.GetKidCount(), 2u);
  auto& first = static_cast<PdfPage&>(*root.GetKid(0));
  auto& second = static_cast<PdfPage&>(*root.GetKid(1));
  EXPECT_EQ(first.GetMediaBox().GetHeight(), 20.0f);
  ASSERT_NE(first.GetResources(), nullptr);
  const PDFObjectDictionary* resources = first.GetResources()->Get_Dictionary(file_.get());
  ASSERT_NE(resources, nullptr);
  EXPECT_NE(resources->Get("Font"), nullptr);
  ASSERT_NE(first.GetContents(), nullptr);
  EXPECT_EQ(first.GetContents()->GetType(), EPOT_Reference);
  EXPECT_EQ(second.GetMediaBox().GetWidth(), 30.0f);
  EXPECT_EQ(second.GetRotate(), 90);
  // What was let go is read again when asked for, and a page written back replaces it.
  EXPECT_EQ(Object(4).Get("Contents")->GetType(), EPOT_Reference);
  second.SetRotate(180);
  second.Save();
  EXPECT_EQ(Object(5).Get("Rotate")->AsNumber(file_.get()).AsInteger(), 180);
  tree.Save();
  EXPECT_EQ(static_cast<const PDFObjectArray&>(*file_->LoadObjByRef(PDFObjectReference(3, 0))).Size(), 2u);
}

TEST_F(PageTreeTest, KidsByReferenceKeepCountAndRotationAfterInsertion) {
  Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids 3 0 R /Count 1 /Rotate 90 /AF [] >>", "[4 0 R]",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 20 20] >>"});
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  PDFPageNode& root = *tree.GetRootNode();
  auto extra = CreatePageTreeElement(*file_, PDFObjectReference(5, 0), &root);
  ASSERT_TRUE(extra);
  root.InsertPage(root.GetKid(0), std::move(extra));
  EXPECT_THROW(root.InsertPage(&root, nullptr), CPages_Tree_Element_Exception);
  tree.Save();
  const auto& kids = static_cast<const PDFObjectArray&>(*file_->LoadObjByRef(PDFObjectReference(3, 0)));
  EXPECT_EQ(kids.Size(), 2u);
  const auto& node = Object(2);
  EXPECT_EQ(node.Get("Count")->AsNumber(file_.get()).AsInteger(), 2);
  EXPECT_EQ(node.Get("Kids")->GetType(), EPOT_Reference);
  EXPECT_EQ(node.Get("Rotate")->AsNumber(file_.get()).AsInteger(), 90);
  EXPECT_NE(node.Get("AF"), nullptr);
}

TEST_F(PageTreeTest, RemovingTheOnlyPageRemovesEmptiedNodes) {
  Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1 >>", "<< /Type /Page /Parent 3 0 R >>",
        "<< /Type /Page /Parent 2 0 R >>"});
  PDFPageTree tree(*file_, PDFObjectReference(2, 0));
  PDFPageNode& root = *tree.GetRootNode();
  auto& middle = static_cast<PDFPageNode&>(*root.GetKid(0));
  PdfPageTreeElement* leaf = middle.GetKid(0);
  auto removed = middle.RemovePage(leaf);
  EXPECT_EQ(removed.get(), leaf);
  EXPECT_EQ(root.GetKidCount(), 1u);
  EXPECT_TRUE(root.IsChanged());
  // The removed leaf still names its emptied node, which stays alive.
  EXPECT_EQ(removed->GetParentNode(), &middle);
  EXPECT_EQ(middle.GetKidCount(), 0u);
  EXPECT_THROW(root.RemovePage(leaf), CPages_Tree_Element_Exception);
  EXPECT_EQ(root.RemovePageAt(7), nullptr);
}

TEST_F(PageTreeTest, CatalogKeepsUnknownKeysAndWritesWrappersAsReferences) {
  Open(
      {"<< /Type /Catalog /Pages 2 0 R /Lang 5 /OpenAction /Name /AF [1 2] /ViewerPreferences << /HideToolbar true >> "
       ">>",
       "<< /Type /Pages /Kids [] /Count 0 >>"});
  CPDF_Root root(*file_, Object(1), PDFObjectReference(1, 0));
  auto first = root.BuildDictionary(PDFObjectReference(2, 0));
  EXPECT_EQ(first->Get("Lang"), nullptr);
  EXPECT_EQ(first->Get("OpenAction"), nullptr);
  EXPECT_NE(first->Get("AF"), nullptr);
  ASSERT_EQ(first->Get("ViewerPreferences")->GetType(), EPOT_Reference);
  auto second = root.BuildDictionary(PDFObjectReference(2, 0));
  EXPECT_TRUE(first->Get("ViewerPreferences")->IsEqual(second->Get("ViewerPreferences")));

  Open({"<< /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
  CPDF_Root untyped(*file_, Object(1), PDFObjectReference(1, 0));
  EXPECT_TRUE(
      static_cast<const PDFObjectName*>(untyped.BuildDictionary(PDFObjectReference(2, 0))->Get("Type"))->Is("Catalog"));
}

TEST_F(PageTreeTest, CatalogRejectsRequiredEntriesOfTheWrongKind) {
  for (const char* catalog : {"<< /Pages [2 0 R] >>"}) {
    Open({catalog, "<< /Type /Pages /Kids [] /Count 0 >>"});
    EXPECT_THROW(CPDF_Root(*file_, Object(1), PDFObjectReference(1, 0)), CCore_Exception) << catalog;
  }
}

// Other readers open such files: an optional entry of the wrong kind is passed over and recorded
// among the file's repairs.
TEST_F(PageTreeTest, CatalogIgnoresOptionalEntriesOfTheWrongKind) {
  for (const char* catalog :
       {"<< /Pages 2 0 R /Metadata << >> >>", "<< /Pages 2 0 R /NeedsRendering 1 >>",
        "<< /Pages 2 0 R /PageLabels 3 >>", "<< /Pages 2 0 R /Outlines 4 >>", "<< /Pages 2 0 R /Version 1.7 >>",
        "<< /Pages 2 0 R /Threads << >> >>",
        // The catalog is known by its place and its Pages, not by its Type.
        "<< /Type /Pages /Pages 2 0 R >>", "<< /Type (Catalog) /Pages 2 0 R >>", "<< /Type /Catalgo /Pages 2 0 R >>"}) {
    Open({catalog, "<< /Type /Pages /Kids [] /Count 0 >>"});
    CPDF_Root root(*file_, Object(1), PDFObjectReference(1, 0));
    ASSERT_NE(root.GetPages(), nullptr) << catalog;
    EXPECT_EQ(file_->CountRepairs(FileRepair::Kind::CatalogEntryIgnored), 1u) << catalog;
    const auto written = root.BuildDictionary(*root.GetPages());
    EXPECT_EQ(written->Size(), 2u) << catalog;  // Type and Pages
  }
}

}  // namespace
}  // namespace page_tree_test
}  // namespace Core
