#include "main/scan/wizard/create_from_scanner_manager.h"

#include <system_error>

#include "common/files/file_tests.h"
#include "common/product_name.h"
#include "core/document/document/document.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/file/pdf_file.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/scan/builders/exist_pdf_file_builder.h"
#include "main/scan/builders/image_file_builder.h"
#include "main/scan/builders/new_pdf_file_builder.h"
#include "main/scan/wizard/scan_host.h"
#include "main/scan/wizard/scanbridge_source.h"
#include "platform/timer_service.h"
#include "platform/wide_path.h"

namespace Scanner {

namespace fs = std::filesystem;

namespace {

std::wstring Replace(std::wstring text, const std::wstring& argument) {
  const auto at = text.find(L"%1%");
  if (at != std::wstring::npos) text.replace(at, 3, argument);
  return text;
}

}  // namespace

CreateFromScannerManager::CreateFromScannerManager(ScanSource::WindowHandle ownerWindow, ScanHost& host,
                                                   SourceFactory sources)
    : ownerWindow(ownerWindow), host_(host), sources_(std::move(sources)) {
  if (!sources_) sources_ = [] { return std::make_unique<ScanbridgeSource>(); };
}

CreateFromScannerManager::~CreateFromScannerManager() { StopTimer(); }

void CreateFromScannerManager::StartTimer() {
  if (timerRunning_) return;
  const std::shared_ptr<Platform::TimerService> timers = Platform::TimerService::Current();
  if (!timers) return;
  // The acquisition's timer is named by its command's id.
  timers->Set(CommandId::kCreateFromScanner, kAcquisitionPeriod, [this](int) {
    if (scanning_) ProcessMessage(nullptr);
  });
  timerRunning_ = true;
}

void CreateFromScannerManager::StopTimer() {
  if (!timerRunning_) return;
  if (const std::shared_ptr<Platform::TimerService> timers = Platform::TimerService::Current())
    timers->Kill(CommandId::kCreateFromScanner);
  timerRunning_ = false;
}

void CreateFromScannerManager::InitTwain() {
  scanData = std::make_shared<ScanData>();
  // The old source goes first: its connection must not end the new one's.
  bridge.reset();
  bridge = sources_();
  bridge->Init(ownerWindow, Common::kProductName, Common::JoinText(Common::kProductName, "5.0.2.1040").text,
               "ZOD Edodurov", "ZOD Edodurov");
}

const std::vector<Twain::ScannerInfo>& CreateFromScannerManager::GetScannerInfoStore() {
  return bridge->GetScannerInfoStore();
}

void CreateFromScannerManager::CreateImageFileBuilder() {
  builder = std::make_shared<ImageFileBuilder>(*scanData, host_);
}

void CreateFromScannerManager::CreateNewPDFFileBuilder() {
  builder = std::make_shared<NewPDFFileBuilder>(*scanData, host_);
}

void CreateFromScannerManager::CreateExistPDFFileBuilder() {
  builder = std::make_shared<ExistPDFFileBuilder>(*scanData, host_);
}

bool CreateFromScannerManager::AskForOtherFileName(std::wstring& path) {
  constexpr int kYes = 6, kNo = 7;
  const int answer = host_.AskButtons(
      host_.Text(L"IDS_DEST_FILE_LOCKED", L"Destination file is locked. Do you want to specify another file name?"),
      {{host_.Text(L"IDS_YES", L"Yes"), kYes}, {host_.Text(L"IDS_NO", L"No"), kNo}});
  if (answer != kYes) return false;
  fs::path chosen;
  if (!host_.ChooseOpenFile(chosen, L"pdf", L"PDF Files|*.pdf||")) return false;
  path = Platform::FromPath(chosen);
  return true;
}

bool CreateFromScannerManager::CheckExistingDocument(std::wstring& path) {
  bool allowed = false;
  if (host_.IsOpenInWorkspace(Platform::ToPath(path))) {
    allowed = host_.OpenDocumentAllowsInsert(Platform::ToPath(path));
  } else {
    // A file another program holds cannot be rewritten: another file, or none.
    while (Common::GetFileUseState(path) == Common::FileUseState::Locked) {
      if (!AskForOtherFileName(path)) return false;
      if (host_.IsOpenInWorkspace(Platform::ToPath(path))) return CheckExistingDocument(path);
    }
    std::shared_ptr<Core::Document> document = PDFFileBuilder::NewDocument();
    bool loaded = false;
    try {
      loaded = document->Load(Platform::ToPath(path));
    } catch (...) {
      Core::LogCaught("main/scan", "the document to add scanned pages to did not load");
      loaded = false;
    }
    if (loaded) {
      Command::DocumentPermissions permissions;
      permissions.Assign(document->GetPDFFile().GetCryptSystem());
      allowed = permissions.IsAllowed(Command::Permission::kInsertPages, false);
    }
    scanData->existingDocument = loaded ? document : nullptr;
  }
  if (!allowed) {
    host_.ShowMessage(Replace(
        host_.Text(L"IDS_SCANNER_DLG_PERMISSIONS", L"The document \"%1%\" does not allow inserting pages."), path));
  }
  return allowed;
}

void CreateFromScannerManager::DisableOwner() { host_.EnableOwner(false); }

void CreateFromScannerManager::StartAcquisition() {
  bool ready = bridge && scanData && builder;
  if (ready && scanData->useFileTransfer) {
    // Each batch its own names: the library puts the running number where "%d" stands, so a '%'
    // of the folder's own is doubled. Only the batch's name loses its hyphens, not the folder.
    std::string guid = Core::PDFCore::NewGuidString();
    std::erase(guid, '-');
    std::string folder;
    for (const char c : host_.TemporaryFolder().string()) {
      folder += c;
      if (c == '%') folder += '%';
    }
    bridge->SetResultBMPPath((fs::path(folder) / (guid + "%d.bmp")).string());
  }
  if (ready)
    ready = bridge->OpenDSourceManager() && bridge->SetCurrentSource(scanData->scannerName) && bridge->OpenDSource();
  if (ready) {
    if (scanData->sides == 1) bridge->UseDuplex();
    if (!scanData->showInterface) {
      bridge->SetColorMode(static_cast<Twain::ScannerInfo::ColorMode>(scanData->colorMode));
      bridge->SetPaparSize(scanData->pageWidth, scanData->pageHeight);
      bridge->SetDPI(scanData->dpi);
    }
    if (scanData->useFileTransfer) bridge->SwitchToFileTransferMode();
    ready = bridge->Enable(scanData->showInterface);
  }
  if (!ready) {
    // Nothing of a half-opened source stays behind; the window never stays disabled.
    if (bridge) bridge->CloseAll();
    scanning_ = false;
    StopTimer();
    host_.EnableOwner(true);
    ShowScanningError();
    return;
  }
  scanning_ = true;
  StartTimer();
}

bool CreateFromScannerManager::ProcessMessage(const void* message) {
  if (!bridge || !bridge->IsDSourceOpen() || !bridge->ProcessMessage(message, ownerWindow)) return false;
  if (bridge->IsComplite()) FinishTransfer();
  return true;
}

void CreateFromScannerManager::RemoveTransferFiles() {
  if (!bridge) return;
  for (const Twain::ImagePathAndInfo& entry : bridge->GetImagePathStore()) {
    std::error_code ignored;
    fs::remove(entry.path, ignored);
  }
}

void CreateFromScannerManager::FinishTransfer() {
  if (busy) return;
  busy = true;
  bool failed = false;
  canceled_ = bridge->IsCanceled();
  if (bridge->IsComplite() && !canceled_) {
    failed = scanData->useFileTransfer ? !builder->AddImageFiles(bridge->GetImagePathStore())
                                       : !builder->AddBitmaps(bridge->GetBitmapStore());
  }
  // What the builder did not take (a cancelled or failed batch) is not left in the temporary folder.
  RemoveTransferFiles();
  bridge->CloseAll();
  builder->AfterAcquisition();
  if (!failed && AskContinue()) {
    StartAcquisition();
    // The next batch could not start (its error is shown): what the earlier batches delivered is
    // still built, not lost.
    if (!scanning_ && builder->Finish() && scanData->openAfter) builder->OpenResult();
  } else {
    EndAcquisition(failed);
  }
  busy = false;
}

bool CreateFromScannerManager::AskContinue() {
  if (!scanData->promptMorePages) return false;
  if (!host_.AskYesNo(host_.Text(L"IDS_SCANNING_CONTINUE_ASK", L"Do you want to continue?"))) return false;
  bridge->Reset();
  return true;
}

void CreateFromScannerManager::EndAcquisition(bool failed) {
  scanning_ = false;
  StopTimer();
  host_.EnableOwner(true);
  if (!failed && (builder->Finish() || canceled_ || bridge->IsCanceled())) {
    if (scanData->openAfter) builder->OpenResult();
    return;
  }
  ShowScanningError();
}

void CreateFromScannerManager::ShowScanningError() {
  host_.ShowMessage(host_.Text(L"IDS_SCANNING_ERROR", L"Scanning error"));
}

}  // namespace Scanner
