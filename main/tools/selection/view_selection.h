#pragma once
// A rubber band bound to one page of a document view: drawn on that page only, and handed to the
// tool that asked for it as a rectangle in the page's own space.

#include <cstdint>
#include <memory>

#include "main/tools/selection/base_selection.h"

namespace Graphics {
class RenderTarget;
}

namespace View {
class BaseDocumentView;
class PageInfo;
class PageManager;
}  // namespace View

namespace Tools {

class ViewSelection : public BaseSelection {
 public:
  explicit ViewSelection(View::BaseDocumentView* view) : view_(view) {}

  void Begin(const Math::IntegerPoint& point, int page) override;
  bool End(const Math::IntegerPoint& point, int width, int height) override;
  void Reset() override;
  // The band over the part of its own page that is visible.
  virtual void Draw(Graphics::RenderTarget& target, View::PageManager& pages);
  virtual std::uint32_t GetBorderColor() const { return 0xFFC8C8FFu; }
  virtual std::uint32_t GetFillColor() const { return 0x7DC8C8FFu; }

  // The part of the band over `page` in that page's space; false when the band misses it.
  bool GetPageRect(const View::PageInfo& page, Math::Rectangle& rect) const;
  int GetPageNumber() const { return pageNumber_; }

 protected:
  // The band cut to the page's rectangle in the view; false when they do not meet.
  bool CutToPage(const View::PageInfo& page, Math::Rectangle& cut) const;

 private:
  int pageNumber_ = 0;
  View::BaseDocumentView* view_;
};

}  // namespace Tools
