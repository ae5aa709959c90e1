/*
 * Keeps one item repeated over many pages, made of a text object on a private page and a list of
 * images, and draws, hit-tests and saves it on the page kinds it applies to. The page's content
 * lock guards the text and imageLock_ guards the images; a method that holds both takes the
 * content lock first, and a new one must keep that order to avoid a deadlock. For a save,
 * BuildForm wraps the content in a form, WriteToContent then places that form on a page as an
 * artifact, and ReleaseForm drops it. MatchesArtifact works the other way and tells whether an
 * artifact found on a page shows this item.
 */
#include "core/page/headers_footers/colontitle.h"

#include <algorithm>
#include <utility>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/borrowed_page_element.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/page/headers_footers/colontitle_likeness.h"
#include "core/page/page/page.h"
#include "core/page/page/pagination_artifact.h"
#include "core/textmodel/text_block.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"

namespace Core {

namespace {

// The kind is tested first because the cast is unchecked. A text object without phrases counts as
// no text, which matters because the constructor puts in an empty one.
bool HasPhrases(const PageElement& element) {
  return element.GetKind() == EPEK_TextObject && !static_cast<const TextObject&>(element).GetPhrases().empty();
}

}  // namespace

// The page must not be null, as it is used at once. On a page with no elements yet, the text
// object appended here becomes element 0, the one Text() looks for.
Colontitle::Colontitle(std::int32_t kind, std::unique_ptr<Page> page) : kind_(kind), page_(std::move(page)) {
  Page::ContentLock hold(*page_);
  hold.GetContent().Append(std::make_unique<TextObject>());
}

// The form goes first because its elements only borrow the text and images that are destroyed
// after it.
Colontitle::~Colontitle() {
  ReleaseForm();
  std::lock_guard<std::mutex> hold(imageLock_);
  images_.clear();
}

// Looks at the first element only and gives null when there is none or it is of another kind. The
// caller must hold the content lock for as long as it uses the result.
TextObject* Colontitle::Text(const PageElementSequence& content) const {
  if (content.GetCount() == 0 || content.GetChild(0)->GetKind() != EPEK_TextObject) return nullptr;
  return static_cast<TextObject*>(content.GetChild(0));
}

// Compares addresses and never follows the pointer given, so it may be asked about something
// already destroyed. The image lock is let go before the content lock is taken; nesting them this
// way round would reverse the order used elsewhere.
bool Colontitle::Contains(const void* elementOrPhrase) {
  if (!elementOrPhrase) return false;
  {
    std::lock_guard<std::mutex> hold(imageLock_);
    for (const auto& image : images_) {
      if (image.get() == elementOrPhrase) return true;
    }
  }
  Page::ContentLock hold(*page_);
  const PageElementSequence& content = hold.GetContent();
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    if (content.GetChild(index)->GetKind() != EPEK_TextObject) continue;
    for (const auto& phrase : static_cast<TextObject*>(content.GetChild(index))->GetPhrases()) {
      if (phrase.get() == elementOrPhrase) return true;
    }
  }
  return false;
}

// A negative position, or one at or past the end, appends. With three images, 1 inserts before the
// second, while 3 and -1 both add a fourth. Null is dropped here, so the other methods can use
// each entry unchecked.
void Colontitle::InsertImage(std::unique_ptr<PageElement> element, int position) {
  if (!element) return;
  std::lock_guard<std::mutex> hold(imageLock_);
  const auto at =
      position < 0 || static_cast<std::size_t>(position) >= images_.size() ? images_.end() : images_.begin() + position;
  images_.insert(at, std::move(element));
}

// Hands ownership to the caller, or gives null when the element is not in the list. It waits for
// the image lock, so an image being drawn is not taken away until the images are done.
std::unique_ptr<PageElement> Colontitle::RemoveImage(const PageElement* element) {
  std::lock_guard<std::mutex> hold(imageLock_);
  std::unique_ptr<PageElement> removed;
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->get() == element) {
      removed = std::move(*it);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  return removed;
}

// An element that is not in the list gives the image count, not -1: with two images a stranger
// gives 2.
int Colontitle::IndexOfImage(const PageElement* element) {
  std::lock_guard<std::mutex> hold(imageLock_);
  const auto it =
      std::find_if(images_.begin(), images_.end(), [&](const auto& image) { return image.get() == element; });
  return static_cast<int>(it - images_.begin());
}

// The pointers are a snapshot and stay owned by the item. The lock ends on return, so each is good
// only until its image is removed and destroyed.
std::vector<const PageElement*> Colontitle::GetImages() {
  std::lock_guard<std::mutex> hold(imageLock_);
  std::vector<const PageElement*> images;
  images.reserve(images_.size());
  for (const auto& image : images_) images.push_back(image.get());
  return images;
}

int Colontitle::GetImageCount() {
  std::lock_guard<std::mutex> hold(imageLock_);
  return static_cast<int>(images_.size());
}

// Takes over the phrases and skips null ones. If the page has no text object in first place, they
// are destroyed with the vector.
void Colontitle::AddPhrases(std::vector<std::unique_ptr<CPhrase>> phrases) {
  Page::ContentLock hold(*page_);
  TextObject* text = Text(hold.GetContent());
  if (!text) return;
  for (auto& phrase : phrases) {
    if (phrase) text->AddPhrase(std::move(phrase));
  }
}

// Copies the text as it stands, for MatchesArtifact to compare with later. The call must come
// before the text is edited, or the copy shows the edited text; a second call replaces the first
// copy.
void Colontitle::KeepStoredText() {
  Page::ContentLock hold(*page_);
  const TextObject* text = Text(hold.GetContent());
  storedText_ = text ? std::make_unique<TextObject>(*text) : nullptr;
}

// Counts over all text objects on the page, not just the first one that Text() gives.
int Colontitle::GetPhraseCount() {
  Page::ContentLock hold(*page_);
  const PageElementSequence& content = hold.GetContent();
  int count = 0;
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    if (content.GetChild(index)->GetKind() == EPEK_TextObject)
      count += static_cast<int>(static_cast<TextObject*>(content.GetChild(index))->GetPhrases().size());
  }
  return count;
}

// Empties the text object but leaves it in place. Were it removed, Text() would find nothing and
// AddPhrases would drop what it is given.
void Colontitle::ClearText() {
  Page::ContentLock hold(*page_);
  if (TextObject* text = Text(hold.GetContent())) text->GetPhrases().clear();
}

bool Colontitle::HasContent() {
  Page::ContentLock hold(*page_);
  if (hold.GetContent().GetCount() > 0) return true;
  std::lock_guard<std::mutex> images(imageLock_);
  return !images_.empty();
}

void Colontitle::RebuildTextBlocks() { page_->BuildTextBlocks(); }

void Colontitle::ClearTextBlocks() {
  page_->PrepareTextBlocks();
  Page::ContentLock hold(*page_);
  // The count is read once and block 0 is removed that many times, so the index stays in range as
  // the list shrinks.
  for (int count = page_->GetTextBlockCount(); count > 0; --count) page_->RemoveTextBlock(0);
}

Math::Rectangle Colontitle::GetBoundingRect() {
  std::vector<Math::Rectangle> rects;
  // Only blocks already built count: building splits the item's phrases at spaces, and an item
  // whose phrases no longer pair with those of the artifacts it was read from stops matching them.
  Page::ContentLock hold(*page_);
  const PageElementSequence& content = hold.GetContent();
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    if (HasPhrases(*content.GetChild(index))) rects.push_back(content.GetChild(index)->GetBoundingRect());
  }
  // Blocks add to the phrase rectangles rather than replace them, so the bound covers both.
  if (page_->AreTextBlocksBuilt()) {
    for (int index = 0; index < page_->GetTextBlockCount(); ++index)
      rects.push_back(page_->GetTextBlock(index).GetOutline().GetBound());
  }
  {
    std::lock_guard<std::mutex> images(imageLock_);
    for (const auto& image : images_) rects.push_back(image->GetBoundingRect());
  }
  return Math::Rectangle::GetBound(rects);
}

// cancel is a reference and is read again before each image and before the text, so setting it
// during the drawing stops what is left.
void Colontitle::Draw(const DrawContext& context, const bool& cancel, std::int32_t pageKind) {
  if (!AppliesToKind(pageKind)) return;
  Page::ContentLock hold(*page_);
  {
    // An image taken out of the list while it is drawn waits here: it is never drawn gone.
    std::lock_guard<std::mutex> images(imageLock_);
    for (const auto& image : images_) {
      if (cancel) return;
      image->Draw(context, cancel);
    }
  }
  // The text over the images, without the image lock.
  if (!cancel) hold.GetContent().Draw(context, cancel);
}

void Colontitle::DrawHighlight(Graphics::RenderTarget& target, std::int32_t pageKind) {
  if (!AppliesToKind(pageKind)) return;
  std::shared_ptr<Graphics::Geometry> outline;
  {
    Page::ContentLock hold(*page_);
    if (hold.GetContent().GetCount() == 0) return;
    outline = hold.GetContent().GetSelectionGeometry();
  }
  if (!outline) outline = std::make_shared<Graphics::Geometry>();
  {
    std::lock_guard<std::mutex> images(imageLock_);
    for (const auto& image : images_) {
      const std::shared_ptr<Graphics::Geometry> shape = image->GetSelectionGeometry();
      if (!shape || shape->IsEmpty()) continue;
      // Combine reads the outline so far, so its result goes into a fresh geometry that then takes
      // the outline's place.
      auto joined = std::make_shared<Graphics::Geometry>();
      outline->Combine(shape, Graphics::Matrix::Identity(), Graphics::CombineMode::Union, 0.25f, joined);
      outline = std::move(joined);
    }
  }
  if (outline->IsEmpty()) return;
  // Text and images are joined and filled once, so the colour is not laid twice where they
  // overlap.
  target.FillGeometry(outline, std::make_shared<Graphics::SolidBrush>(kHighlightColor));
}

// Asks the text first because Draw paints it last, then the images from the end of the list, since
// later ones are painted over earlier ones. The topmost element at the point therefore wins over
// what it covers.
bool Colontitle::HitTest(const Math::Point& point, PageElement** hit, std::int32_t pageKind) {
  if (!AppliesToKind(pageKind)) return false;
  Page::ContentLock hold(*page_);
  const PageElementSequence& content = hold.GetContent();
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    if (content.GetChild(index)->HitTest(point, hit)) return true;
  }
  std::lock_guard<std::mutex> images(imageLock_);
  for (auto it = images_.rbegin(); it != images_.rend(); ++it) {
    if ((*it)->HitTest(point, hit)) return true;
  }
  return false;
}

// Works on a copy because TransformPoint changes its argument. The inverse matrix takes the device
// point back to page coordinates, where HitTest works.
bool Colontitle::HitTestAt(const Math::Point& devicePoint, const Math::Matrix& pageToDevice, std::int32_t pageKind) {
  Math::Point point = devicePoint;
  pageToDevice.GetInverse().TransformPoint(point);
  PageElement* hit = nullptr;
  return HitTest(point, &hit, pageKind);
}

// Gives false and leaves the frame alone when the item does not apply or has no content. The
// margin is added after the transform, so it is in device units and does not grow with the zoom.
bool Colontitle::FrameRect(const Math::Matrix& pageToDevice, std::int32_t pageKind, Math::Rectangle& frame) {
  if (!AppliesToKind(pageKind) || !HasContent()) return false;
  frame = GetBoundingRect();
  pageToDevice.TransformRectangle(frame);
  // The matrix may turn the y axis over. With top 10 and bottom 50, growing outwards means a
  // smaller top and a larger bottom; with top 50 and bottom 10 the signs swap.
  const bool topDown = frame.top < frame.bottom;
  frame.left -= kFrameMargin;
  frame.right += kFrameMargin;
  frame.top += topDown ? -kFrameMargin : kFrameMargin;
  frame.bottom += topDown ? kFrameMargin : -kFrameMargin;
  return true;
}

// Uses the same FrameRect as DrawFrame, so the area that answers is the frame as drawn, margin
// included.
bool Colontitle::HitTestFrame(const Math::Point& devicePoint, const Math::Matrix& pageToDevice, std::int32_t pageKind) {
  Math::Rectangle frame;
  return FrameRect(pageToDevice, pageKind, frame) && frame.Contains(devicePoint);
}

void Colontitle::DrawFrame(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice, std::int32_t pageKind) {
  Math::Rectangle frame;
  if (!FrameRect(pageToDevice, pageKind, frame)) return;
  // After the transform, top may be the larger or the smaller value; ordering the two gives the
  // target the same rectangle either way.
  const Graphics::Rect<float> rect(frame.left, std::min(frame.top, frame.bottom), frame.right,
                                   std::max(frame.top, frame.bottom));
  target.StrokeRectangle(rect, std::make_shared<Graphics::SolidBrush>(kFrameColor), 1.0f, Graphics::StrokeParameters());
}

// The form borrows its elements, so the text and images must stay in place until ReleaseForm. Text
// objects without phrases are left out.
void Colontitle::BuildForm(const std::shared_ptr<Repository>& store) {
  Page::ContentLock hold(*page_);
  const PageElementSequence& content = hold.GetContent();
  std::lock_guard<std::mutex> images(imageLock_);
  if (content.GetCount() == 0 && images_.empty()) return;
  auto sequence = std::make_shared<PageElementSequence>();
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    if (HasPhrases(*content.GetChild(index)))
      sequence->Append(std::make_unique<BorrowedPageElement>(*content.GetChild(index)));
  }
  for (const auto& image : images_) sequence->Append(std::make_unique<BorrowedPageElement>(*image));
  std::vector<Math::Rectangle> rects;
  for (std::size_t index = 0; index < sequence->GetCount(); ++index)
    rects.push_back(sequence->GetChild(index)->GetBoundingRect());
  // A bound of 72 to 540 across and 750 to 780 up gives a form box of 0 to 540 by 0 to 780.
  const Math::Rectangle bound = Math::Rectangle::GetBound(rects);
  auto form = std::make_shared<XObjectForm>();
  form->SetResources(std::make_shared<PageRepository>(store));
  form->SetContent(std::move(sequence));
  // From the page origin: the form is drawn untransformed, in the pages' own coordinates.
  form->SetFormBBox(Math::Rectangle(0.0f, bound.top, bound.right, 0.0f));
  form->MarkChanged();
  form_ = std::move(form);
}

// From here until the next BuildForm, WriteToContent writes nothing.
void Colontitle::ReleaseForm() { form_.reset(); }

// Needs BuildForm to have run. The same form is used on each call, so the pages written refer to
// one object instead of holding copies. HasContent takes both locks itself, so the caller must not
// hold the image lock.
void Colontitle::WriteToContent(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written,
                                PDFFile* file, std::int32_t pageKind) {
  if (!AppliesToKind(pageKind) || !form_ || !HasContent()) return;
  PDFObjectDictionary properties;
  properties.Set("Type", PDFObjectName("Pagination"));
  properties.Set("Subtype", PDFObjectName(std::string(kHeaderSubtype)));
  BDCElement artifact("Artifact", &properties);
  artifact.Append(std::make_unique<RasterImage>("Colontitle", form_, GraphicsStateParams()));
  artifact.Write(out, resources, written, file);
}

// Expects the shape WriteToContent gives an artifact, a placed form as its first element; an
// artifact that starts otherwise never matches.
bool Colontitle::MatchesArtifact(const BDCElement& artifact) {
  if (artifact.GetCount() == 0 || artifact.GetChild(0)->GetKind() != EPEK_RasterImage) return false;
  const auto form =
      std::dynamic_pointer_cast<XObjectForm>(static_cast<RasterImage*>(artifact.GetChild(0))->GetXObject());
  if (!form || !form->GetContent()) return false;
  // What a save writes: the text object when it has phrases, and every image. Elements of other
  // kinds are passed over.
  std::vector<PageElement*> stored;
  for (std::size_t index = 0; index < form->GetContent()->GetCount(); ++index) {
    PageElement* element = form->GetContent()->GetChild(index);
    const std::int32_t kind = element->GetKind();
    if (HasPhrases(*element) || kind == EPEK_InlineImage || kind == EPEK_RasterImage || kind == EPEK_VectorImage)
      stored.push_back(element);
  }
  Page::ContentLock hold(*page_);
  TextObject* text = Text(hold.GetContent());
  const TextObject* kept = storedText_.get();
  // Missing text, or text without phrases, matches nothing, so an empty text object cannot pass
  // for a stored one.
  const auto shows = [](const TextObject& stored, const TextObject* mine) {
    return mine && !mine->GetPhrases().empty() && TextObjectsAlike(stored, *mine);
  };
  std::lock_guard<std::mutex> images(imageLock_);
  // The current and the kept text are two states of the same text and count once: with two images,
  // three stored elements are expected whether one or both have phrases.
  const bool hasText = (text && !text->GetPhrases().empty()) || (kept && !kept->GetPhrases().empty());
  if (stored.size() != images_.size() + (hasText ? 1 : 0)) return false;
  // A matched image leaves this list, so two equal stored images need two such images here. Their
  // order does not matter.
  std::vector<PageElement*> unmatched;
  for (const auto& image : images_) unmatched.push_back(image.get());
  for (PageElement* element : stored) {
    const std::int32_t kind = element->GetKind();
    if (kind == EPEK_TextObject) {
      // The item's text as it stands, or as the artifacts it was read from show it.
      const auto& found = *static_cast<TextObject*>(element);
      if (!shows(found, text) && !shows(found, kept)) return false;
    } else if (kind == EPEK_InlineImage || kind == EPEK_RasterImage || kind == EPEK_VectorImage) {
      const auto partner = std::find_if(unmatched.begin(), unmatched.end(),
                                        [&](PageElement* mine) { return ImagesAlike(*mine, *element); });
      if (partner == unmatched.end()) return false;
      unmatched.erase(partner);
    }
  }
  return true;
}

}  // namespace Core
