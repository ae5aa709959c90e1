#pragma once
// The state of one connection to the scanners, shared by the copies of a Scanbridge, and the steps
// that walk it: the manager open (SANE running), a source open (a device open), the source enabled
// (its acquisition thread running), and back. Only the caller's thread touches it; the
// acquisition thread hands its pages over through its own queue.

#include <sane/sane.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "acquisition_thread.h"
#include "page_reader.h"
#include "sane_device.h"
#include "scanbridge/bitmap_and_info.h"
#include "scanbridge/image_path_and_info.h"

namespace Twain {

// Who talks to the manager (the application) or which device is meant (the source). Texts hold at
// most 33 characters.
struct Identity {
  int id = 0;
  int majorNum = 0;
  int minorNum = 0;
  int language = 0;
  int country = 0;
  std::string versionInfo;
  int protocolMajor = 0;
  int protocolMinor = 0;
  int supportedGroups = 0;
  std::string manufacturer;
  std::string productFamily;
  std::string productName;
};

class TwainContext {
 public:
  TwainContext() = default;
  // Closes what is open and frees the images.
  ~TwainContext();
  TwainContext(const TwainContext&) = delete;
  TwainContext& operator=(const TwainContext&) = delete;

  void Init(void* owner, const std::string& productName, const std::string& version, const std::string& manufacturer,
            const std::string& productFamily);
  bool OpenManager();
  bool CloseManager();
  bool OpenSource();
  bool CloseSource();
  bool Enable();
  bool Disable();
  // Disables, then closes the source and the manager, each only when the step before succeeded.
  void DisableAndClose();
  void CloseAll();
  void FreeNativeImages();
  // Takes the acquisition's event: the transfers, or the device's refusal to scan. True when one
  // was taken.
  bool ProcessEvent();

  void* owner = nullptr;
  bool dsmOpen = false;
  bool dsOpen = false;
  bool dsEnabled = false;
  Identity appIdentity;
  Identity sourceIdentity;
  SANE_Handle handle = nullptr;
  std::unique_ptr<SaneDevice> device;
  std::unique_ptr<AcquisitionThread> acquisition;
  bool eventTaken = false;  // the running acquisition's event was handed out
  int scanXDpi = 0;  // the resolution of the running acquisition's pages
  int scanYDpi = 0;
  std::vector<std::unique_ptr<Bitmap>> images;  // the bitmaps of bitmapStore, until freed
  std::vector<BitmapAndInfo> bitmapStore;
  std::vector<ImagePathAndInfo> imagePathStore;
  bool complete = false;
  bool canceled = false;
  bool fileTransferMode = false;
  std::string resultPathPattern;
  int fileCounter = 0;
  std::size_t maxPageBytes = kMaxPageBytes;
};

}  // namespace Twain
