// Raster images placed on pages: as a form of their pixel size, stretched over a page, or as the
// first page at their physical size.

#include <memory>
#include <string>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/copy/page_for_content.h"
#include "core/page/page/page.h"

namespace Core {

namespace {

// Dots per inch that count for an image without a resolution: the device unit's own.
float Resolution(float dpi) { return dpi > 0.0f ? dpi : Page::kPixelsPerInch; }

}  // namespace

std::shared_ptr<XObjectForm> Document::CreateFormXObjectFromImage(const std::shared_ptr<Image>& image) {
  // Forms live in the repository of a loaded document.
  if (!image || !repository_) return nullptr;
  auto xobject = std::make_shared<XObjectImage>(image);
  const auto width = static_cast<float>(image->GetWidth());
  const auto height = static_cast<float>(image->GetHeight());
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(Math::Rectangle(0.0f, height, width, 0.0f));
  auto resources = std::make_shared<PageRepository>(repository_);
  const std::string name = resources->AddResource(xobject);
  form->SetResources(resources);
  auto content = std::make_shared<PageElementSequence>();
  GraphicsStateParams params;
  params.matrix.Scale(width * 100.0f, height * 100.0f, true);
  content->Append(std::make_unique<RasterImage>(name, xobject, params));
  form->SetContent(content);
  auto group = std::make_shared<XObjectForm::Group>();
  group->isolated = true;
  form->SetGroup(group);
  return form;
}

void Document::AddImageToPage(int index, const std::shared_ptr<Image>& image) {
  auto* page = dynamic_cast<Page*>(GetPage(index));
  if (!page || !image) return;
  // Loaded now: content read later would replace what is added here.
  LoadPageForContent(*this, *page);
  auto xobject = std::make_shared<XObjectImage>(image);
  const Math::Rectangle crop = page->GetCropBox();
  GraphicsStateParams params;
  params.matrix.Scale(crop.GetWidth() * 100.0f, crop.GetHeight() * 100.0f, true);
  // Over the crop box wherever it lies, not only one that starts at the origin.
  params.matrix.Translate(crop.left, crop.bottom, false);
  {
    Page::ContentLock content(*page);
    const std::string name = page->GetRepository().AddResource(xobject);
    content.GetContent().Append(std::make_unique<RasterImage>(name, xobject, params));
  }
  page->SetModified(true);
}

void Document::FillFirstPageWithImage(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& softMask) {
  auto* page = dynamic_cast<Page*>(GetPage(0));
  if (!page || !image) return;
  LoadPageForContent(*this, *page);
  auto xobject = std::make_shared<XObjectImage>(image);
  if (softMask) xobject->SetSoftMask(std::make_shared<XObjectImage>(softMask));

  // The image's physical size (pixels at its resolution, in points over /UserUnit), turned
  // against /Rotate so that it shows upright. Computed in points directly: the device unit's
  // rounded inch factor would leave 720 points at 719.994.
  const float unit = page->GetUserUnit() > 0.0f ? page->GetUserUnit() : 1.0f;
  const float width = static_cast<float>(image->GetWidth()) * 72.0f / Resolution(image->GetResolutionX()) / unit;
  const float height = static_cast<float>(image->GetHeight()) * 72.0f / Resolution(image->GetResolutionY()) / unit;
  GraphicsStateParams params;
  params.matrix.Scale(width * 100.0f, height * 100.0f, true);
  params.matrix.Rotate(-static_cast<float>(page->GetRotation()), false);

  Math::Rectangle box;
  {
    Page::ContentLock content(*page);
    const std::string name = page->GetRepository().AddResource(xobject);
    auto element = std::make_unique<RasterImage>(name, xobject, params);
    const Math::Rectangle placed = element->GetBoundingRect();
    element->GetParams().matrix.Translate(-placed.left, -placed.bottom, false);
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
