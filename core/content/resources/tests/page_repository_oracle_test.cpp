// Page resource maps over the pages of real files with generic resource kinds: every name
// resolves, forms fall back to their page, new names clash with nothing, and the maps written
// back and saved pass qpdf's check.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/content/resources/page_repository.h"
#include "core/content/resources/tests/test_kinds.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace {

class PageRepositoryOracleTest : public ::testing::TestWithParam<const char*> {};

// Every name of every kind in the repository's dictionary resolves to a resource known by a
// name that maps to it; answers the names seen per kind.
void ExpectNamesResolve(PageRepository& repository, const std::string& where) {
  const PDFObjectDictionary* resources = repository.GetResourcesDictionary();
  if (!resources) return;
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
    const PDFObject* entry = resources->Get(ResourceKindKey(kind));
    const PDFObject* resolved = entry ? entry->Resolve(repository.GetFile()) : nullptr;
    if (!resolved || resolved->GetType() != EPOT_Dictionary) continue;
    for (const auto& [name, value] : static_cast<const PDFObjectDictionary&>(*resolved)) {
      const auto resource = repository.GetResource(name, kind);
      ASSERT_TRUE(resource) << where << " " << ResourceKindKey(kind) << " " << name;
      EXPECT_EQ(repository.GetResource(repository.GetResourceName(resource), kind), resource) << where << name;
    }
  }
}

TEST_P(PageRepositoryOracleTest, NamesResolveFallBackAndSaveBack) {
  const auto sample = KeloTest::SamplePath(GetParam());
  KELO_REQUIRE_FILE(sample);
  DocumentServices services;
  services.resourceFactories = TestKinds::Factories();
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(sample));
  const auto store = document.GetRepository();
  int forms = 0;
  for (int index = 0; index < document.GetPageCount(); ++index) {
    PdfPage& leaf = document.GetPage(index)->GetLeaf();
    if (!leaf.GetResources()) continue;
    const std::string where = std::string(GetParam()) + " page " + std::to_string(index + 1);
    auto page = std::make_shared<PageRepository>(store);
    page->LoadResources(leaf.GetResources()->Save().get());
    ExpectNamesResolve(*page, where);

    // Forms with resources of their own, over the page's.
    for (const auto& [name, xobject] : page->GetEntries(ERK_XObject)) {
      const PDFObject* object =
          xobject->GetReference() ? document.GetPDFFile().LoadObjByRef(*xobject->GetReference()) : nullptr;
      if (!object || object->GetType() != EPOT_Stream) continue;
      const PDFObject* formResources = static_cast<const PDFObjectStream*>(object)->Get("Resources");
      if (!formResources) continue;
      ++forms;
      PageRepository form(store);
      form.SetParent(page, false);
      form.LoadResources(formResources);
      ExpectNamesResolve(form, where + " form " + name);
      for (const auto& [pageName, resource] : page->GetEntries(ERK_Font)) {
        EXPECT_TRUE(form.GetResource(pageName, ERK_Font)) << where << " fallback " << pageName;
      }
      const std::string fresh = form.AddResource(std::make_shared<TestKinds::TestResource>(ERK_Font));
      EXPECT_FALSE(page->HasResource(ERK_Font, fresh)) << where << " " << fresh;
      EXPECT_EQ(form.GetEntries(ERK_Font).count(fresh), 1u);
    }

    // Written back from the maps.
    const auto rebuilt = page->BuildResourcesDictionary();
    if (rebuilt) leaf.SetResources(std::make_unique<CPDF_Dictionary>(rebuilt.get(), 0, "resources"));
    leaf.Save();
  }
  if (std::string(GetParam()) == "ccitt-pdftex-v14.pdf") EXPECT_GT(forms, 0);

  KeloTest::ScratchFolder scratch;
  SaveContext context;
  ASSERT_EQ(document.SaveTo(scratch / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(scratch / "out.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Samples, PageRepositoryOracleTest,
                         ::testing::Values("linearized-xrefstm-xetex.pdf", "ccitt-pdftex-v14.pdf",
                                           "word-cid-truetype-hybrid.pdf"));

}  // namespace
}  // namespace Core
