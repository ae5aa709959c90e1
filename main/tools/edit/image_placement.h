#pragma once
// Where a new image lands in a document view and how large: at its own resolution scaled by the
// view's zoom (96 view pixels an inch at 100 %), its top-left corner at the point asked for or at
// the top-left of the first page that shows enough of itself, and into the active header or
// footer as well when that shows on the target page. Each placement is one undo step.

#include <filesystem>
#include <memory>
#include <optional>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Core {
class Colontitle;
class Document;
class Image;
class RasterImage;
}  // namespace Core

namespace View {
class BaseDocumentView;
class PageInfo;
}  // namespace View

namespace Tools {

class ImagePlacement {
 public:
  // The image's pixels per inch when it states none.
  static constexpr float kDefaultDpi = 96;
  // A page counts as shown when more than this many view pixels of it show each way.
  static constexpr float kMinimumShown = 10;

  struct Target {
    std::shared_ptr<View::PageInfo> page;
    // The image's top-left corner in view pixels.
    Math::Point corner;
    // The header or footer that takes the image too; null for the page alone.
    std::shared_ptr<Core::Colontitle> item;
  };

  ImagePlacement(View::BaseDocumentView& view, Core::Document& document);

  // The first placed page wholly shown or showing more than kMinimumShown pixels each way.
  std::shared_ptr<View::PageInfo> FindInsertionPage();
  // `at`, a view point (the context menu's or the cursor's), chooses the page under it; without
  // it the active header or footer's first shown page, else FindInsertionPage. None without a page.
  std::optional<Target> FindTarget(const Math::Point* at);
  // The rectangle, in view pixels, an image of the size and resolution covers at the view's zoom.
  Math::Rectangle ViewRect(const Target& target, int width, int height, float dpiX, float dpiY) const;
  // Places the element over `rect` (view pixels) on the target's page and records the step;
  // answers the element as placed.
  Core::RasterImage* Place(const Target& target, const Math::Rectangle& rect,
                           std::unique_ptr<Core::RasterImage> element);
  // Reads the file and places it at FindTarget(nullptr). Raises std::runtime_error with the
  // reason when the file cannot be read or there is no page; the document is then unchanged.
  Core::RasterImage* InsertFile(const std::filesystem::path& path);

 private:
  View::BaseDocumentView& view_;
  Core::Document& document_;
};

}  // namespace Tools
