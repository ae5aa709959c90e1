#include "main/tools/selection/view_selection.h"

#include <algorithm>
#include <memory>

#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/base_document_view.h"

namespace Tools {

void ViewSelection::Begin(const Math::IntegerPoint& point, int page) {
  BaseSelection::Begin(point, page);
  pageNumber_ = page;
}

bool ViewSelection::End(const Math::IntegerPoint& point, int width, int height) {
  return BaseSelection::End(point, width, height);
}

void ViewSelection::Reset() {
  BaseSelection::Reset();
  pageNumber_ = -1;
}

bool ViewSelection::CutToPage(const View::PageInfo& page, Math::Rectangle& cut) const {
  const Math::Rectangle rect = page.GetRect();
  const Math::Rectangle& band = GetBand();
  cut.left = std::max(std::min(rect.left, rect.right), band.left);
  cut.right = std::min(std::max(rect.left, rect.right), band.right);
  cut.top = std::max(std::min(rect.top, rect.bottom), band.top);
  cut.bottom = std::min(std::max(rect.top, rect.bottom), band.bottom);
  return cut.left < cut.right && cut.top < cut.bottom && !cut.IsEmpty();
}

void ViewSelection::Draw(Graphics::RenderTarget& target, View::PageManager& pages) {
  if (pageNumber_ < 0) return;
  for (auto page = pages.FirstVisiblePage(); page; page = pages.NextVisiblePage()) {
    if (page->GetPageIndex() != pageNumber_) continue;
    Math::Rectangle cut;
    if (!CutToPage(*page, cut)) return;
    const Graphics::Rect<float> rect(cut.left, cut.top, cut.right, cut.bottom);
    target.StrokeRectangle(rect, std::make_shared<Graphics::SolidBrush>(GetBorderColor()), 1.0f,
                           Graphics::StrokeParameters());
    target.FillRectangle(rect, std::make_shared<Graphics::SolidBrush>(GetFillColor()));
    return;
  }
}

bool ViewSelection::GetPageRect(const View::PageInfo& page, Math::Rectangle& rect) const {
  Math::Rectangle cut;
  if (!view_ || !CutToPage(page, cut)) return false;
  rect = view_->ViewRectToPage(page, cut, true);
  return true;
}

}  // namespace Tools
