#pragma once
// What the commands use of a document view's zoom and layout: the zoom factor, the fitting, the
// page layout, full screen and rotation.

namespace Command {

class ViewZoomPort {
 public:
  virtual ~ViewZoomPort() = default;
  virtual float GetZoom() const = 0;
  virtual float GetMinZoom() const = 0;
  virtual float GetMaxZoom() const = 0;
  // A free zoom: the fitting becomes 0.
  virtual void SetZoomFactor(float zoom) = 0;
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
  virtual int GetFitting() const = 0;
  // Sets the fitting and relayouts.
  virtual void SetFitting(int fitting) = 0;
  virtual int GetLayout() const = 0;
  virtual void SetLayout(int layout) = 0;
  // Both at once, as a new document's first view is set up.
  virtual void SetFittingAndLayout(int fitting, int layout) {
    SetLayout(layout);
    SetFitting(fitting);
  }
  virtual bool IsFullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual void RotateLeft() = 0;
  virtual void RotateRight() = 0;
};

}  // namespace Command
