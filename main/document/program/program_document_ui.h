#pragma once
// What documents ask of the user, through the program's own dialogs: the message box, the
// password prompt, the open and Save As dialogs and the progress dialog. GUI thread only.

#include "main/document/controller/document_ui.h"

namespace Documents {

class ProgramDocumentUi : public DocumentUi {
 public:
  // `shellOpen` hands a file to the desktop; nothing by default.
  explicit ProgramDocumentUi(std::function<void(const std::filesystem::path&)> shellOpen = {})
      : shellOpen_(std::move(shellOpen)) {}

  void ShowMessage(const std::wstring& text, unsigned iconKind) override;
  int AskYesNoCancel(const std::wstring& text) override;
  bool AskOkCancel(const std::wstring& text) override;
  std::optional<std::wstring> AskPassword(const std::wstring& prompt) override;
  std::optional<std::filesystem::path> AskOpenPath() override;
  std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>& formats, const std::filesystem::path& folder,
                                        const std::wstring& initialName, int filterIndex) override;
  void RunWithProgress(Core::SaveContext& context, const std::wstring& caption,
                       const std::function<void()>& job) override;
  void RunJobWithProgress(ObserverGUI::ProgressModel* model, ObserverGUI::Future& future, const std::wstring& caption,
                          const std::function<void()>& job) override;
  void ShellOpen(const std::filesystem::path& path) override;
  void ShowCaptionedMessage(const std::wstring& caption, const std::wstring& text, unsigned iconKind) override;
  std::optional<std::filesystem::path> AskOpenFormData(const std::filesystem::path& folder,
                                                       const std::wstring& name) override;

 private:
  std::function<void(const std::filesystem::path&)> shellOpen_;
};

}  // namespace Documents
