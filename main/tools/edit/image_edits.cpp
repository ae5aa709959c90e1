#include "main/tools/edit/image_edits.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document.h"
#include "core/page/actions/change_resolution_action.h"
#include "core/page/actions/image_action.h"
#include "core/page/actions/image_element_images.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/transform/transformer.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "platform/ui/clipboard.h"

namespace Tools::ImageEdits {

namespace {

// The selected image element (not a drawing), alive on its page.
Core::GraphicsObject* SelectedImage(const EditTools& tools) {
  const Transformer* transformer = tools.GetTransformer();
  if (!transformer || transformer->GetKind() != Transformer::kImage) return nullptr;
  if (dynamic_cast<const VectorImageTransformer*>(transformer)) return nullptr;
  return tools.GetSelectedElement();
}

// The sequence of the page's content that holds `element`, under the content lock held by the caller.
Core::PageElementSequence* ContainerOf(Core::PageElementSequence& sequence, const Core::PageElement* element) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    Core::PageElement* child = sequence.GetChild(i);
    if (child == element) return &sequence;
    if (auto* inner = dynamic_cast<Core::PageElementSequence*>(child))
      if (Core::PageElementSequence* found = ContainerOf(*inner, element)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<float> SelectedResolution(const EditTools& tools) {
  Core::GraphicsObject* element = SelectedImage(tools);
  if (!element) return std::nullopt;
  const auto image = Core::ImageElementImages(*element).GetImage();
  if (!image) return std::nullopt;
  const Math::MatrixComponents scales = element->GetParams().matrix.Decompose();
  if (!(scales.scaleX > 0) || !(scales.scaleY > 0)) return std::nullopt;
  // An image stretched unevenly has two resolutions; the commands and the dialog take the larger.
  return std::max(static_cast<float>(image->GetWidth()) * 72 / scales.scaleX,
                  static_cast<float>(image->GetHeight()) * 72 / scales.scaleY);
}

bool ChangeResolution(EditTools& tools, Core::Document* document, float dpi) {
  Core::GraphicsObject* element = SelectedImage(tools);
  const std::optional<float> resolution = SelectedResolution(tools);
  Transformer* transformer = tools.GetTransformer();
  if (!document || !element || !resolution || !(*resolution > dpi) || !transformer) return false;
  const int page = transformer->GetPageIndex();
  if (!PageHoldsElement(document, page, element)) return false;
  // The image's own resolution may differ from its placement's: the step resamples by the ratio.
  const auto image = Core::ImageElementImages(*element).GetImage();
  const float ownX = image->GetResolutionX() > 0 ? image->GetResolutionX() : *resolution;
  const float ownY = image->GetResolutionY() > 0 ? image->GetResolutionY() : *resolution;
  const float factor = dpi / *resolution;
  auto step = std::make_unique<Core::ChangeResolutionAction>(0, page, ownX * factor, ownY * factor, *element);
  step->Apply(document);
  CommitContentStep(document, page, element, std::move(step));
  return true;
}

bool CopySelectedImage(const EditTools& tools) {
  Core::GraphicsObject* element = SelectedImage(tools);
  if (!element) return false;
  const auto bitmap = Core::Image::ToBitmap(Core::ImageElementImages(*element).GetImage());
  if (!bitmap) return false;
  const auto size = bitmap->GetSize();
  Graphics::Bitmap argb(size, Graphics::PixelFormat::ARGB32, bitmap->GetDpiX(), bitmap->GetDpiY());
  argb.CopyFromBitmap(nullptr, bitmap, nullptr);
  Platform::Ui::ClipboardImage copied;
  copied.width = size.width;
  copied.height = size.height;
  copied.pixels.resize(static_cast<std::size_t>(size.width) * size.height);
  argb.CopyToMemory(nullptr, copied.pixels.data(), size.width * 4, size.width * 4);
  Platform::Ui::ClipboardContent content;
  content.image = std::move(copied);
  Platform::Ui::Clipboard::Set(content);
  return true;
}

bool DeleteSelectedElement(EditTools& tools, Core::Document* document) {
  Transformer* transformer = tools.GetTransformer();
  Core::GraphicsObject* element = tools.GetSelectedElement();
  if (!document || !transformer || !element) return false;
  const int index = transformer->GetPageIndex();
  Core::Page* page = LoadedPage(document, index);
  if (!page || !PageHoldsElement(document, index, element)) return false;
  tools.DestroyTransformer();
  if (Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document);
      items && items->FindColontitle(element)) {
    items->DeleteImage(element);
    document->OnModified();
    return true;
  }
  Core::PageElementSequence* container = nullptr;
  {
    Core::Page::ContentLock lock(*page);
    container = ContainerOf(lock.GetContent(), element);
  }
  if (!container) return false;
  auto step = std::make_unique<Core::ImageAction>(index, *container, *element, *page);
  step->Apply(document);
  CommitContentStep(document, index, nullptr, std::move(step));
  return true;
}

void InsertImageFile(Core::Document* document, int pageIndex, const std::filesystem::path& path) {
  Core::Page* page = LoadedPage(document, pageIndex);
  if (!page) throw std::runtime_error("There is no page to place the image on.");
  const std::shared_ptr<Core::Image> image = Core::Image::LoadFromFile(path);
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0)
    throw std::runtime_error("The image file \"" + path.string() + "\" cannot be read.");
  const std::shared_ptr<Core::Image> alpha = Core::Image::LoadAlphaFromFile(path);
  const float dpiX = image->GetResolutionX() > 0 ? image->GetResolutionX() : 96.0f;
  const float dpiY = image->GetResolutionY() > 0 ? image->GetResolutionY() : 96.0f;
  float width = static_cast<float>(image->GetWidth()) * 72 / dpiX;
  float height = static_cast<float>(image->GetHeight()) * 72 / dpiY;
  Math::Rectangle box = page->GetCropBox();
  box.Normalize();
  // Larger than the page: shrunk to fit, its proportions kept.
  const float fit = std::min({1.0f, box.GetWidth() / width, box.GetHeight() / height});
  width *= fit;
  height *= fit;
  std::unique_ptr<Core::RasterImage> element = page->CreateImageElement(image, alpha);
  element->EditParams().matrix = Math::Matrix(width, 0, 0, height, box.left + (box.GetWidth() - width) / 2,
                                              box.bottom + (box.GetHeight() - height) / 2);
  Core::PageElementSequence* content = nullptr;
  {
    Core::Page::ContentLock lock(*page);
    content = &lock.GetContent();
  }
  auto step = std::make_unique<Core::ImageAction>(pageIndex, *content, std::move(element), *page);
  step->Apply(document);
  CommitContentStep(document, pageIndex, nullptr, std::move(step));
}

}  // namespace Tools::ImageEdits
