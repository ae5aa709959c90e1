// Raster images placed on pages: as a form of their pixel size, stretched over a page, or as the
// first page at their physical size (first_page_image.cpp).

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
#include "core/page/copy/first_page_image.h"
#include "core/page/copy/page_for_content.h"
#include "core/page/page/page.h"

namespace Core {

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
  if (!image) return;
  auto xobject = std::make_shared<XObjectImage>(image);
  if (softMask) xobject->SetSoftMask(std::make_shared<XObjectImage>(softMask));
  FillFirstPageWithXObject(*this, xobject);
}

}  // namespace Core
