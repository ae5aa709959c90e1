#include "main/document/program/gui_thread_document_ui.h"

#include "platform/ui/gui_thread.h"

namespace Documents {

using Platform::Ui::GuiThread;

void GuiThreadDocumentUi::ShowMessage(const std::wstring& text, unsigned iconKind) {
  GuiThread::Send([&] { ui_.ShowMessage(text, iconKind); });
}

int GuiThreadDocumentUi::AskYesNoCancel(const std::wstring& text) {
  return GuiThread::Send([&] { return ui_.AskYesNoCancel(text); });
}

bool GuiThreadDocumentUi::AskOkCancel(const std::wstring& text) {
  return GuiThread::Send([&] { return ui_.AskOkCancel(text); });
}

std::optional<std::wstring> GuiThreadDocumentUi::AskPassword(const std::wstring& prompt) {
  return GuiThread::Send([&] { return ui_.AskPassword(prompt); });
}

std::optional<std::filesystem::path> GuiThreadDocumentUi::AskOpenPath() {
  return GuiThread::Send([&] { return ui_.AskOpenPath(); });
}

std::optional<DocumentUi::SaveChoice> GuiThreadDocumentUi::AskSavePath(const std::map<int, std::wstring>& formats,
                                                                       const std::filesystem::path& folder,
                                                                       const std::wstring& initialName,
                                                                       int filterIndex) {
  return GuiThread::Send([&] { return ui_.AskSavePath(formats, folder, initialName, filterIndex); });
}

void GuiThreadDocumentUi::RunWithProgress(Core::SaveContext& context, const std::wstring& caption,
                                          const std::function<void()>& job) {
  GuiThread::Send([&] { ui_.RunWithProgress(context, caption, job); });
}

void GuiThreadDocumentUi::ShellOpen(const std::filesystem::path& path) {
  GuiThread::Send([&] { ui_.ShellOpen(path); });
}

}  // namespace Documents
