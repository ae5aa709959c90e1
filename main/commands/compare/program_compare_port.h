#pragma once
// The program's side of the compare command: the open documents of the registry, the compare
// dialog over them and over files it loads (kept, with the working copies of changed open
// documents, until the next comparison asks again or the port goes), the comparison by the core
// job into the empty template, and the result opened as a document of the user's. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/commands/compare/compare_port.h"

namespace Documents {
class DocumentController;
class DocumentRegistry;
class DocumentUi;
class FileOpenManager;
class PDFDocument;
}  // namespace Documents

namespace Core {
class Document;
}

namespace Commands {

class ProgramComparePort : public ComparePort {
 public:
  // A document of a request that is no open document: a file the dialog loaded, or the working
  // copy of a changed open document.
  class ChosenDocument;

  ProgramComparePort(Documents::DocumentRegistry& registry, Documents::FileOpenManager& fileOpen,
                     Documents::DocumentUi& ui);
  ~ProgramComparePort() override;

  std::vector<Command::DocumentPort*> OpenDocuments() override;
  std::optional<CompareRequest> AskRequest(const std::vector<Command::DocumentPort*>& documents,
                                           const std::wstring& user, const std::wstring& program) override;
  std::optional<CompareRequest> FileRequest(const std::filesystem::path& file, Command::DocumentPort* document,
                                            const std::wstring& user, const std::wstring& program) override;
  std::unique_ptr<DocumentComparison> CreateComparison(const Core::DocumentAuthorInfo& author) override;
  bool OpenResult(const std::filesystem::path& path, const std::wstring& title) override;

  // The core document of a request's document; null for none.
  Core::Document* DocumentOf(Command::DocumentPort* port) const;
  // Full rights to the document: true when it is not protected or has no owner password, else
  // the owner password asked until right or cancelled.
  static bool RequestOwnerPassword(Core::Document& document, Documents::DocumentUi& ui);

 private:
  class Selection;

  Documents::DocumentRegistry& registry_;
  Documents::FileOpenManager& fileOpen_;
  Documents::DocumentUi& ui_;
  std::unique_ptr<Selection> selection_;
};

}  // namespace Commands
