/*
 * Fetches and installs the add-in for a link, keeping workers between calls so that a package
 * which arrived but failed to install need not be downloaded again. A call takes the link's worker
 * from the list, or makes one, runs it under the progress window, then drops it or leaves it for
 * the next attempt. The list is guarded by the workers' shared ListLock(), the replaceable package
 * key by a mutex of its own.
 */
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/plugin/ocr_download_and_install_worker.h"
#include "main/webservices/download_file_with_progress.h"

namespace OCR {

namespace {

// The public half of the key the add-in's packages are signed with.
constexpr char kBuiltInKey[] =
    "\x84\xfa\x93\xc5\xc6\xdd\x60\x38\x29\xdb\xcf\x71\x4c\x81\xc8\x5f\xf4\x60\x11\x00\xe2\xd5\xc9\x08\x5c\x4c\x40\xe4"
    "\x3d\x28\x12\xb0";

std::mutex& KeyLock() {
  static std::mutex lock;
  return lock;
}
// Hands out a reference, so callers hold KeyLock() for as long as they use it.
std::string& PackageKey() {
  static std::string key;
  return key;
}

// One worker per link, kept while its package failed to install.
std::vector<std::shared_ptr<OCRDownloadAndInstallWorker>>& Workers() {
  static std::vector<std::shared_ptr<OCRDownloadAndInstallWorker>> workers;
  return workers;
}

// The caller holds ListLock(): the iterator is good only until the list changes.
std::vector<std::shared_ptr<OCRDownloadAndInstallWorker>>::iterator Find(const std::string& link) {
  auto& workers = Workers();
  return std::find_if(workers.begin(), workers.end(),
                      [&link](const auto& worker) { return worker->GetLink() == link; });
}

std::shared_ptr<OCRDownloadAndInstallWorker> Acquire(const std::string& link) {
  std::lock_guard lock(OCRDownloadAndInstallWorker::ListLock());
  auto found = Find(link);
  if (found == Workers().end()) {
    Workers().push_back(std::make_shared<OCRDownloadAndInstallWorker>(link));
    return Workers().back();
  }
  // A cancelled worker cannot run again: a new one takes over its downloaded package.
  if ((*found)->IsCancelled()) *found = std::make_shared<OCRDownloadAndInstallWorker>(link, (*found)->GetTargetPath());
  return *found;
}

// Keeps a worker only when its installation began and failed. Run() holds ListLock() to its end,
// so after a cancel this waits for a run in progress and then reads flags that no longer change.
void ReleaseIfDone(const std::string& link) {
  std::lock_guard lock(OCRDownloadAndInstallWorker::ListLock());
  auto found = Find(link);
  if (found == Workers().end()) return;
  const auto& worker = *found;
  if (worker->IsInstallingStarted() && !worker->IsInstalled()) return;
  if (!worker->IsInstallingStarted()) {
    // Nothing arrived to keep: the folder made for it goes.
    std::error_code error;
    std::filesystem::remove_all(worker->GetFolder(), error);
  }
  Workers().erase(found);
}

}  // namespace

std::string GetOCRDownloadLink() {
  const std::wstring value =
      Common::Settings::ReadString(Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)->GetLinks(),
                                   L"OCR_DOWNLOAD_LINK")
          .value_or(std::wstring());
  if (value.empty()) return kDefaultOCRDownloadLink;
  return DownloadLinkOf(value);
}

// A space becomes %20, and é, the bytes C3 A9, becomes %C3%A9. A percent sign passes unchanged, so
// a link that is already encoded is not encoded twice.
std::string DownloadLinkOf(const std::wstring& link) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : Common::WideToUtf8(link)) {
    // Plain char may be signed: shifted as it is, a byte such as 0xC3 would give a negative index
    // into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && byte > 0x20 && byte != 0x7F) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

std::string GetOCRPackageKey() {
  std::lock_guard lock(KeyLock());
  // The explicit length leaves out the literal's closing zero and keeps any zero byte inside the
  // key.
  return PackageKey().empty() ? std::string(kBuiltInKey, sizeof kBuiltInKey - 1) : PackageKey();
}

void SetOCRPackageKey(std::string key) {
  std::lock_guard lock(KeyLock());
  PackageKey() = std::move(key);
}

void DownloadAndInstallOCRPlugin(const std::string& link) {
  // The package brings language data only: without the engine library no download can help.
  if (const std::string error = ABBYOCRImpl::GetEngineLoadError(); !error.empty()) {
    Message::ShowTextNarrow(error);
    return;
  }
  // Holding a share keeps the worker alive here even once ReleaseIfDone() has erased it from the
  // list.
  const std::shared_ptr<OCRDownloadAndInstallWorker> worker = Acquire(link);
  WebServices::RunWorkerWithProgressDialog(*worker, Dialogs::SkinDialog::MainWindow(), L"OCR Plugin");
  const bool installed = worker->IsInstalled();
  ReleaseIfDone(link);
  // The adapter's engine was made over the data there was before.
  if (installed) ABBYOCRImpl::Shutdown();
}

}  // namespace OCR
