#include "main/commands/program/update_checker.h"

#include <atomic>
#include <boost/algorithm/string/predicate.hpp>
#include <stdexcept>

#include "common/localization/localization_manager.h"
#include "common/shell_open.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/progress/thread_launcher.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"
#include "platform/wide_path.h"
#include "updatemanager/ocr_product.h"
#include "updatemanager/update_manager.h"

namespace UpdateChecker {

namespace {

const Common::LocalizationManager& Texts() { return Common::LocalizationManager::Instance(); }

// One-argument formatting of a looked-up text; empty when the text does not format.
std::wstring Format(const std::wstring& text, const std::wstring& argument) {
  try {
    return (Common::LocalizationManager::MakeFormat(text) % argument).str();
  } catch (const std::exception&) {
    return {};
  }
}

std::wstring Caption() { return Texts().LoadStringById(CommandId::kCheckUpdate); }

bool IsWebLink(const std::wstring& link) {
  return boost::algorithm::istarts_with(link, L"http://") || boost::algorithm::istarts_with(link, L"https://");
}

// The desktop's opener starts the browser on the link; false when it could not be started.
bool OpenLink(const std::wstring& link) {
  // A link of the service is opened only as a web page, never as a file or program.
  if (!IsWebLink(link)) return false;
  try {
    return Common::ShellOpen(Platform::ToPath(link));
  } catch (const std::exception&) {
    return false;
  }
}

// The queries of a check, as the progress dialog sees them: done once both are answered; they
// cannot be stopped (each ends within the service's time-out).
class QueryJob : public ObserverGUI::Future {
 public:
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return false; }
  bool Cancel() override { return false; }
  bool IsCancelled() const override { return false; }
  void Finish() {
    done_ = true;
    ObserverGUI::Future::Fire({this, PropertyDone});
  }

 private:
  std::atomic<bool> done_{false};
};

}  // namespace

bool PdfSoftwareUpdater::OfferUpdate() {
  const std::wstring text = Format(Texts().GetStringById(27), GetProductName());
  Message::Buttons buttons;
  buttons.Add(Texts().GetStringById(71), Message::Id::Yes).Add(Texts().GetStringById(303), Message::Id::No);
  if (Message::ShowButtons(Caption(), text, buttons, Message::Icon::Question, Dialogs::SkinDialog::MainWindow()) !=
      Message::Id::Yes)
    return false;
  return OpenLink(GetUpdateUrl());
}

bool AbbyyOcrPluginUpdater::OfferUpdate() {
  const std::wstring& upgrade = Texts().GetStringById(2691);
  Message::Buttons buttons;
  buttons.Add(upgrade, Message::Id::Yes).Add(Texts().GetString(L"IDS_CANCEL"), Message::Id::No);
  if (Message::ShowButtons(upgrade, Texts().GetStringById(70), buttons, Message::Icon::Question,
                           Dialogs::SkinDialog::MainWindow()) != Message::Id::Yes)
    return false;
  // The package is installed only once its signature checks; a link that is no web address is
  // not fetched. The choice counts whatever the download does.
  if (IsWebLink(GetUpdateUrl())) OCR::DownloadAndInstallOCRPlugin(OCR::DownloadLinkOf(GetUpdateUrl()));
  return true;
}

bool RunAutomaticCheck() { return RunCheck(std::make_shared<UpdateManager::AutomaticModeUpdate>()); }

bool RunManualCheck() { return RunCheck(MakeManualModeUpdate(), true); }

bool RunCheck(const std::shared_ptr<UpdateManager::ICheckForUpdatesProcces>& policy, bool showProgress) {
  // The service is asked away from the GUI thread, each call bounded by the service's time-out;
  // what it answered is offered here.
  UpdateManager::Updaters updaters;
  QueryJob job;
  ObserverGUI::ThreadLauncher launcher([&] {
    updaters.push_back(std::make_shared<PdfSoftwareUpdater>());
    if (UpdateManager::OcrProduct::IsEngineInstalled()) updaters.push_back(std::make_shared<AbbyyOcrPluginUpdater>());
    job.Finish();
  });
  if (showProgress) {
    ObserverGUI::Controls::ProgressDialog dialog(nullptr, &job, Dialogs::SkinDialog::MainWindow());
    dialog.SetText(Caption());
    boost::signals2::scoped_connection started = dialog.AddActionHandler([&launcher] { launcher(); });
    dialog.DoModal();
    // A dialog that ended without running its handler started nothing.
    launcher();
    launcher.Join();
    dialog.Detach();
  } else {
    launcher();
    launcher.Join();
  }
  UpdateManager::UpdateManager runner(policy);
  for (auto& updater : updaters) runner.AddUpdater(std::move(updater));
  return runner.Run();
}

std::shared_ptr<UpdateManager::ManualModeUpdate> MakeManualModeUpdate() {
  return std::make_shared<UpdateManager::ManualModeUpdate>(&ShowConnectionError, &ShowUpToDate);
}

void ShowConnectionError() {
  Message::Show(Caption(), Texts().GetString(L"IDS_ERROR_CONNECTINON"), Message::Id::Close, Message::Icon::Error,
                Dialogs::SkinDialog::MainWindow());
}

std::wstring UpToDateText(const std::vector<std::wstring>& names) {
  std::wstring text = Format(Texts().GetString(L"IDS_HAVE_LATEST_PREFIX"), UpdateManager::kPdfSoftwareName);
  for (const std::wstring& name : names) text += Format(Texts().GetString(L"IDS_HAVE_LATEST_AND_TOKEN"), name);
  return text + Texts().GetString(L"IDS_HAVE_LATEST_SUFFIX");
}

void ShowUpToDate(const std::vector<std::wstring>& names) {
  Message::Show(Caption(), UpToDateText(names), Message::Id::Close, Message::Icon::Information,
                Dialogs::SkinDialog::MainWindow());
}

}  // namespace UpdateChecker
