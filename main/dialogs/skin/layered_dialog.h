#pragma once
// A borderless window that shows a picture with per-pixel alpha over whatever lies behind it, at
// one constant alpha. Without a parent it is a top-level picture window centred on the desktop
// (plus an offset) and above other windows; over the main window it is not kept above others. As
// an overlay it lies inside its parent (the document view) and is placed by its owner. Enter and
// Escape never close it. GUI thread only.

#include <cstdint>
#include <memory>

#include "graphics/smart_bitmap.h"
#include "main/dialogs/skin/fadener.h"
#include "platform/ui/layered_window.h"

namespace Dialogs {

class LayeredDialog : public Fadener::Target {
 public:
  enum class Form { TopLevel, Overlay };

  // No window exists yet. An overlay needs a parent.
  explicit LayeredDialog(Platform::Ui::Window* parent = nullptr, Form form = Form::TopLevel);
  ~LayeredDialog() override;
  LayeredDialog(const LayeredDialog&) = delete;
  LayeredDialog& operator=(const LayeredDialog&) = delete;

  // Creates the window when it does not exist (which runs OnInitDialog), shows it and redraws it.
  void Show();
  // Hides the window; it stays for a later Show.
  void Hide();
  // Pushes the picture (through Draw) and the alpha to the screen; nothing while hidden.
  void Redraw();
  // Stores the size and centres the window on its parent (the desktop without one), plus the offset.
  virtual void SetSize(int width, int height);

  Graphics::SmartBitmap& Picture() { return picture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetOffset(int x, int y);
  Platform::Ui::Window* Parent() const { return parent_; }
  // Null until the window is created.
  Platform::Ui::LayeredWindow* GetWindow() const { return window_.get(); }
  bool IsTopmost() const;
  // Copies the picture into `surface` (premultiplied, from its top left), as far as both reach.
  static void CopyPicture(const Graphics::SmartBitmap& picture, Platform::Ui::PaintSurface& surface);

  // Fadener::Target
  std::uint8_t Alpha() const override { return alpha_; }
  void SetAlpha(std::uint8_t alpha) override;
  bool IsPointerOver() const override;

 protected:
  // The window exists; false stops the creation (the window goes again).
  virtual bool OnInitDialog();
  // Paints the picture into the window's pixels, which already have the stored size.
  virtual void Draw(Platform::Ui::PaintSurface& surface);
  // Creates the window when it does not exist; whether it exists.
  bool Create();

 private:
  Platform::Ui::Window* parent_;
  Form form_;
  Graphics::SmartBitmap picture_;
  int width_ = 0;
  int height_ = 0;
  int offsetX_ = 0;
  int offsetY_ = 0;
  std::uint8_t alpha_ = 255;
  std::unique_ptr<Platform::Ui::LayeredWindow> window_;
};

}  // namespace Dialogs
