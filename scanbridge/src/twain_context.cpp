#include "twain_context.h"

#include "image_transfers.h"
#include "sane_calls.h"
#include "sane_session.h"
#include "source_settings.h"

namespace Twain {
namespace {

constexpr std::size_t kIdentityText = 33;

std::string IdentityText(const std::string& text) { return text.substr(0, kIdentityText); }

}  // namespace

TwainContext::~TwainContext() { CloseAll(); }

void TwainContext::Init(void* ownerWindow, const std::string& productName, const std::string& version,
                        const std::string& manufacturer, const std::string& productFamily) {
  // The bitmaps of the native store stay until CloseAll frees them.
  bitmapStore.clear();
  imagePathStore.clear();
  sourceIdentity = {};
  owner = ownerWindow;
  appIdentity = {};
  appIdentity.majorNum = 1;
  appIdentity.minorNum = 0x320;
  appIdentity.language = 13;  // US English
  appIdentity.country = 1;  // USA
  appIdentity.versionInfo = IdentityText(version);
  appIdentity.protocolMajor = 1;
  appIdentity.protocolMinor = 9;
  appIdentity.supportedGroups = 3;  // control and image
  appIdentity.manufacturer = IdentityText(manufacturer);
  appIdentity.productFamily = IdentityText(productFamily);
  appIdentity.productName = IdentityText(productName);
}

bool TwainContext::OpenManager() {
  if (dsmOpen) return true;
  dsmOpen = SaneSession::Acquire();
  return dsmOpen;
}

bool TwainContext::CloseManager() {
  if (!dsmOpen || dsOpen) return false;
  SaneSession::Release();
  dsmOpen = false;
  sourceIdentity.id = 0;
  return true;
}

bool TwainContext::OpenSource() {
  if (dsmOpen && !dsOpen) {
    SANE_Handle opened = nullptr;
    if (Sane().open(sourceIdentity.productName.c_str(), &opened) == SANE_STATUS_GOOD && opened) {
      handle = opened;
      device = std::make_unique<SaneDevice>(handle);
      dsOpen = true;
    }
  }
  return dsOpen;
}

bool TwainContext::CloseSource() {
  if (!dsOpen || dsEnabled) return false;
  device.reset();
  Sane().close(handle);
  handle = nullptr;
  dsOpen = false;
  sourceIdentity.id = 0;
  sourceIdentity.productName.clear();
  return true;
}

bool TwainContext::Enable() {
  complete = false;
  canceled = false;
  if (!dsOpen || dsEnabled) return false;
  scanXDpi = ScanResolution(*device, false);
  scanYDpi = ScanResolution(*device, true);
  acquisition = std::make_unique<AcquisitionThread>(handle, FeedsPages(*device), maxPageBytes);
  eventTaken = false;
  dsEnabled = true;
  return true;
}

bool TwainContext::Disable() {
  if (!dsEnabled) return false;
  acquisition.reset();  // stops and joins the thread
  dsEnabled = false;
  return true;
}

void TwainContext::DisableAndClose() {
  if (dsEnabled && Disable() && CloseSource()) CloseManager();
}

void TwainContext::CloseAll() {
  if (dsEnabled) {
    if (Disable() && CloseSource()) CloseManager();
  } else if (dsOpen) {
    if (CloseSource()) CloseManager();
  } else if (dsmOpen) {
    CloseManager();
  }
  FreeNativeImages();
}

void TwainContext::FreeNativeImages() {
  bitmapStore.clear();
  images.clear();
}

bool TwainContext::ProcessEvent() {
  if (!dsmOpen || !dsOpen || !acquisition || eventTaken) return false;
  const auto front = acquisition->Front();
  if (!front) return false;
  eventTaken = true;
  if (front->first == AcquiredItem::End && front->second == SANE_STATUS_CANCELLED) {
    // Cancelled at the device before any page: the source asks to be closed.
    acquisition->Take();
    canceled = true;
    DisableAndClose();
  } else {
    RunTransferLoop(*this);
  }
  complete = true;
  return true;
}

}  // namespace Twain
