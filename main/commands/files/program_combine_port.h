#pragma once
// The program's side of the combine command: the registry's open documents (those kept only as
// ".wwf" left out), PDF files loaded with their open password asked on the GUI thread, the owner
// password of a combined document, the converters that run on the job's worker, and the result
// saved under a new name in the program's private temporary folder, beside the combine's own work
// folder. GUI thread, except the ports the workers call.

#include "main/commands/files/combine_port.h"
#include "main/document/program/gui_thread_document_ui.h"

namespace Documents {
class DocumentRegistry;
class DocumentUi;
}  // namespace Documents

namespace Commands {

class ProgramCombinePort : public CombinePort {
 public:
  ProgramCombinePort(Documents::DocumentRegistry& registry, Documents::DocumentUi& ui);

  Converter::Combine::CombineFilesController::Ports DialogPorts() override;
  void ResetViews(Core::Document& document) override;

 private:
  std::vector<std::pair<Core::Document*, std::wstring>> OpenDocuments() const;

  Documents::DocumentRegistry& registry_;
  Documents::DocumentUi& ui_;
  // What documents loaded on a worker ask through.
  Documents::GuiThreadDocumentUi workerUi_;
};

}  // namespace Commands
