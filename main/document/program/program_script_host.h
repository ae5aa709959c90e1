#pragma once
// What the scripts of one open document reach of the program: the document of its controller, the
// page and zoom of its first view, the save-changes close, the mail composer, the Open file dialog
// and the empty template beside the program. A script's print request opens the print dialog
// (a document never prints without the user's dialog), unless the document refuses printing.

#include <memory>

#include "core/forms/script/script_document_host.h"

namespace Documents {

class DocumentController;

class ProgramScriptHost : public JavaScript::ScriptDocumentHost {
 public:
  explicit ProgramScriptHost(DocumentController& controller) : controller_(controller) {}

  Core::Document* GetDocument() override;
  std::optional<int> GetCurrentPage() override;
  void GoToPage(int index) override;
  std::optional<float> GetZoom() override;
  void SetZoom(float percent) override;
  bool MayPrint() override;
  // The print dialog, when the document lets itself be printed.
  void Print() override;
  void CloseWithPrompt() override;
  void Mail(const JavaScript::MailRequest& request) override;
  std::optional<std::filesystem::path> BrowseForFile() override;
  std::unique_ptr<Core::Document> LoadEmptyTemplate() override;
  void ShowInsertedPage(int index) override;
  void LayersChanged(bool states) override;

 private:
  DocumentController& controller_;
};

}  // namespace Documents
