#pragma once
// The scanning library's one class: lists the installed scanners with what each offers, opens and
// sets up one, acquires its pages on a thread of the library's own and keeps the images, either as
// pixel records (native transfer) or as BMP files (file transfer).
//
// The caller's order: Init; GetScannerInfoStore for the choice of scanner; then for each
// acquisition SetResultBMPPath (files only), OpenDSourceManager, SetCurrentSource, OpenDSource,
// the setters, Enable; ProcessMessage from the caller's loop while IsDSourceOpen; when IsComplite,
// read a store, CloseAll, and Reset before another batch. Failures are reported through results
// and flags; nothing raises across the boundary. Copies share one connection.

#include <memory>
#include <string>
#include <vector>

#include "scanbridge/bitmap_and_info.h"
#include "scanbridge/image_path_and_info.h"
#include "scanbridge/scanbridge_export.h"
#include "scanbridge/scanner_info.h"

namespace Twain {

class TwainContext;

class SCANBRIDGE_EXPORT Scanbridge {
 public:
  using WindowHandle = void*;

  Scanbridge();
  Scanbridge(const Scanbridge& other);
  Scanbridge& operator=(const Scanbridge& other);
  ~Scanbridge();

  // Empties both stores (the pixel records stay until CloseAll) and keeps the owner and the
  // application's identity.
  void Init(WindowHandle owner, const std::string& productName, const std::string& version,
            const std::string& manufacturer, const std::string& productFamily);
  // Lists the scanners on first use (again while the list is empty).
  const std::vector<ScannerInfo>& GetScannerInfoStore();
  bool IsSupported(ScannerInfo::SupportedCap cap, const ScannerInfo& info) const;
  // Chooses the default scanner (the first the system lists): scanners carry no dialog here.
  void SelectSource();
  bool OpenDSourceManager();
  // By the exact device name (case counts), or by position in the system's list.
  bool SetCurrentSource(const std::string& name);
  bool SetCurrentSource(int position);
  bool OpenDSource();
  bool UseDuplex();
  void SetColorMode(ScannerInfo::ColorMode mode);
  // The scan area from the top left corner, in inches.
  void SetPaparSize(float width, float height);
  bool SetDPI(int dpi);
  void SwitchToFileTransferMode();
  // File names of file transfers: one directive (such as "%d") receives the running number.
  void SetResultBMPPath(const std::string& pattern);
  // Starts the acquisition; the device has no user interface of its own, so `showUI` is not used.
  bool Enable(bool showUI);
  // Takes the acquisition's next event, if any: true when it took one (the transfers then run
  // inside this call). Neither argument is used: there are no window messages to read.
  bool ProcessMessage(const void* message, WindowHandle window);
  bool IsDSourceOpen() const;
  bool IsComplite() const;
  bool IsCanceled() const;
  void Reset();
  const std::vector<BitmapAndInfo>& GetBitmapStore() const;
  const std::vector<ImagePathAndInfo>& GetImagePathStore() const;
  // The current horizontal resolution; `dpi` stays as it was when it cannot be read.
  void GetImageDPI(int& dpi);
  void CloseReq();
  void CloseAll();

 private:
  std::shared_ptr<TwainContext> context_;
  std::vector<ScannerInfo> scanners_;
};

}  // namespace Twain
