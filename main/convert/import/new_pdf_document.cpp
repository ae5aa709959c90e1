#include "main/convert/import/new_pdf_document.h"

#include <optional>
#include <system_error>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/write/save_context.h"
#include "platform/module_path.h"

namespace Converter::Import {

namespace fs = std::filesystem;

fs::path EmptyTemplatePath() {
  const std::optional<fs::path> program = Platform::ExecutablePath();
  if (!program) return {};
  fs::path path = program->parent_path() / "Templates" / "Empty.template";
  std::error_code error;
  return fs::is_regular_file(path, error) ? path : fs::path();
}

NewPdfDocument::NewPdfDocument() : Core::Document(Core::EngineServices()) {}

bool NewPdfDocument::LoadTemplate(const fs::path& templatePath) {
  if (templatePath.empty()) return false;
  try {
    SetAuthorInfo({Common::GetCurrentUserName(), Common::kProductNameW, {}});
    return Load(templatePath);
  } catch (...) {
    Core::LogCaught("main/convert", "a new document's template did not load");
    return false;
  }
}

bool NewPdfDocument::SaveNew(const fs::path& target) {
  std::error_code error;
  const bool existed = fs::exists(fs::symlink_status(target, error));
  bool saved = false;
  try {
    SetAuthorInfo({});
    Core::SaveContext context;
    saved = Save(target, false, context) == 0;
  } catch (...) {
    Core::LogCaught("main/convert", "a new document was not saved");
    saved = false;
  }
  // A save that failed after its rename must not leave a file that looks converted.
  if (!saved && !existed) fs::remove(target, error);
  return saved;
}

}  // namespace Converter::Import
