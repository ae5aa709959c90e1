#include "main/tools/edit/image_placement.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "core/codecs/dct/dct_decoder.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/page/actions/image_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_action_wrapper.h"
#include "core/page/headers_footers/colontitle_image_actions.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "main/document/edits/content/content_edits.h"
#include "main/tools/edit/content_commit.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/base_document_view.h"

namespace Tools {

namespace {

// A JPEG file's own bytes when its components are the picture's (grey or colour): stored as they
// are, it loses nothing more. 0 components when the bytes are no JPEG.
int JpegComponents(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return 0;
  int components = 0;
  Core::DecodeDCTRows(
      bytes, 8,
      [&](const Core::DCTImageInfo& info) {
        components = info.components;
        return false;
      },
      [](const std::uint8_t*) {});
  return components;
}

// The picture as the page stores it: a JPEG's bytes pass through under DCT; any other picture
// keeps its samples under Flate (the writer adds the PNG predictors), and so does its alpha.
std::shared_ptr<Core::XObjectImage> StoredLossless(const std::filesystem::path& path,
                                                   const std::shared_ptr<Core::Image>& image,
                                                   const std::shared_ptr<Core::Image>& alpha) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const int components = JpegComponents(bytes);
  if (!alpha && components > 0 && components == image->GetComponentCount()) {
    auto xobject = std::make_shared<Core::XObjectImage>(image, Core::FilterCode::DCT);
    xobject->KeepEncoded(std::move(bytes), Core::FilterCode::DCT);
    return xobject;
  }
  auto xobject = std::make_shared<Core::XObjectImage>(image, Core::FilterCode::Flate);
  if (alpha) xobject->SetSoftMask(std::make_shared<Core::XObjectImage>(alpha, Core::FilterCode::Flate));
  return xobject;
}

}  // namespace

namespace {

// View pixels an inch at 100 %.
constexpr float kViewPixelsPerInch = 96;

std::shared_ptr<Core::Colontitle> ActiveItem(Core::Document& document) {
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
  if (!manager || !manager->GetActive()) return nullptr;
  for (const auto& item : manager->GetItems())
    if (item.get() == manager->GetActive()) return item;
  return nullptr;
}

// The item's area on the page in view pixels; empty when it has nothing to bound.
Math::Rectangle ItemViewRect(View::BaseDocumentView& view, const View::PageInfo& page, Core::Colontitle& item) {
  Math::Rectangle bound = item.GetBoundingRect();
  bound.Normalize();
  if (bound.IsEmpty()) return {};
  float left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const Math::Point& corner : {Math::Point(bound.left, bound.bottom), Math::Point(bound.right, bound.bottom),
                                    Math::Point(bound.left, bound.top), Math::Point(bound.right, bound.top)}) {
    const Math::Point at = view.PageToView(page, corner, true);
    left = first ? at.x : std::min(left, at.x);
    right = first ? at.x : std::max(right, at.x);
    top = first ? at.y : std::min(top, at.y);
    bottom = first ? at.y : std::max(bottom, at.y);
    first = false;
  }
  return Math::Rectangle(left, top, right, bottom);
}

bool HoldsSomething(Core::Colontitle& item) { return item.GetImageCount() > 0 || item.HasContent(); }

}  // namespace

ImagePlacement::ImagePlacement(View::BaseDocumentView& view, Core::Document& document)
    : view_(view), document_(document) {}

std::shared_ptr<View::PageInfo> ImagePlacement::FindInsertionPage() {
  View::PageManager& pages = view_.GetPageManager();
  for (auto page = pages.FirstVisiblePage(); page; page = pages.NextVisiblePage()) {
    const Math::Rectangle shown = page->GetRect();
    if (page->GetPageRect() == shown || (shown.GetWidth() > kMinimumShown && shown.GetHeight() > kMinimumShown))
      return page;
  }
  return nullptr;
}

std::optional<ImagePlacement::Target> ImagePlacement::FindTarget(const Math::Point* at) {
  View::PageManager& pages = view_.GetPageManager();
  std::shared_ptr<View::PageInfo> under;
  if (at) {
    under = pages.FindVisiblePage(*at);
    if (!under || under->GetPageIndex() < 0) return std::nullopt;
  }
  if (std::shared_ptr<Core::Colontitle> item = ActiveItem(document_)) {
    // The item on the page asked for, or on the first shown page it applies to.
    for (auto page = pages.FirstVisiblePage(); page; page = pages.NextVisiblePage()) {
      if (under && page->GetPageIndex() != under->GetPageIndex()) continue;
      if (!item->AppliesToPage(page->GetPageIndex())) continue;
      Math::Rectangle area = ItemViewRect(view_, *page, *item);
      if (area.IsEmpty() || !area.Intersect(page->GetRect())) continue;
      if (at) {
        // A point outside the item's area places on the page alone.
        if (!area.Contains(*at)) break;
        return Target{page, *at, item};
      }
      return Target{page, Math::Point(area.left, area.top), item};
    }
  }
  if (under) return Target{under, *at, nullptr};
  std::shared_ptr<View::PageInfo> page = FindInsertionPage();
  if (!page) return std::nullopt;
  const Math::Rectangle shown = page->GetRect();
  return Target{page, Math::Point(shown.left, shown.top), nullptr};
}

Math::Rectangle ImagePlacement::ViewRect(const Target& target, int width, int height, float dpiX, float dpiY) const {
  const float zoom = view_.GetZoom() / 100;
  const float x = dpiX > 0 ? dpiX : kDefaultDpi;
  const float y = dpiY > 0 ? dpiY : kDefaultDpi;
  const float w = static_cast<float>(width) / x * kViewPixelsPerInch * zoom;
  const float h = static_cast<float>(height) / y * kViewPixelsPerInch * zoom;
  return Math::Rectangle(target.corner.x, target.corner.y, target.corner.x + w, target.corner.y + h);
}

Core::RasterImage* ImagePlacement::Place(const Target& target, const Math::Rectangle& rect,
                                         std::unique_ptr<Core::RasterImage> element) {
  const int index = target.page->GetPageIndex();
  Core::Page* page = LoadedPage(&document_, index);
  if (!page || !element) return nullptr;
  // The unit square an image is drawn into, its top edge up on the screen whatever the rotation.
  const Math::Point origin = view_.ViewToPage(*target.page, Math::Point(rect.left, rect.bottom), true);
  const Math::Point across = view_.ViewToPage(*target.page, Math::Point(rect.right, rect.bottom), true);
  const Math::Point up = view_.ViewToPage(*target.page, Math::Point(rect.left, rect.top), true);
  element->EditParams().matrix =
      Math::Matrix(across.x - origin.x, across.y - origin.y, up.x - origin.x, up.y - origin.y, origin.x, origin.y);
  Core::RasterImage* placed = element.get();
  Core::PageElementSequence* content = nullptr;
  {
    Core::Page::ContentLock lock(*page);
    content = &lock.GetContent();
  }
  auto insert = std::make_unique<Core::ImageAction>(index, *content, std::move(element), *page);
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document_);
  if (!target.item || !manager || !HoldsSomething(*target.item)) {
    if (target.item && manager) manager->ClearSelection();
    insert->Apply(&document_);
    CommitContentStep(&document_, index, nullptr, std::move(insert));
    return placed;
  }
  // Onto the page, then into the item: one step that shows on every page of the item.
  auto both = std::make_unique<Core::MultipleAction>();
  insert->Apply(&document_);
  both->Add(std::move(insert));
  std::unique_ptr<Core::RollableAction> move;
  {
    Core::Page::ContentLock lock(*page);
    Core::PageElementSequence* parent = lock.GetContent().FindParent(placed);
    if (parent) move = std::make_unique<Core::ColontitleAddImageAction>(index, *parent, *placed, target.item);
  }
  if (move) {
    move->Apply(&document_);
    both->Add(std::move(move));
  }
  page->SetModified(true);
  manager->InvalidateColontitlePages(target.item.get(), false);
  Documents::Edits::ContentEdits(document_).Record(
      std::make_unique<Core::ColontitleActionWrapper>(std::move(both), *manager, target.item));
  document_.OnModified();
  return placed;
}

Core::RasterImage* ImagePlacement::InsertFile(const std::filesystem::path& path) {
  const std::optional<Target> target = FindTarget(nullptr);
  Core::Page* page = target ? LoadedPage(&document_, target->page->GetPageIndex()) : nullptr;
  if (!page) throw std::runtime_error("There is no page to place the image on.");
  const std::shared_ptr<Core::Image> image = Core::Image::LoadFromFile(path);
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0)
    throw std::runtime_error("The image file \"" + path.string() + "\" cannot be read.");
  const std::shared_ptr<Core::Image> alpha = Core::Image::LoadAlphaFromFile(path);
  const Math::Rectangle rect =
      ViewRect(*target, image->GetWidth(), image->GetHeight(), image->GetResolutionX(), image->GetResolutionY());
  const std::shared_ptr<Core::XObjectImage> xobject = StoredLossless(path, image, alpha);
  const std::string name = page->GetRepository().AddResource(xobject);
  page->SetModified(true);
  return Place(*target, rect, std::make_unique<Core::RasterImage>(name, xobject, Core::GraphicsStateParams()));
}

}  // namespace Tools
