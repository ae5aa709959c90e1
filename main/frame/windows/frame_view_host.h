#pragma once
// What a document view asks of the program around it, answered by the main frame and the
// document's controller. GUI thread only.

#include <memory>

#include "main/view/window/view_host.h"

namespace Documents {
class DocumentController;
}
namespace Frame {

class MainFrame;

class FrameViewHost : public View::ViewHost {
 public:
  FrameViewHost(MainFrame& frame, std::weak_ptr<Documents::DocumentController> controller)
      : frame_(frame), controller_(std::move(controller)) {}

  bool HasMainWindow() const override { return true; }
  bool IsHiddenMode() const override;
  // The stored measurement-unit setting.
  int GetMeasurementUnit() const override;
  bool IsFrameFullScreen() const override;
  void SetFrameFullScreen(bool on) override;
  bool IsAllowed(int operation, bool report) override;
  void RepaintViews() override;
  void RelayoutViews() override;
  void OpenPropertiesPane() override;
  void ShowCaretTextProperties() override;
  // An address found in page text: only web and mail addresses reach the link opener.
  void ShellOpen(const std::wstring& address) override;
  // The command pictures at 32 pixels.
  bool LoadPicture(int id, Graphics::SmartBitmap& picture) override;
  void ShowBookFailure() override;

 private:
  MainFrame& frame_;
  std::weak_ptr<Documents::DocumentController> controller_;
};

}  // namespace Frame
