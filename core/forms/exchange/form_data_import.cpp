#include "core/forms/exchange/form_data_import.h"

#include "core/document/actions/pdf_action_import_data.h"
#include "core/forms/exchange/fdf_document.h"
#include "core/forms/fields/acro_form.h"

namespace Core {

std::wstring FormDataImport::SuggestedName(const PDFActionImportData& action) {
  const auto specification = action.GetFileSpecification();
  if (!specification) return {};
  std::wstring name = specification->GetFileName();
  // A name of only dots would still name a folder.
  if (name.find_first_not_of(L'.') == std::wstring::npos) return {};
  return name;
}

bool FormDataImport::Import(const std::filesystem::path& confirmed, AcroForm& form) {
  const std::optional<FdfDocument> document = FdfDocument::Open(confirmed);
  if (!document) return false;
  form.ImportFDF(*document);
  return true;
}

}  // namespace Core
