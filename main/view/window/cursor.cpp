#include "main/view/window/cursor.h"

#include <cmath>
#include <memory>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/solid_brush.h"
#include "platform/ui/window.h"

namespace View {

namespace {

using Platform::Ui::CursorPicture;
using Platform::Ui::CursorShape;
using P = Graphics::Point<float>;
using R = Graphics::Rect<float>;

constexpr std::uint32_t kInk = 0xFF000000;
constexpr std::uint32_t kPaper = 0xFFFFFFFF;

std::shared_ptr<Graphics::SolidBrush> Brush(std::uint32_t argb) {
  return std::shared_ptr<Graphics::SolidBrush>(new Graphics::SolidBrush(argb));
}

// Straight ARGB from the premultiplied pixels of a drawn bitmap.
CursorPicture ToPicture(Graphics::Bitmap& bitmap, int hotX, int hotY) {
  const auto size = bitmap.GetSize();
  CursorPicture picture{size.width, size.height, hotX, hotY, {}};
  picture.pixels.resize(static_cast<std::size_t>(size.width * size.height));
  const Graphics::LockedData data = bitmap.Lock(nullptr, Graphics::LockMode::Read);
  for (int y = 0; y < size.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(y) * data.stride);
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      std::uint32_t out = 0;
      if (a != 0) {
        auto channel = [&](int shift) { return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
        out = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
      }
      picture.pixels[static_cast<std::size_t>(y * size.width + x)] = out;
    }
  }
  bitmap.Unlock();
  return picture;
}

template <class Draw>
CursorPicture Drawn(int size, int hotX, int hotY, Draw draw) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{size, size}, Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  target.Clear(0x00000000u);
  draw(target);
  target.EndPaint();
  return ToPicture(*bitmap, hotX, hotY);
}

// A shape filled white with a black outline one pixel wide.
void Outlined(Graphics::RenderTarget& t, const R& r) {
  t.FillRectangle(r, Brush(kInk));
  t.FillRectangle(R(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), Brush(kPaper));
}

void Hand(Graphics::RenderTarget& t, bool spread, bool closed, bool pointing) {
  Outlined(t, R(8, 14, 24, 28));  // palm
  if (pointing) {
    Outlined(t, R(9, 2, 13, 16));
    Outlined(t, R(13, 10, 17, 16));
    Outlined(t, R(17, 11, 21, 16));
    Outlined(t, R(21, 12, 24, 17));
    return;
  }
  const float top = closed ? 11.0f : 5.0f;
  for (int i = 0; i < 4; ++i) {
    const float left = 8.0f + static_cast<float>(i) * 4.0f + (spread ? static_cast<float>(i - 1) : 0.0f);
    Outlined(t, R(left, top + (i == 0 || i == 3 ? 2.0f : 0.0f), left + 4, 16));
  }
  if (!closed) Outlined(t, R(3, spread ? 13.0f : 15.0f, 9, 19));  // thumb
}

void Arrowhead(Graphics::RenderTarget& t, float x, float tipY, float direction) {
  for (int i = 0; i < 4; ++i) {
    const float y = tipY + direction * static_cast<float>(i);
    t.FillRectangle(R(x - static_cast<float>(i), y, x + 1 + static_cast<float>(i), y + 1), Brush(kInk));
  }
}

}  // namespace

Cursor& Cursor::Instance() {
  static Cursor instance;
  return instance;
}

CursorPicture Cursor::Picture(int index) {
  switch (index) {
    case 5: return Drawn(32, 11, 5, [](auto& t) { Hand(t, true, false, false); });
    case 6: return Drawn(32, 16, 16, [](auto& t) { Hand(t, false, true, false); });
    case 7: return Drawn(32, 10, 3, [](auto& t) { Hand(t, false, false, true); });
    case 8:
      return Drawn(32, 16, 16, [](auto& t) {
        t.StrokeCircle(P(16.5f, 16.5f), 9.0f, Brush(kInk), 0.0f, {});
        t.FillRectangle(R(16, 3, 17, 30), Brush(kInk));
        t.FillRectangle(R(3, 16, 30, 17), Brush(kInk));
      });
    case 9:
      return Drawn(32, 6, 25, [](auto& t) {
        t.StrokeLine(P(7, 24), P(24, 7), Brush(kInk), 5.0f, {});
        t.StrokeLine(P(7, 24), P(24, 7), Brush(kPaper), 3.0f, {});
        t.FillRectangle(R(6, 24, 8, 26), Brush(kInk));
      });
    case 10:
      return Drawn(32, 18, 25, [](auto& t) {
        Outlined(t, R(15, 6, 21, 17));  // handle
        Outlined(t, R(9, 17, 27, 22));  // block
        t.FillRectangle(R(9, 24, 27, 26), Brush(kInk));  // print
      });
    case 11:
      return Drawn(32, 16, 16, [](auto& t) {
        t.StrokeLine(P(16, 16), P(28, 4), Brush(kInk), 4.0f, {});
        t.FillRectangle(R(15, 15, 18, 18), Brush(kInk));
      });
    default: return {};
  }
}

CursorPicture Cursor::BuildTurned(int index, float degrees, int dpi) {
  const int size = 16 * (dpi > 0 ? dpi : 96) / 96;
  const float scale = static_cast<float>(size) / 16.0f;
  const bool rotation = index == kRotate;
  return Drawn(size, size / 2, size / 2, [&](Graphics::RenderTarget& t) {
    t.SetInterpolationMode(Graphics::InterpolationMode::HighQuality);
    const float c = static_cast<float>(size) / 2.0f;
    t.RotateTransform(degrees * 3.14159265f / 180.0f, P(c, c));
    t.ScaleTransform(scale, scale);
    if (rotation) {
      // A curved double arrow: an arc with a head at each end.
      t.StrokeEllipse(R(2.5f, 3.5f, 13.5f, 14.5f), Brush(kInk), 1.5f, {});
      t.FillRectangle(R(0, 8, 4, 10), Brush(kPaper));
      Arrowhead(t, 2.5f, 5.0f, 1.0f);
      Arrowhead(t, 13.5f, 5.0f, 1.0f);
    } else {
      // A straight vertical double arrow.
      t.FillRectangle(R(7, 3, 9, 13), Brush(kInk));
      Arrowhead(t, 7.5f, 0.0f, 1.0f);
      Arrowhead(t, 7.5f, 15.0f, -1.0f);
    }
  });
}

void Cursor::Show(int index) {
  if (!window_) return;
  static constexpr CursorShape kSystem[] = {CursorShape::Arrow, CursorShape::SizeAll, CursorShape::IBeam,
                                            CursorShape::Cross, CursorShape::PointingHand};
  if (index >= 0 && index < 5) {
    Platform::Ui::ShowSystemCursor(*window_, kSystem[index]);
    return;
  }
  if (index < 5 || index > 11) {
    Platform::Ui::ShowSystemCursor(*window_, CursorShape::Arrow);
    return;
  }
  auto found = pictures_.find(index);
  if (found == pictures_.end()) found = pictures_.emplace(index, Picture(index)).first;
  Platform::Ui::ShowCursorPicture(*window_, found->second);
}

void Cursor::ShowTurned(int index, float degrees) {
  const auto key = std::make_pair(index == kRotate, degrees);
  auto found = turned_.find(key);
  if (found == turned_.end()) {
    const int dpi = window_ ? window_->Dpi() : 96;
    found = turned_.emplace(key, BuildTurned(index, degrees, dpi)).first;
    ++builds_;
  }
  if (window_) Platform::Ui::ShowCursorPicture(*window_, found->second);
}

void Cursor::SetShape(int index) {
  index_ = index;
  if (index >= kRotate && index < kCount) return;
  Show(index);
}

void Cursor::SetShapeRotated(int index, float degrees) {
  if (index >= kRotate && index < kCount) {
    if (index == index_ && degrees == angle_) return;
    ShowTurned(index, degrees);
    angle_ = degrees;
  } else {
    Show(index);
  }
  index_ = index;
}

void Cursor::Reapply() {
  if (index_ >= kRotate && index_ < kCount)
    ShowTurned(index_, angle_);
  else
    Show(index_);
}

}  // namespace View
