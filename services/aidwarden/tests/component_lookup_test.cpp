// The installer lookups over a product list and a component list of the test's own.

#include <gtest/gtest.h>

#include "common/installer/product_list.h"
#include "services/aidwarden/component_lookup.h"
#include "services/aidwarden/installed_manifest.h"

namespace component_lookup_test {
namespace {

using Aidwarden::GetProductComponentPath;
using Aidwarden::IsComponentInstalled;

constexpr wchar_t kId[] = L"{62175BAA-D4B3-4374-9ECB-65EEB219816F}";

class Components final : public Aidwarden::ComponentDatabase {
 public:
  // product code -> (component id -> path); the ids are listed in the order given.
  std::vector<std::wstring> ids;
  std::map<std::wstring, std::map<std::wstring, std::wstring>> paths;

  std::optional<std::wstring> ComponentId(std::size_t index) const override {
    if (index >= ids.size()) return std::nullopt;
    return ids[index];
  }
  std::wstring ComponentPath(const std::wstring& product, const std::wstring& id) const override {
    const auto found = paths.find(product);
    if (found == paths.end() || !found->second.contains(id)) return {};
    return found->second.at(id);
  }
};

TEST(ComponentLookupTest, PresenceIsAskedOfTheUpperCaseIdWithItsBraces) {
  Components components;
  components.ids = {L"{E1221980-3C7E-4934-886A-F93C27C387BD}", kId};
  const struct {
    const wchar_t* id;
    bool installed;
  } cases[] = {
      {kId, true},
      {L"{62175baa-d4b3-4374-9ecb-65eeb219816f}", true},
      {L"62175BAA-D4B3-4374-9ECB-65EEB219816F", false},
      {L"{28B5E485-A8D2-4E7C-BD71-93F32F788543}", false},
      {L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.installed, IsComponentInstalled(c.id, components)) << c.id;
}

TEST(ComponentLookupTest, ThePathComesFromTheFirstProductOfTheExactName) {
  const Common::ProductList products({
      {L"{A0000000-0000-0000-0000-000000000001}", {{L"ProductName", L"kelo pdf 5"}}, {}},
      {L"{A0000000-0000-0000-0000-000000000002}", {{L"ProductName", L"Kelo PDF 5"}}, {}},
      {L"{A0000000-0000-0000-0000-000000000003}", {{L"ProductName", L"Kelo PDF 5"}}, {}},
  });
  Components components;
  components.ids = {kId};
  components.paths[L"{A0000000-0000-0000-0000-000000000001}"][kId] = L"/wrong/case";
  components.paths[L"{A0000000-0000-0000-0000-000000000002}"][kId] = L"//:C:\\Kelo\\thumbnailer";
  components.paths[L"{A0000000-0000-0000-0000-000000000003}"][kId] = L"/second/product";

  EXPECT_EQ(std::filesystem::path("C:/Kelo/thumbnailer"),
            GetProductComponentPath(L"Kelo PDF 5", kId, products, components));
  EXPECT_EQ(std::filesystem::path("/wrong/case"), GetProductComponentPath(L"kelo pdf 5", kId, products, components));
  EXPECT_TRUE(GetProductComponentPath(L"KELO PDF 5", kId, products, components).empty());
  // The first product of the name answers, even without the component.
  EXPECT_TRUE(GetProductComponentPath(L"Kelo PDF 5", L"{OTHER}", products, components).empty());
}

TEST(ComponentLookupTest, APathThatDoesNotFitTheBufferIsRefusedWhole) {
  const Aidwarden::InstalledManifest fits({{kId, L"/" + std::wstring(Aidwarden::kComponentPathCapacity - 2, L'a')}});
  const Aidwarden::InstalledManifest tooLong({{kId, L"/" + std::wstring(Aidwarden::kComponentPathCapacity - 1, L'a')}});
  EXPECT_FALSE(GetProductComponentPath(Aidwarden::kProductName, kId, fits, fits).empty());
  EXPECT_TRUE(GetProductComponentPath(Aidwarden::kProductName, kId, tooLong, tooLong).empty());
}

TEST(ComponentLookupTest, AMissingManifestHoldsNoProduct) {
  const auto manifest = Aidwarden::InstalledManifest::Read("/nonexistent/kelo-pdf-5-aidwarden.components");
  EXPECT_FALSE(manifest.ProductCode(0));
  EXPECT_FALSE(IsComponentInstalled(kId, manifest));
  EXPECT_TRUE(GetProductComponentPath(Aidwarden::kProductName, kId, manifest, manifest).empty());
}

}  // namespace
}  // namespace component_lookup_test
