#include "main/document/program/program_document_ui.h"

#include <vector>

#include "core/objects/write/save_context.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/settings/file_kind.h"
#include "main/dialogs/files/open_file_dialog.h"
#include "main/dialogs/files/save_as_dialog.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/progress/thread_launcher.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {
constexpr int kOk = 1;
constexpr int kOptimizedPdf = 2;
}  // namespace

void ProgramDocumentUi::ShowMessage(const std::wstring& text, unsigned iconKind) {
  Message::Show(DocumentController::kProduct, text, kOk, iconKind);
}

int ProgramDocumentUi::AskYesNoCancel(const std::wstring& text) {
  Message::Buttons buttons;
  Message::MakeButtons(buttons, kYes);
  Message::MakeButtons(buttons, kNo);
  Message::MakeButtons(buttons, kCancel);
  return Message::ShowButtons(DocumentController::kProduct, text, buttons, kIconQuestion);
}

bool ProgramDocumentUi::AskOkCancel(const std::wstring& text) {
  Message::Buttons buttons;
  Message::MakeButtons(buttons, kOk);
  Message::MakeButtons(buttons, kCancel);
  return Message::ShowButtons(DocumentController::kProduct, text, buttons, kIconWarning,
                              Dialogs::SkinDialog::MainWindow()) == kOk;
}

std::optional<std::wstring> ProgramDocumentUi::AskPassword(const std::wstring& prompt) {
  // The jobs that load a copy of a protected document ask from their worker, under their progress
  // dialog: the question is put on the GUI thread.
  return Platform::Ui::GuiThread::Send([&]() -> std::optional<std::wstring> {
    Dialogs::AskPasswordDialog dialog(prompt);
    if (dialog.DoModal() == kCancel) return std::nullopt;
    return dialog.GetPassword();
  });
}

std::optional<std::filesystem::path> ProgramDocumentUi::AskOpenPath() {
  // Every kind the open road takes, converted when it is no PDF: "All supported" first (the
  // filters go in the order of their flags), the office kinds while the suite converts them, and
  // "All files" last.
  using Kind = Command::FileKind;
  std::vector<int> kinds{Kind::kAllSupported, Kind::kPdf,  Kind::kPng, Kind::kJpeg,      Kind::kGif,     Kind::kBitmap,
                         Kind::kTiff,         Kind::kText, Kind::kWwf, Kind::kComicBook, Kind::kAllFiles};
  if (const Command::ApplicationPort* application = Command::GetApplication()) {
    if (application->IsWordAvailable()) kinds.push_back(Kind::kWord);
    if (application->IsExcelAvailable()) kinds.push_back(Kind::kExcel);
    if (application->IsPowerPointAvailable()) kinds.push_back(Kind::kPowerPoint);
  }
  Common::FilterBuilder::DescriptionMap types;
  for (const int kind : kinds)
    for (const auto& [flag, text] : Kind::Filters({kind})) types[static_cast<unsigned>(flag)] = text;
  Dialogs::OpenFileDialog dialog(types);
  if (dialog.DoModal() != kOk || dialog.GetPathName().empty()) return std::nullopt;
  return Platform::ToPath(dialog.GetPathName());
}

std::optional<DocumentUi::SaveChoice> ProgramDocumentUi::AskSavePath(const std::map<int, std::wstring>& formats,
                                                                     const std::filesystem::path& folder,
                                                                     const std::wstring& initialName, int filterIndex) {
  const auto optimized = formats.find(kOptimizedPdf);
  const int position = optimized == formats.end() ? static_cast<int>(formats.size()) + 1
                                                  : static_cast<int>(std::distance(formats.begin(), optimized)) + 1;
  // The dialog opens in the folder of the name it is given.
  Dialogs::SaveAsDialog dialog(
      position, folder.empty() ? initialName : Platform::FromPath(folder / Platform::ToPath(initialName)), formats);
  if (filterIndex > 0 && filterIndex == position) dialog.PreselectSettingsType();
  if (dialog.DoModal() != kOk || dialog.GetSelectedPath().empty()) return std::nullopt;
  return SaveChoice{Platform::ToPath(dialog.GetSelectedPath()), dialog.GetSelectedType()};
}

void ProgramDocumentUi::RunWithProgress(Core::SaveContext& context, const std::wstring& caption,
                                        const std::function<void()>& job) {
  ObserverGUI::Controls::ProgressDialog dialog(&context, &context);
  dialog.SetText(caption);
  ObserverGUI::ThreadLauncher launcher(job);
  boost::signals2::scoped_connection started = dialog.AddActionHandler([&launcher] { launcher(); });
  dialog.DoModal();
  // The job ends before anything it touched is looked at again.
  launcher.Join();
  dialog.Detach();
}

void ProgramDocumentUi::RunJobWithProgress(ObserverGUI::ProgressModel* model, ObserverGUI::Future& future,
                                           const std::wstring& caption, const std::function<void()>& job) {
  ObserverGUI::Controls::ProgressDialog dialog(model, &future);
  dialog.SetText(caption);
  ObserverGUI::ThreadLauncher launcher(job);
  boost::signals2::scoped_connection started = dialog.AddActionHandler([&launcher] { launcher(); });
  dialog.DoModal();
  launcher.Join();
  dialog.Detach();
}

void ProgramDocumentUi::ShellOpen(const std::filesystem::path& path) {
  if (shellOpen_) shellOpen_(path);
}

void ProgramDocumentUi::ShowCaptionedMessage(const std::wstring& caption, const std::wstring& text, unsigned iconKind) {
  Message::Show(caption, text, kOk, iconKind);
}

std::optional<std::filesystem::path> ProgramDocumentUi::AskOpenFormData(const std::filesystem::path& folder,
                                                                        const std::wstring& name) {
  Platform::Ui::FileDialogRequest request;
  request.title = Dialogs::DialogText(L"IDC_ACTION_IMPORT_DATA", L"Import form data");
  request.folder = folder;
  request.fileName = name;
  request.filters = {{L"FDF (*.fdf)", L"*.fdf"}};
  const Platform::Ui::FileDialogResult result =
      Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  return result.paths.front();
}

}  // namespace Documents
