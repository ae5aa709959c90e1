#include "addins/recastlink/document_kind.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <optional>

#include "common/installer/installed_products.h"
#include "platform/wide_path.h"

namespace RecasterLib {

namespace {

std::wstring LowerExtension(const std::wstring& path) {
  const std::wstring name = Platform::FromPath(Platform::ToPath(path).filename());
  const auto dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return {};
  std::wstring extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension;
}

// The kind for an application's formats: a newer generation reads them all; the oldest reads the
// newer (x-ending) format only with the compatibility pack. Nothing when the application is absent.
std::optional<DocumentKind> ForApplication(int app, DocumentKind kind, bool newerFormat, bool compatibilityPack,
                                           const Common::ProductDatabase& db) {
  if (Common::IsOfficeAppInstalled(app, Common::Office2007, db) ||
      Common::IsOfficeAppInstalled(app, Common::Office2010, db)) {
    return kind;
  }
  if (Common::IsOfficeAppInstalled(app, Common::Office2003, db)) {
    return newerFormat && !compatibilityPack ? DocumentKind::Other : kind;
  }
  return std::nullopt;
}

}  // namespace

DocumentKind GetDocumentKind(const std::wstring& path, const Common::ProductDatabase& db) {
  const std::wstring extension = LowerExtension(path);
  if (extension.empty()) return DocumentKind::Other;
  const bool pack = Common::IsOfficeCompatibilityPackInstalled(db);
  if (extension == L".doc" || extension == L".docx" || extension == L".rtf") {
    if (auto kind = ForApplication(Common::OfficeWord, DocumentKind::Word, extension == L".docx", pack, db)) {
      return *kind;
    }
  } else if (extension == L".xls" || extension == L".xlsx") {
    if (auto kind = ForApplication(Common::OfficeExcel, DocumentKind::Excel, extension == L".xlsx", pack, db)) {
      return *kind;
    }
  } else if (extension == L".ppt" || extension == L".pptx") {
    if (auto kind =
            ForApplication(Common::OfficePowerPoint, DocumentKind::PowerPoint, extension == L".pptx", pack, db)) {
      return *kind;
    }
  } else if (extension == L".html" || extension == L".htm") {
    if (Common::IsOfficeAppInstalledAnyGeneration(Common::OfficeWord, db)) return DocumentKind::WordHtml;
  }
  return DocumentKind::Other;
}

}  // namespace RecasterLib
