// Page operations on the parsed content that editing commands use: the background, new image
// elements, hit testing and the emptiness test.

#include <memory>
#include <utility>

#include "core/content/color/color.h"
#include "core/content/elements/bdc_element.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/page/actions/page_element_action.h"
#include "core/page/page/page.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/pagination_artifact.h"

namespace Core {

namespace {

// A form filling `box` with the colour, kept in its own resources on the document's store.
std::shared_ptr<XObjectForm> BackgroundForm(const Math::Rectangle& box, std::uint32_t color,
                                            const std::shared_ptr<Repository>& store) {
  // The bounding box and the filled rectangle are the same, so the form's clip cuts nothing off
  // the fill.
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(box);
  form->SetResources(std::make_shared<PageRepository>(store));
  GraphicsStateParams params;
  // Red sits in the low byte, then green, then blue: 0xFF8000 gives red 0, green 128 / 255 = 0.50
  // and blue 1. The top byte is ignored.
  params.fillColor =
      Color::CreateRGB(static_cast<float>(color & 0xFFu) / 255.0f, static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
                       static_cast<float>((color >> 16) & 0xFFu) / 255.0f);
  auto fill = std::make_unique<VectorImage>(params);
  fill->AppendRectangle(box);
  fill->SetPaintKind(EPK_Fill);
  auto content = std::make_shared<PageElementSequence>();
  content->Append(std::move(fill));
  form->SetContent(std::move(content));
  form->MarkChanged();
  return form;
}

}  // namespace

// Searches from `index` on and leaves it at the artifact found, so a caller that wants the next
// one has to step past it first. The content lock is held during the search alone, so the index
// and the pointer hold until the content changes.
PageElement* Page::FindNextBackgroundArtifact(std::size_t& index) {
  ContentLock hold(*this);
  const PageElementSequence& content = hold.GetContent();
  for (; index < content.GetCount(); ++index) {
    PageElement* element = content.GetChild(index);
    if (IsPaginationArtifact(*element, kBackgroundSubtype)) return element;
  }
  return nullptr;
}

// Counts down to 1 and looks at index - 1, because an unsigned index tested for >= 0 would never
// end the loop. Content that is empty or has no background gives -1.
int Page::FindLastBackgroundArtifact() {
  ContentLock hold(*this);
  const PageElementSequence& content = hold.GetContent();
  for (std::size_t index = content.GetCount(); index > 0; --index) {
    if (IsPaginationArtifact(*content.GetChild(index - 1), kBackgroundSubtype)) return static_cast<int>(index - 1);
  }
  return -1;
}

bool Page::HasBackground() {
  std::size_t index = 0;
  return FindNextBackgroundArtifact(index) != nullptr;
}

// Gathers the steps that replace the page's backgrounds; the content is not changed here. The
// indices come from the content as it is now, so the group has to run before other edits move
// elements.
std::unique_ptr<MultipleAction> Page::CreateBackgroundAction(std::uint32_t color) {
  const int pageIndex = document_.GetPageIndex(this);
  auto group = std::make_unique<MultipleAction>();
  std::size_t removed = 0;
  // ++index steps past the artifact just found; without it the search would return the same one
  // for ever. Backgrounds at 0 and 3 give removals at 0 and 3 - 1 = 2.
  for (std::size_t index = 0; FindNextBackgroundArtifact(index); ++index, ++removed) {
    // Each earlier removal moves the later backgrounds down by one.
    group->Add(std::make_unique<PageElementAction>(pageIndex, index - removed));
  }
  // The fill reaches one unit past the page edge on each side: a crop box from 0 to 612 is painted
  // from -1 to 613.
  Math::Rectangle box = GetCropBox();
  box.left -= 1.0f;
  box.bottom -= 1.0f;
  box.right += 1.0f;
  box.top += 1.0f;
  // The subtype is the constant the background searches look for, so a later call can find this
  // element and replace it.
  PDFObjectDictionary properties;
  properties.Set("Type", PDFObjectName("Pagination"));
  properties.Set("Subtype", PDFObjectName(std::string(kBackgroundSubtype)));
  auto background = std::make_unique<BDCElement>("Artifact", &properties);
  background->Append(std::make_unique<RasterImage>(std::string(), BackgroundForm(box, color, document_.GetRepository()),
                                                   GraphicsStateParams()));
  // Index 0 puts the fill before the other content, so it is painted underneath. Inserted ahead of
  // the removals, it would shift their indices by one.
  group->Add(std::make_unique<PageElementAction>(pageIndex, 0, std::move(background)));
  return group;
}

// Adds the image to the page's resources and marks the page modified at once, although placing the
// returned element in the content is left to the caller.
std::unique_ptr<RasterImage> Page::CreateImageElement(const std::shared_ptr<Image>& image,
                                                      const std::shared_ptr<Image>& mask) {
  auto xobject = std::make_shared<XObjectImage>(image);
  if (mask) xobject->SetSoftMask(std::make_shared<XObjectImage>(mask));
  const std::string name = GetRepository().AddResource(xobject);
  SetModified(true);
  return std::make_unique<RasterImage>(name, xobject, GraphicsStateParams());
}

// Header and footer items are drawn over the content, so they are asked first and win where both
// lie under the point.
bool Page::HitTest(const Math::Point& point, PageElement** hit) {
  if (IPageColontitles* items = Colontitles(); items && items->HitTest(*this, point, hit)) return true;
  ContentLock hold(*this);
  return hold.GetContent().HitTest(point, hit);
}

bool Page::IsContentEmpty() {
  if (IsLoaded()) {
    ContentLock hold(*this);
    return hold.GetContent().GetCount() == 0;
  }
  // A page not loaded yet is judged from its content streams; one without a leaf or contents
  // counts as empty.
  if (!leaf_ || !leaf_->GetContents()) return true;
  ContentLock hold(*this);
  // The qualifier is needed because the member of the same name hides the free function here.
  return Core::IsContentEmpty(*leaf_->GetContents(), &File());
}

}  // namespace Core
