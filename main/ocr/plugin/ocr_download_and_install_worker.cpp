/*
 * Downloads a package and its signature into a temporary folder of their own, then installs the
 * package into the user's OCR data folder. Run() goes through both stages under a lock shared by
 * all workers, and skips the download when an earlier run or worker already brought the package.
 * Atomic flags tell the progress window and the list's owner how far it got; a failed installation
 * leaves the files in place for another run.
 */
#include "main/ocr/plugin/ocr_download_and_install_worker.h"

#include <sys/stat.h>

#include <system_error>

#include "common/installer/msi_installer.h"
#include "common/links/link_patterns.h"
#include "common/localization/localized_format.h"
#include "common/product_name.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"
#include "main/webservices/download_file_with_progress.h"
#include "platform/ui/gui_thread.h"
#include "platform/wide_path.h"

namespace OCR {

namespace {

namespace fs = std::filesystem;

// A folder of its own in the temporary folder, private to the user, and the link's file name.
std::wstring NewTargetPath(const std::string& link) {
  // The unique folder keeps equal file names of different links apart, and lets the package and
  // its signature be removed together by deleting GetFolder().
  const fs::path folder = Common::GetTempPath() / Platform::ToPath(Common::NewUuidString());
  std::error_code error;
  if (fs::create_directory(folder, error)) ::chmod(folder.c_str(), 0700);
  std::wstring name = Common::GetFileNameFromUrl(Common::Utf8ToWide(link));
  if (name.empty()) name = L"ocr-addin";
  return Platform::FromPath(folder / Platform::ToPath(name));
}

std::wstring SignaturePath(const std::wstring& package) { return package + L".sig"; }

void ShowCannotBeInstalled() {
  std::wstring text = Common::LocalizedFormat(L"IDS_OCR_CANNOT_BE_INSTALLED", Common::kProductNameW);
  if (text.empty())
    text = Common::JoinText(L"The OCR plugin cannot be installed. Please restart ", Common::kProductNameW,
                            L" and try again.")
               .text;
  // The text is captured by value, since the posted call may run after this function has returned.
  Platform::Ui::GuiThread::Post([text] { Message::ShowText(text); });
}

}  // namespace

// Guards the list of workers and also serialises their runs. It is recursive, so a thread that
// already holds it may take it again.
std::recursive_mutex& OCRDownloadAndInstallWorker::ListLock() {
  static std::recursive_mutex lock;
  return lock;
}

OCRDownloadAndInstallWorker::OCRDownloadAndInstallWorker(std::string link)
    : OCRDownloadAndInstallWorker(link, std::wstring()) {}

// A non-empty `package` is taken as already downloaded with its signature beside it, so Run() goes
// straight to Install(). The base is initialised before link_, so `link` is still whole when the
// base reads it.
OCRDownloadAndInstallWorker::OCRDownloadAndInstallWorker(std::string link, std::wstring package)
    : WebServices::DownloadWorker(link, package.empty() ? NewTargetPath(link) : package,
                                  WebServices::MakeOpenFromWebFailureHandler(Common::Utf8ToWide(link))),
      link_(std::move(link)),
      // The signature is small: the bar keeps the package's progress.
      signatureDownloader_([](int) {}, [this] { return IsCancelled(); }, nullptr),
      installingText_(Dialogs::DialogText(L"IDS_INSTALLING", L"Installing...")),
      downloaded_(!package.empty()) {}

// Called here because the members that Run() uses are still alive; by the base's destructor they
// would be gone.
OCRDownloadAndInstallWorker::~OCRDownloadAndInstallWorker() { StopAndWait(); }

// On a repeated run installingStarted_ is still set from the last attempt, so the installing text
// shows at once, which fits as nothing is downloaded then.
std::wstring OCRDownloadAndInstallWorker::GetProgressText() const {
  if (installingStarted_.load() && !finished_.load()) return installingText_;
  return WebServices::DownloadWorker::GetProgressText();
}

// A cancel counts as done at once, even while Run() is still returning; whoever needs the run to
// have ended takes ListLock().
bool OCRDownloadAndInstallWorker::IsDone() const { return IsCancelled() || finished_.load(); }

fs::path OCRDownloadAndInstallWorker::GetFolder() const { return Platform::ToPath(GetTargetPath()).parent_path(); }

void OCRDownloadAndInstallWorker::Run() {
  std::lock_guard list(ListLock());
  finished_ = false;
  bool ok = true;
  if (!downloaded_.load()) {
    WebServices::DownloadWorker::Run();
    ok = GetResult();
    // The signature comes from beside the package; it failing is the download failing.
    if (ok) {
      ok = Execute([this] { return signatureDownloader_.Download(link_ + ".sig", SignaturePath(GetTargetPath())); });
    }
    // Set only when both files arrived: if the signature fails, the next run fetches the package
    // again too.
    downloaded_ = ok;
  }
  if (ok) Install();
  finished_ = true;
  // Fired after finished_ is set, so a listener that asks IsDone() gets true. Failure ends here as
  // well; IsInstalled() tells the two apart.
  ObserverGUI::Future::Fire({this, PropertyDone});
}

void OCRDownloadAndInstallWorker::Install() {
  installingStarted_ = true;
  installed_ = false;
  SetProgress(0);
  try {
    // The key is read anew for each installation, so SetOCRPackageKey() takes effect from the next
    // attempt.
    Common::MSIInstaller installer([this](int percent) { SetProgress(percent); }, GetOCRPackageKey());
    const fs::path folder = ABBYOCRImpl::GetUserDataFolder();
    if (folder.empty()) throw Common::MSIInstaller::Error(L"no user data folder");
    installer.Install(GetTargetPath(), L"TARGETDIR=\"" + Platform::FromPath(folder) + L"\"");
    installed_ = true;
  } catch (const Common::MSIInstaller::Exception&) {
    ShowCannotBeInstalled();
  } catch (const std::exception&) {
    ShowCannotBeInstalled();
  }
  if (installed_.load()) {
    // Installed: the package has done its work. A failed one stays for the next attempt.
    std::error_code error;
    fs::remove_all(GetFolder(), error);
  }
}

}  // namespace OCR
