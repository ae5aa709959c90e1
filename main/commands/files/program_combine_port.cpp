#include "main/commands/files/program_combine_port.h"

#include <memory>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "main/commands/compare/program_compare_port.h"
#include "main/convert/import/convert_file_to_pdf.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"
#include "platform/ui/gui_thread.h"

namespace Commands {

namespace fs = std::filesystem;
using Converter::Combine::CombineFilesController;
using Platform::Ui::GuiThread;

ProgramCombinePort::ProgramCombinePort(Documents::DocumentRegistry& registry, Documents::DocumentUi& ui)
    : registry_(registry), ui_(ui), workerUi_(ui) {}

std::vector<std::pair<Core::Document*, std::wstring>> ProgramCombinePort::OpenDocuments() const {
  std::vector<std::pair<Core::Document*, std::wstring>> open;
  for (const auto& controller : registry_.Documents()) {
    Documents::PDFDocument* document = controller ? controller->GetDocument() : nullptr;
    if (!document || !controller->IsLoaded() || document->IsWwf()) continue;
    open.emplace_back(document, document->HasNoPath() ? document->GetTitle() : std::wstring());
  }
  return open;
}

CombineFilesController::Ports ProgramCombinePort::DialogPorts() {
  CombineFilesController::Ports ports;
  ports.hasOpenDocuments = [this] { return !OpenDocuments().empty(); };
  ports.openDocuments = [this] { return OpenDocuments(); };
  // Loads on the loading or combining worker; a password is asked on the GUI thread.
  const auto load = [this](const fs::path& path) -> std::shared_ptr<Core::Document> {
    auto document = std::make_shared<Documents::PDFDocument>(workerUi_);
    try {
      if (document->Load(path)) return document;
    } catch (...) {
      Core::LogCaught("main/commands", "a file to combine did not load");
    }
    return nullptr;
  };
  ports.load = load;
  ports.job.load = load;
  ports.job.templatePath = Converter::Import::EmptyTemplatePath();
  ports.job.author = {Common::GetCurrentUserName(), Common::kProductNameW, {}};
  ports.job.ownerPassword = [this](Core::Document& document) {
    return GuiThread::Send([&] {
      if (auto* open = dynamic_cast<Documents::PDFDocument*>(&document)) return open->RequestOwnerPassword();
      return ProgramComparePort::RequestOwnerPassword(document, ui_);
    });
  };
  ports.job.isModified = [](Core::Document& document) {
    return GuiThread::Send([&] {
      auto* open = dynamic_cast<Documents::PDFDocument*>(&document);
      return open && open->IsModified();
    });
  };
  ports.job.convert = Converter::Import::ConvertFileToPdfHere;
  ports.job.office = Converter::Combine::OfficeProbe::System();
  try {
    const fs::path temporary = Core::PDFCore::GetTempDirectory();
    ports.workParent = temporary;
    ports.job.resultName = [] { return Core::PDFCore::MakeTempFileName("pdf"); };
  } catch (...) {
    // Without a temporary folder nothing converts and no result is saved: the combine fails.
    Core::LogCaught("main/commands", "no temporary folder for a combine");
  }
  return ports;
}

void ProgramCombinePort::ResetViews(Core::Document& document) {
  for (const auto& controller : registry_.Documents()) {
    if (!controller || controller->GetDocument() != &document) continue;
    if (Documents::DocumentViewLink* view = controller->GetFirstView()) view->ClearSelection();
  }
}

}  // namespace Commands
