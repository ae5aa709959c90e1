#include "scanbridge/scanbridge.h"

#include "image_transfers.h"
#include "source_inventory.h"
#include "source_settings.h"
#include "twain_codes.h"
#include "twain_context.h"

namespace Twain {

Scanbridge::Scanbridge() : context_(std::make_shared<TwainContext>()) {}

Scanbridge::Scanbridge(const Scanbridge& other) = default;

Scanbridge& Scanbridge::operator=(const Scanbridge& other) = default;

Scanbridge::~Scanbridge() = default;

void Scanbridge::Init(WindowHandle owner, const std::string& productName, const std::string& version,
                      const std::string& manufacturer, const std::string& productFamily) {
  context_->Init(owner, productName, version, manufacturer, productFamily);
}

const std::vector<ScannerInfo>& Scanbridge::GetScannerInfoStore() {
  if (scanners_.empty() && context_->OpenManager()) {
    scanners_ = ListScanners(*context_);
    context_->CloseManager();
  }
  return scanners_;
}

bool Scanbridge::IsSupported(ScannerInfo::SupportedCap cap, const ScannerInfo& info) const {
  int code = 0;
  switch (cap) {
    case ScannerInfo::ColorModeCap: code = Codes::ICAP_PIXELTYPE; break;
    case ScannerInfo::PaperSizeCap: code = Codes::ICAP_SUPPORTEDSIZES; break;
    case ScannerInfo::ResolutionCap: code = Codes::ICAP_XRESOLUTION; break;
    default: return false;
  }
  return info.supportedCaps.count(code) != 0;
}

void Scanbridge::SelectSource() {
  if (!context_->OpenManager()) return;
  // No dialog to choose in: the system's default, its first scanner, is taken as chosen.
  if (!context_->dsOpen) SelectSourceByPosition(*context_, 0);
  context_->CloseManager();
}

bool Scanbridge::OpenDSourceManager() { return context_->OpenManager(); }

bool Scanbridge::SetCurrentSource(const std::string& name) { return SelectSourceByName(*context_, name); }

bool Scanbridge::SetCurrentSource(int position) { return SelectSourceByPosition(*context_, position); }

bool Scanbridge::OpenDSource() { return context_->OpenSource(); }

bool Scanbridge::UseDuplex() { return Twain::UseDuplex(*context_); }

void Scanbridge::SetColorMode(ScannerInfo::ColorMode mode) { Twain::SetColorMode(*context_, mode); }

void Scanbridge::SetPaparSize(float width, float height) { SetScanArea(*context_, width, height); }

bool Scanbridge::SetDPI(int dpi) { return SetResolution(*context_, dpi); }

void Scanbridge::SwitchToFileTransferMode() { SwitchToFileTransfer(*context_); }

void Scanbridge::SetResultBMPPath(const std::string& pattern) { context_->resultPathPattern = pattern; }

bool Scanbridge::Enable(bool /*showUI*/) { return context_->Enable(); }

bool Scanbridge::ProcessMessage(const void* /*message*/, WindowHandle /*window*/) { return context_->ProcessEvent(); }

bool Scanbridge::IsDSourceOpen() const { return context_->dsOpen; }

bool Scanbridge::IsComplite() const { return context_->complete; }

bool Scanbridge::IsCanceled() const { return context_->canceled; }

void Scanbridge::Reset() { context_->complete = false; }

const std::vector<BitmapAndInfo>& Scanbridge::GetBitmapStore() const { return context_->bitmapStore; }

const std::vector<ImagePathAndInfo>& Scanbridge::GetImagePathStore() const { return context_->imagePathStore; }

void Scanbridge::GetImageDPI(int& dpi) { CurrentResolution(*context_, dpi); }

void Scanbridge::CloseReq() {
  context_->DisableAndClose();
  context_->complete = true;
}

void Scanbridge::CloseAll() { context_->CloseAll(); }

}  // namespace Twain
