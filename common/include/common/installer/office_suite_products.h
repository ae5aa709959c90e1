#pragma once
// The product database of this platform: the office suite (LibreOffice) stands in for Office.
// Each installed suite module is listed as the newest generation's stand-alone application that
// it plays: Writer as Word, Calc as Excel, Impress as PowerPoint, Draw as Publisher.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "common/installer/product_database.h"

namespace Common {

enum class SuiteModule { Writer, Calc, Impress, Draw };

class OfficeSuiteProducts : public ProductDatabase {
 public:
  explicit OfficeSuiteProducts(std::set<SuiteModule> modules);

  std::optional<std::wstring> ProductCode(std::size_t index) const override;
  std::wstring Property(const std::wstring& productCode, const std::wstring& name) const override;
  int FeatureState(const std::wstring&, const std::wstring&) const override { return 0; }

 private:
  std::set<SuiteModule> modules_;
};

// The modules of the suite whose "soffice" is `soffice` (links followed): each one ships its
// configuration as share/registry/<module>.xcd beside the program folder. None without soffice.
std::set<SuiteModule> InstalledSuiteModules(const std::optional<std::filesystem::path>& soffice);

}  // namespace Common
