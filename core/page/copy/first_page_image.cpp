#include "core/page/copy/first_page_image.h"

#include <string>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/copy/page_for_content.h"
#include "core/page/page/page.h"

namespace Core {

namespace {

// Dots per inch that count for an image without a resolution: the device unit's own.
float ResolutionOrDefault(float dpi) { return dpi > 0.0f ? dpi : Page::kPixelsPerInch; }

}  // namespace

void FillFirstPageWithXObject(Document& document, const std::shared_ptr<XObjectImage>& xobject) {
  auto* page = dynamic_cast<Page*>(document.GetPage(0));
  const std::shared_ptr<Image> image = xobject ? xobject->GetImage() : nullptr;
  if (!page || !image) return;
  LoadPageForContent(document, *page);

  // The image's physical size (pixels at its resolution, in points over /UserUnit), turned
  // against /Rotate so that it shows upright. Computed in points directly: the device unit's
  // rounded inch factor would leave 720 points at 719.994.
  const float unit = page->GetUserUnit() > 0.0f ? page->GetUserUnit() : 1.0f;
  const float width =
      static_cast<float>(image->GetWidth()) * 72.0f / ResolutionOrDefault(image->GetResolutionX()) / unit;
  const float height =
      static_cast<float>(image->GetHeight()) * 72.0f / ResolutionOrDefault(image->GetResolutionY()) / unit;
  GraphicsStateParams params;
  params.matrix.Scale(width * 100.0f, height * 100.0f, true);
  params.matrix.Rotate(-static_cast<float>(page->GetRotation()), false);

  Math::Rectangle box;
  {
    Page::ContentLock content(*page);
    const std::string name = page->GetRepository().AddResource(xobject);
    auto element = std::make_unique<RasterImage>(name, xobject, params);
    const Math::Rectangle placed = element->GetBoundingRect();
    element->EditParams().matrix.Translate(-placed.left, -placed.bottom, false);
    box = element->GetBoundingRect();
    content.GetContent().Append(std::move(element));
  }
  PdfPage& leaf = page->GetLeaf();
  leaf.SetMediaBox(box);
  leaf.SetArtBox(box);
  leaf.SetBleedBox(box);
  leaf.SetCropBox(box);
  leaf.SetTrimBox(box);
  page->SetModified(true);
  page->Invalidate();
}

}  // namespace Core
