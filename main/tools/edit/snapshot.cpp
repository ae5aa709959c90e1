#include "main/tools/edit/snapshot.h"

#include <cmath>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/render_target.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"

namespace Tools {

Snapshot::Snapshot(View::DocumentView* view) : ViewSelection(view), view_(view), timer_(this) {}

Snapshot::~Snapshot() { timer_.Start(0); }

bool Snapshot::End(const Math::IntegerPoint& point, int width, int height) {
  const bool ended = ViewSelection::End(point, width, height);
  if (ended) timer_.Start(kFirstPhase);
  return ended;
}

void Snapshot::Reset() {
  ViewSelection::Reset();
  timer_.Start(0);
}

void Snapshot::OnTimer(Common::Timer&) {
  if (!secondPhase_) {
    secondPhase_ = true;
    SetShown(true);
    if (view_) view_->Invalidate();
    timer_.Start(kFlash);
    return;
  }
  Reset();
  SetShown(false);
  if (view_) view_->Invalidate();
  timer_.Start(0);
}

void Snapshot::Draw(Graphics::RenderTarget& target, View::PageManager& pages) {
  if (!IsActive() && !IsShown()) return;
  for (auto page = pages.FirstVisiblePage(); page; page = pages.NextVisiblePage()) {
    Math::Rectangle cut;
    if (CutToPage(*page, cut)) target.InvertRectangle(Graphics::Rect<float>(cut.left, cut.top, cut.right, cut.bottom));
  }
}

bool Snapshot::MeetsPage(View::PageManager& pages) const {
  for (auto page = pages.FirstVisiblePage(); page; page = pages.NextVisiblePage()) {
    Math::Rectangle cut;
    if (CutToPage(*page, cut)) return true;
  }
  return false;
}

std::optional<Platform::Ui::ClipboardImage> Snapshot::Capture() const {
  if (!view_) return std::nullopt;
  Math::Rectangle band = GetBand();
  // Whole pixels from the band's edges, rounded up.
  band.left = std::ceil(band.left);
  band.top = std::ceil(band.top);
  const int width = static_cast<int>(std::ceil(band.right - band.left));
  const int height = static_cast<int>(std::ceil(band.bottom - band.top));
  if (width <= 0 || height <= 0) return std::nullopt;
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > View::PageManager::kPixelBudget)
    return std::nullopt;
  band.right = band.left + static_cast<float>(width);
  band.bottom = band.top + static_cast<float>(height);
  try {
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                     96.0f, 96.0f);
    Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
    target.BeginPaint();
    target.Clear(0xFFFFFFFF);
    view_->PaintSnapshot(target, band);
    target.EndPaint();
    Graphics::Bitmap argb(Graphics::Size<int>(width, height), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
    argb.CopyFromBitmap(nullptr, bitmap, nullptr);
    Platform::Ui::ClipboardImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    argb.CopyToMemory(nullptr, picture.pixels.data(), width * 4, width * 4);
    return picture;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace Tools
