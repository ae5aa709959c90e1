#include "common/installer/office_suite_products.h"

#include <system_error>
#include <vector>

namespace Common {

namespace {

// Product codes of the newest generation's stand-alone applications.
std::wstring CodeOf(SuiteModule module) {
  switch (module) {
    case SuiteModule::Writer: return L"{90140000-001B-0000-0000-0000000FF1CE}";
    case SuiteModule::Calc: return L"{90140000-0016-0000-0000-0000000FF1CE}";
    case SuiteModule::Impress: return L"{90140000-0018-0000-0000-0000000FF1CE}";
    case SuiteModule::Draw: return L"{90140000-0019-0000-0000-0000000FF1CE}";
  }
  return {};
}

const wchar_t* NameOf(SuiteModule module) {
  switch (module) {
    case SuiteModule::Writer: return L"LibreOffice Writer";
    case SuiteModule::Calc: return L"LibreOffice Calc";
    case SuiteModule::Impress: return L"LibreOffice Impress";
    case SuiteModule::Draw: return L"LibreOffice Draw";
  }
  return L"";
}

}  // namespace

OfficeSuiteProducts::OfficeSuiteProducts(std::set<SuiteModule> modules) : modules_(std::move(modules)) {}

std::optional<std::wstring> OfficeSuiteProducts::ProductCode(std::size_t index) const {
  if (index >= modules_.size()) return std::nullopt;
  auto it = modules_.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return CodeOf(*it);
}

std::wstring OfficeSuiteProducts::Property(const std::wstring& productCode, const std::wstring& name) const {
  if (name != L"ProductName") return {};
  for (const SuiteModule module : modules_) {
    if (CodeOf(module) == productCode) return NameOf(module);
  }
  return {};
}

std::set<SuiteModule> InstalledSuiteModules(const std::optional<std::filesystem::path>& soffice) {
  std::set<SuiteModule> modules;
  if (!soffice) return modules;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::canonical(*soffice, error);
  if (error) return modules;
  const std::filesystem::path registry = program.parent_path().parent_path() / "share" / "registry";
  const std::pair<SuiteModule, const char*> files[] = {{SuiteModule::Writer, "writer.xcd"},
                                                       {SuiteModule::Calc, "calc.xcd"},
                                                       {SuiteModule::Impress, "impress.xcd"},
                                                       {SuiteModule::Draw, "draw.xcd"}};
  for (const auto& [module, file] : files) {
    if (std::filesystem::is_regular_file(registry / file, error)) modules.insert(module);
  }
  return modules;
}

}  // namespace Common
