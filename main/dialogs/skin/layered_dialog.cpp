/*
 * Keeps a picture with its size, offset and alpha, and puts them on a layered window that is made
 * when first needed. Show goes through Create, the virtual OnInitDialog and SetSize, which sizes
 * and places the window, then through Redraw, where the virtual Draw fills the pixels before the
 * alpha goes out. An alpha set before the window exists is kept for the first Redraw, while an
 * early size gives way to the picture's in OnInitDialog.
 */
#include "main/dialogs/skin/layered_dialog.h"

#include <algorithm>

#include "graphics/bitmap.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/screen.h"

namespace Dialogs {

// An overlay asked for without a parent becomes top-level, so code that has seen Form::Overlay
// uses parent_ without a null test.
LayeredDialog::LayeredDialog(Platform::Ui::Window* parent, Form form)
    : parent_(parent), form_(parent ? form : Form::TopLevel) {}

LayeredDialog::~LayeredDialog() = default;

bool LayeredDialog::IsTopmost() const {
  return form_ == Form::TopLevel && (parent_ == nullptr || parent_ != SkinDialog::MainWindow());
}

bool LayeredDialog::Create() {
  if (window_) return true;
  window_ = std::make_unique<Platform::Ui::LayeredWindow>(form_ == Form::Overlay ? parent_ : nullptr, IsTopmost());
  // window_ is already set here, because OnInitDialog and SetSize work through it. On failure it
  // is reset, so the next Show starts over with a new window.
  if (!OnInitDialog()) {
    window_.reset();
    return false;
  }
  return true;
}

bool LayeredDialog::OnInitDialog() {
  SetSize(picture_.GetWidth(), picture_.GetHeight());
  return true;
}

void LayeredDialog::SetOffset(int x, int y) {
  offsetX_ = x;
  offsetY_ = y;
}

void LayeredDialog::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  if (!window_) return;
  window_->Picture().Resize(width, height);
  Math::RECT ref{};
  if (form_ == Form::Overlay) {
    ref = parent_->ClientRect();
  } else if (parent_) {
    const Math::RECT client = parent_->ClientRect();
    const Math::IntegerPoint origin = Platform::Ui::ClientToScreen(*parent_, {0, 0});
    ref = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  } else {
    ref = Platform::Ui::Screen::Primary().bounds;
  }
  // Integer division truncates toward zero, as the placement always did.
  const int x = ref.left + (ref.right - width - ref.left) / 2 + offsetX_;
  // A 600 x 300 client and a 294 x 99 picture give 306 / 2 = 153 across and 201 / 2 = 100 down,
  // before the offset.
  const int y = ref.top + (ref.bottom - height - ref.top) / 2 + offsetY_;
  window_->MoveTo(x, y);
}

void LayeredDialog::Show() {
  if (!Create()) return;
  // Shown first, because Redraw does nothing for a window that is not visible.
  window_->Show();
  Redraw();
}

void LayeredDialog::Hide() {
  if (window_) window_->Hide();
}

void LayeredDialog::Redraw() {
  if (!window_ || !window_->IsVisible()) return;
  Platform::Ui::PaintSurface& surface = window_->Picture();
  surface.Resize(width_, height_);
  // Zero is fully transparent; without this, old pixels would stay wherever the picture does not
  // reach.
  surface.Fill({0, 0, width_, height_}, 0);
  Draw(surface);
  window_->SetAlpha(alpha_);
  window_->Redraw();
}

void LayeredDialog::Draw(Platform::Ui::PaintSurface& surface) { CopyPicture(picture_, surface); }

void LayeredDialog::CopyPicture(const Graphics::SmartBitmap& picture, Platform::Ui::PaintSurface& surface) {
  const auto bitmap = picture.GetBitmap();
  if (!bitmap || surface.Width() <= 0 || surface.Height() <= 0) return;
  const Graphics::Size<int> size = bitmap->GetSize();
  const int width = std::min(size.width, surface.Width());
  const int height = std::min(size.height, surface.Height());
  if (width <= 0 || height <= 0) return;
  // The window takes premultiplied pixels.
  auto premultiplied = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{width, height},
                                                          Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  const Graphics::Rect<int> part{0, 0, width, height};
  premultiplied->CopyFromBitmap(nullptr, bitmap, &part);
  premultiplied->CopyToMemory(nullptr, surface.Row(0), surface.Stride() * 4, width * 4);
}

void LayeredDialog::SetAlpha(std::uint8_t alpha) {
  alpha_ = alpha;
  Redraw();
}

bool LayeredDialog::IsPointerOver() const { return window_ && window_->IsPointerOver(); }

}  // namespace Dialogs
