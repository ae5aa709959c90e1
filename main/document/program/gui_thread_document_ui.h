#pragma once
// A document's questions asked from a worker thread: every call runs on the GUI thread, through
// the user interface it wraps, while the worker waits for the answer.

#include "main/document/controller/document_ui.h"

namespace Documents {

class GuiThreadDocumentUi : public DocumentUi {
 public:
  explicit GuiThreadDocumentUi(DocumentUi& ui) : ui_(ui) {}

  void ShowMessage(const std::wstring& text, unsigned iconKind) override;
  int AskYesNoCancel(const std::wstring& text) override;
  bool AskOkCancel(const std::wstring& text) override;
  std::optional<std::wstring> AskPassword(const std::wstring& prompt) override;
  std::optional<std::filesystem::path> AskOpenPath() override;
  std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>& formats, const std::filesystem::path& folder,
                                        const std::wstring& initialName, int filterIndex) override;
  void RunWithProgress(Core::SaveContext& context, const std::wstring& caption,
                       const std::function<void()>& job) override;
  void ShellOpen(const std::filesystem::path& path) override;

 private:
  DocumentUi& ui_;
};

}  // namespace Documents
