#include "services/aidwarden/installed_manifest.h"

#include <fstream>

#include "common/text_conversion.h"

namespace Aidwarden {

InstalledManifest InstalledManifest::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return InstalledManifest({}, false);
  std::vector<std::pair<std::wstring, std::wstring>> components;
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == 0 || tab == line.npos || tab + 1 == line.size()) continue;
    components.emplace_back(Common::Utf8ToWide(line.substr(0, tab)), Common::Utf8ToWide(line.substr(tab + 1)));
  }
  return InstalledManifest(std::move(components));
}

InstalledManifest::InstalledManifest(std::vector<std::pair<std::wstring, std::wstring>> components, bool present)
    : components_(std::move(components)), present_(present) {}

std::optional<std::wstring> InstalledManifest::ProductCode(std::size_t index) const {
  if (!present_ || index != 0) return std::nullopt;
  return kProductCode;
}

std::wstring InstalledManifest::Property(const std::wstring& productCode, const std::wstring& name) const {
  if (present_ && productCode == kProductCode && name == L"ProductName") return kProductName;
  return {};
}

int InstalledManifest::FeatureState(const std::wstring&, const std::wstring&) const { return 0; }

std::optional<std::wstring> InstalledManifest::ComponentId(std::size_t index) const {
  if (index >= components_.size()) return std::nullopt;
  return components_[index].first;
}

std::wstring InstalledManifest::ComponentPath(const std::wstring& productCode, const std::wstring& componentId) const {
  if (productCode != kProductCode) return {};
  for (const auto& [id, path] : components_) {
    if (id == componentId) return path;
  }
  return {};
}

}  // namespace Aidwarden
