#pragma once
// What the manager asks of the scanning library: the calls of one acquisition, narrow enough that
// a test can stand in for the scanner.

#include <string>
#include <vector>

#include "scanbridge/bitmap_and_info.h"
#include "scanbridge/image_path_and_info.h"
#include "scanbridge/scanner_info.h"

namespace Scanner {

class ScanSource {
 public:
  using WindowHandle = void*;
  virtual ~ScanSource() = default;

  virtual void Init(WindowHandle owner, const std::string& productName, const std::string& version,
                    const std::string& manufacturer, const std::string& productFamily) = 0;
  virtual const std::vector<Twain::ScannerInfo>& GetScannerInfoStore() = 0;
  virtual bool OpenDSourceManager() = 0;
  virtual bool SetCurrentSource(const std::string& name) = 0;
  virtual bool OpenDSource() = 0;
  virtual bool UseDuplex() = 0;
  virtual void SetColorMode(Twain::ScannerInfo::ColorMode mode) = 0;
  virtual void SetPaparSize(float width, float height) = 0;
  virtual bool SetDPI(int dpi) = 0;
  virtual void SwitchToFileTransferMode() = 0;
  virtual void SetResultBMPPath(const std::string& pattern) = 0;
  virtual bool Enable(bool showUI) = 0;
  virtual bool ProcessMessage(const void* message, WindowHandle window) = 0;
  virtual bool IsDSourceOpen() const = 0;
  virtual bool IsComplite() const = 0;
  virtual bool IsCanceled() const = 0;
  virtual void Reset() = 0;
  virtual const std::vector<Twain::BitmapAndInfo>& GetBitmapStore() const = 0;
  virtual const std::vector<Twain::ImagePathAndInfo>& GetImagePathStore() const = 0;
  virtual void CloseAll() = 0;
};

}  // namespace Scanner
