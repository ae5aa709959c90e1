#pragma once
// The scanning library itself as the manager's source.

#include "main/scan/wizard/scan_source.h"
#include "scanbridge/scanbridge.h"

namespace Scanner {

class ScanbridgeSource : public ScanSource {
 public:
  void Init(WindowHandle owner, const std::string& productName, const std::string& version,
            const std::string& manufacturer, const std::string& productFamily) override {
    bridge_.Init(owner, productName, version, manufacturer, productFamily);
  }
  const std::vector<Twain::ScannerInfo>& GetScannerInfoStore() override { return bridge_.GetScannerInfoStore(); }
  bool OpenDSourceManager() override { return bridge_.OpenDSourceManager(); }
  bool SetCurrentSource(const std::string& name) override { return bridge_.SetCurrentSource(name); }
  bool OpenDSource() override { return bridge_.OpenDSource(); }
  bool UseDuplex() override { return bridge_.UseDuplex(); }
  void SetColorMode(Twain::ScannerInfo::ColorMode mode) override { bridge_.SetColorMode(mode); }
  void SetPaparSize(float width, float height) override { bridge_.SetPaparSize(width, height); }
  bool SetDPI(int dpi) override { return bridge_.SetDPI(dpi); }
  void SwitchToFileTransferMode() override { bridge_.SwitchToFileTransferMode(); }
  void SetResultBMPPath(const std::string& pattern) override { bridge_.SetResultBMPPath(pattern); }
  bool Enable(bool showUI) override { return bridge_.Enable(showUI); }
  bool ProcessMessage(const void* message, WindowHandle window) override {
    return bridge_.ProcessMessage(message, window);
  }
  bool IsDSourceOpen() const override { return bridge_.IsDSourceOpen(); }
  bool IsComplite() const override { return bridge_.IsComplite(); }
  bool IsCanceled() const override { return bridge_.IsCanceled(); }
  void Reset() override { bridge_.Reset(); }
  const std::vector<Twain::BitmapAndInfo>& GetBitmapStore() const override { return bridge_.GetBitmapStore(); }
  const std::vector<Twain::ImagePathAndInfo>& GetImagePathStore() const override { return bridge_.GetImagePathStore(); }
  void CloseAll() override { bridge_.CloseAll(); }

 private:
  Twain::Scanbridge bridge_;
};

}  // namespace Scanner
