#pragma once
// The installed-files manifest that the install step writes: one line per component of the
// product "Kelo PDF 5", its braced id, a tab and the absolute path of its key file. Read as an
// installer database holding that one product; a missing manifest holds no product at all.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/installer/product_database.h"
#include "common/product_name.h"
#include "services/aidwarden/component_database.h"

namespace Aidwarden {

inline constexpr auto& kProductName = Common::kProductNameW;
inline constexpr wchar_t kProductCode[] = L"{5E0C1C4A-8B0D-4E27-9D3B-2F6A1C7E4B90}";
// The manifest's name, beside the service's program.
inline constexpr char kManifestName[] = "kelo-pdf-5-aidwarden.components";

class InstalledManifest final : public Common::ProductDatabase, public ComponentDatabase {
 public:
  // Lines that are not an id, a tab and a path are skipped.
  static InstalledManifest Read(const std::filesystem::path& file);
  explicit InstalledManifest(std::vector<std::pair<std::wstring, std::wstring>> components, bool present = true);

  std::optional<std::wstring> ProductCode(std::size_t index) const override;
  std::wstring Property(const std::wstring& productCode, const std::wstring& name) const override;
  int FeatureState(const std::wstring& productCode, const std::wstring& feature) const override;

  std::optional<std::wstring> ComponentId(std::size_t index) const override;
  std::wstring ComponentPath(const std::wstring& productCode, const std::wstring& componentId) const override;

 private:
  std::vector<std::pair<std::wstring, std::wstring>> components_;
  bool present_;
};

}  // namespace Aidwarden
