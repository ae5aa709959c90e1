// Page resource maps over a small document: name lookup with defaults and parent fallback, new
// names that clash with nothing in the parent chain, use counts that balance, and writing the
// maps back.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/content/resources/page_repository.h"
#include "core/content/resources/tests/test_kinds.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_repository_test {
namespace {

class PageRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = scratch_ / "page.pdf";
    KeloTest::WriteFile(path,
                        KeloTest::BuildPdf({
                            "<< /Type /Catalog /Pages 2 0 R >>",
                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources 4 0 R >>",
                            "<< /Font << /F0 5 0 R /F1 6 0 R >> /XObject << /X0 7 0 R >> "
                            "/ColorSpace << /DeviceRGB [/ICCBased 8 0 R] /CsA 9 0 R >> >>",
                            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                            "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
                            "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /Font << /G 5 0 R >> >> "
                            "/Length 0 >>\nstream\n\nendstream",
                            "<< /N 3 /Length 0 >>\nstream\n\nendstream",
                            "[/CalRGB << /WhitePoint [1 1 1] >>]",
                            "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>",
                        }));
    DocumentServices services;
    services.resourceFactories = TestKinds::Factories();
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(path));
    store_ = document_->GetRepository();
    page_ = std::make_shared<PageRepository>(store_);
    page_->LoadResources(document_->GetPage(0)->GetLeaf().GetResources()->Save().get());
  }

  std::shared_ptr<Resource> Shared(int number, std::int32_t kind) {
    const PDFObjectReference reference(number, 0);
    auto resource = store_->GetResourceAs<Resource>(kind, &reference);
    store_->ReleaseResource(resource);
    return resource;
  }

  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> store_;
  std::shared_ptr<PageRepository> page_;
};

TEST_F(PageRepositoryTest, NamesResolve) {
  struct Case {
    const char* name;
    std::int32_t kind;
    int number;  // 0: none expected
  };
  const Case cases[] = {
      {"F0", ERK_Font, 5}, {"F1", ERK_Font, 6},    {"X0", ERK_XObject, 7}, {"CsA", ERK_ColorSpace, 9},
      {"F9", ERK_Font, 0}, {"F0", ERK_XObject, 0}, {"X0", 7, 0},
  };
  for (const auto& c : cases) {
    const auto resource = page_->GetResource(c.name, c.kind);
    if (c.number == 0) {
      EXPECT_FALSE(resource) << c.name;
      continue;
    }
    ASSERT_TRUE(resource) << c.name;
    EXPECT_EQ(resource->GetReference()->GetNumber(), c.number) << c.name;
    EXPECT_EQ(page_->GetResourceName(resource), c.name);
    // The same object on a second lookup, and the entry holds one use whatever the lookups.
    EXPECT_EQ(page_->GetResource(c.name, c.kind), resource) << c.name;
    EXPECT_EQ(store_->GetUseCount(resource), 1) << c.name;
  }
}

TEST_F(PageRepositoryTest, DefaultColourSpacesWinOverTheDictionary) {
  const auto rgb = page_->GetResource("DeviceRGB", ERK_ColorSpace);
  ASSERT_TRUE(rgb);
  EXPECT_FALSE(rgb->GetReference());
  EXPECT_EQ(page_->GetResourceName(rgb), "DeviceRGB");
  EXPECT_EQ(page_->AddResource(rgb), "DeviceRGB");
  EXPECT_TRUE(page_->GetEntries(ERK_ColorSpace).empty());
  EXPECT_TRUE(page_->GetResource("Pattern", ERK_ColorSpace));
  // Made at the first use, then the same one every time, from any thread.
  EXPECT_EQ(page_->GetResource("DeviceRGB", ERK_ColorSpace), rgb);
  std::shared_ptr<Resource> grays[2];
  std::thread other([&] { grays[0] = page_->GetResource("DeviceGray", ERK_ColorSpace); });
  grays[1] = page_->GetResource("DeviceGray", ERK_ColorSpace);
  other.join();
  ASSERT_TRUE(grays[0]);
  EXPECT_EQ(grays[0], grays[1]);
  EXPECT_NE(grays[0], rgb);
  EXPECT_EQ(page_->GetResourceName(grays[0]), "DeviceGray");
  // Another repository's default is not this one's.
  PageRepository form(store_);
  EXPECT_EQ(form.GetResourceName(rgb), "");
  EXPECT_EQ(form.GetResourceName(form.GetResource("DeviceRGB", ERK_ColorSpace)), "DeviceRGB");
}

TEST_F(PageRepositoryTest, FormFallsBackToThePageAndNamesNewFontsAfterIt) {
  ASSERT_TRUE(page_->GetResource("F0", ERK_Font));
  ASSERT_TRUE(page_->GetResource("F1", ERK_Font));
  auto form = std::make_shared<PageRepository>(store_);
  form->SetParent(page_, false);
  EXPECT_EQ(form->GetResource("F1", ERK_Font), page_->GetResource("F1", ERK_Font));
  EXPECT_TRUE(form->GetEntries(ERK_Font).empty());

  const auto symbol = Shared(10, ERK_Font);
  EXPECT_EQ(form->AddResource(symbol), "F2");
  EXPECT_EQ(form->AddResource(symbol), "F2");
  EXPECT_EQ(form->GetEntries(ERK_Font).size(), 1u);
  EXPECT_EQ(store_->GetUseCount(symbol), 1);
  // Not registered in the page without the flag.
  EXPECT_EQ(page_->GetResourceName(symbol), "");

  // A resource the page knows keeps the page's name in the form.
  EXPECT_EQ(form->AddResource(page_->GetResource("F0", ERK_Font)), "F0");

  // With the flag the page names it too.
  auto registering = std::make_shared<PageRepository>(store_);
  registering->SetParent(page_, true);
  const auto xobject = Shared(9, ERK_XObject);
  EXPECT_EQ(registering->AddResource(xobject), "X1");
  EXPECT_EQ(page_->GetResourceName(xobject), "X1");
}

TEST_F(PageRepositoryTest, NewNamesAvoidNamesNotYetResolved) {
  // Nothing resolved yet: F0 and F1 are still taken by the dictionary.
  EXPECT_EQ(page_->AddResource(Shared(10, ERK_Font)), "F2");
}

TEST_F(PageRepositoryTest, UsesBalanceAndEntriesResolveAgainAfterClearing) {
  const auto f0 = page_->GetResource("F0", ERK_Font);
  const auto x0 = page_->GetResource("X0", ERK_XObject);
  EXPECT_EQ(store_->GetUseCount(f0), 1);
  page_->ClearEntries();
  EXPECT_EQ(store_->GetUseCount(f0), 0);
  EXPECT_EQ(store_->GetUseCount(x0), 0);
  EXPECT_FALSE(f0->IsLoaded());
  EXPECT_TRUE(page_->GetEntries(ERK_Font).empty());
  EXPECT_EQ(page_->GetResource("F0", ERK_Font), f0);
  EXPECT_TRUE(f0->IsLoaded());
  EXPECT_EQ(store_->GetUseCount(f0), 1);
  // The maps went with their memory; the dictionary's names are still taken.
  EXPECT_EQ(page_->AddResource(Shared(10, ERK_Font)), "F2");
  EXPECT_EQ(page_->GetEntries(ERK_Font).size(), 2u);
  page_.reset();
  EXPECT_EQ(store_->GetUseCount(f0), 0);
}

// Content written anew names its resources again, in any order: each gets back the name it had,
// a new one is given none of those names, and once the old uses are given back names are made as
// before.
TEST_F(PageRepositoryTest, ResourcesNamedAgainKeepTheirNamesUntilTheTakenUsesGoBack) {
  const auto courier = page_->GetResource("F1", ERK_Font);
  const auto helvetica = page_->GetResource("F0", ERK_Font);
  const auto symbol = Shared(10, ERK_Font);
  const auto form = Shared(7, ERK_XObject);
  ASSERT_TRUE(courier && helvetica);
  const auto added = Shared(9, ERK_XObject);
  ASSERT_EQ(page_->AddResource(added), "X1");
  // The page's dictionary no longer names what it had: the names must come from the taken entries.
  page_->LoadResources(nullptr);

  auto taken = page_->TakeEntries();
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_TRUE(page_->GetEntries(ERK_Font).empty());
  // A new resource first: F0 and F1 stay for their fonts, X1 for its XObject.
  EXPECT_EQ(page_->AddResource(symbol), "F2");
  EXPECT_EQ(page_->AddResource(courier), "F1");
  EXPECT_EQ(page_->AddResource(form), "X0");
  EXPECT_EQ(page_->AddResource(added), "X1");
  EXPECT_EQ(page_->AddResource(helvetica), "F0");
  EXPECT_EQ(page_->AddResource(helvetica), "F0");
  EXPECT_EQ(store_->GetUseCount(courier), 2);
  page_->ReleaseTaken(taken);
  EXPECT_EQ(store_->GetUseCount(courier), 1);
  EXPECT_EQ(store_->GetUseCount(helvetica), 1);

  // Nothing is kept past ReleaseTaken: names are made anew.
  taken = page_->TakeEntries();
  EXPECT_EQ(page_->AddResource(symbol), "F2");
  page_->ReleaseTaken(taken);
  EXPECT_EQ(page_->AddResource(helvetica), "F1");
  page_->ClearEntries();
  EXPECT_EQ(page_->AddResource(courier), "F0");
}

TEST_F(PageRepositoryTest, ResourcesDictionaryFromTheMaps) {
  PageRepository empty(store_);
  EXPECT_FALSE(empty.BuildResourcesDictionary());

  page_->GetResource("F1", ERK_Font);
  page_->GetResource("X0", ERK_XObject);
  PDFObjectDictionary inline_;
  inline_.Set("CA", PDFObjectReal(0.5f));
  const auto direct = store_->GetResourceAs<Resource>(ERK_ExtGState, &inline_);
  EXPECT_EQ(page_->AddResource(direct), "Gs0");
  const auto built = page_->BuildResourcesDictionary();
  ASSERT_TRUE(built);
  EXPECT_EQ(built->Size(), 3u);
  const auto* fonts = static_cast<const PDFObjectDictionary*>(built->Get("Font"));
  ASSERT_TRUE(fonts);
  EXPECT_TRUE(fonts->Get("F1")->IsEqual(std::make_unique<PDFObjectReference>(6, 0).get()));
  // An inline resource is written as a copy of itself.
  const auto* states = static_cast<const PDFObjectDictionary*>(built->Get("ExtGState"));
  ASSERT_TRUE(states);
  EXPECT_TRUE(states->Get("Gs0")->IsEqual(&inline_));
}

TEST_F(PageRepositoryTest, ARepositoryWithNoEntryAnswersForEveryKindAndStillRefusesOthers) {
  PageRepository form(store_);
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(form.GetEntries(kind).empty());
    EXPECT_FALSE(form.HasResource(kind, "F0"));
    EXPECT_FALSE(form.GetResource("F0", kind));
  }
  EXPECT_EQ(form.GetResourceName(Shared(5, ERK_Font)), "");
  form.ReleaseResources();
  for (const std::int32_t kind : {-1, kResourceKindCount}) EXPECT_THROW(form.GetEntries(kind), std::out_of_range);
  // The first entry of one kind leaves the others empty.
  EXPECT_EQ(form.AddResource(Shared(10, ERK_Font)), "F0");
  EXPECT_EQ(form.GetEntries(ERK_Font).size(), 1u);
  EXPECT_TRUE(form.GetEntries(ERK_XObject).empty());
}

}  // namespace
}  // namespace page_repository_test
}  // namespace Core
