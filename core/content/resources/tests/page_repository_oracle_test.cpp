// Page resource maps over the pages of real files with generic resource kinds: every name
// resolves, forms fall back to their page, new names clash with nothing, and the maps written
// back and saved pass qpdf's check.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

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
#include "testing/tool_runner.h"

namespace Core {
namespace page_repository_oracle_test {
namespace {

class PageRepositoryOracleTest : public ::testing::TestWithParam<const char*> {};

// Per page, in order: each resource kind's key ("/Font", ...) with the names qpdf reports in the
// page's own or inherited /Resources.
using PageNames = std::map<std::string, std::set<std::string>>;
std::vector<PageNames> QpdfResourceNames(const std::filesystem::path& pdf) {
  const auto result = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", pdf.string()});
  EXPECT_TRUE(result.QpdfSucceeded()) << result;
  const auto json = nlohmann::json::parse(result.output, nullptr, false);
  std::vector<PageNames> pages;
  if (json.is_discarded()) return pages;
  const auto& objects = json["qpdf"][1];
  const auto resolve = [&](const nlohmann::json& value) -> const nlohmann::json& {
    if (value.is_string() && objects.contains("obj:" + value.get<std::string>())) {
      return objects["obj:" + value.get<std::string>()]["value"];
    }
    return value;
  };
  for (const auto& page : json["pages"]) {
    const nlohmann::json* node = &objects["obj:" + page["object"].get<std::string>()]["value"];
    // Resources are inherited from the page tree.
    for (int depth = 0; node && node->is_object() && !node->contains("/Resources") && depth < 64; ++depth) {
      node = node->contains("/Parent") ? &resolve((*node)["/Parent"]) : nullptr;
    }
    PageNames names;
    if (node && node->is_object() && node->contains("/Resources")) {
      const auto& resources = resolve((*node)["/Resources"]);
      for (const auto& [kind, entries] : resources.items()) {
        const auto& dictionary = resolve(entries);
        if (!dictionary.is_object()) continue;
        for (const auto& [name, value] : dictionary.items()) names[kind].insert(name.substr(1));
      }
    }
    pages.push_back(std::move(names));
  }
  return pages;
}

std::vector<PageNames> ResourceNamesOf(const std::vector<PageNames>& pages, const std::set<std::string>& kinds) {
  std::vector<PageNames> kept;
  for (const PageNames& page : pages) {
    PageNames names;
    for (const auto& [kind, entries] : page) {
      if (kinds.count(kind) && !entries.empty()) names[kind] = entries;
    }
    kept.push_back(std::move(names));
  }
  return kept;
}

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
  if (std::string(GetParam()) == "ccitt-pdftex-v14.pdf") {
    EXPECT_GT(forms, 0);
  }

  KeloTest::ScratchFolder scratch;
  SaveContext context;
  ASSERT_EQ(document.SaveTo(scratch / "out.pdf", false, context), Document::kSaved) << document.GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(scratch / "out.pdf"));
  // The same names per kind on every page as before.
  std::set<std::string> kinds;
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) kinds.insert("/" + std::string(ResourceKindKey(kind)));
  const auto before = ResourceNamesOf(QpdfResourceNames(sample), kinds);
  const auto after = ResourceNamesOf(QpdfResourceNames(scratch / "out.pdf"), kinds);
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before.front().count("/Font")) << "qpdf's report was read";
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Samples, PageRepositoryOracleTest,
                         ::testing::Values("linearized-xrefstm-xetex.pdf", "ccitt-pdftex-v14.pdf",
                                           "word-cid-truetype-hybrid.pdf"));

}  // namespace
}  // namespace page_repository_oracle_test
}  // namespace Core
