/*
 * Visits page elements in the order given and files each visible one under a running index.
 * Phrases, shadings and tables go straight into the result, while images and vector graphics first
 * wait in picture and vector groups. ExtractPage and ExtractItems reset this shared state, run the
 * visits, trim the groups and then call FinishPage, where a subclass can pass the groups to
 * ProcessGroups. HandlePictureGroup and HandleVectorGroup serve as its handlers and move the
 * waiting elements into the result.
 */
#include "main/convert/preprocessing/classify/page_element_extractor.h"

#include <algorithm>
#include <list>

#include "core/content/color/color.h"
#include "core/content/elements/clip_object.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/pe_subpath.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/page/page/page.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/element_clip.h"
#include "main/convert/preprocessing/text/form_text_elements.h"

namespace Converter::Preprocessing {

namespace {

constexpr float kTiny = 0.0001f;

// Bounds are computed on demand by the elements, which the page lends us read-only.
Math::Rectangle BoundsOf(const Core::GraphicsObject& element) {
  return const_cast<Core::GraphicsObject&>(element).GetBoundingRect();
}

bool HasPatternFill(const Core::GraphicsObject& element) {
  const auto& fill = element.GetParams().fillColor;
  return fill && fill->IsPattern();
}

bool Blends(const Core::GraphicsObject& element) { return element.GetParams().blendMode != 0; }

// Opens a new group only when the last one holds something, so several closes in a row leave a
// single empty group and back() is valid for the next element.
void Close(std::vector<ElementMap>& groups) {
  if (groups.empty() || !groups.back().empty()) groups.emplace_back();
}

// The size check keeps one group even on a page without graphics.
void DropTrailingEmpty(std::vector<ElementMap>& groups) {
  if (groups.size() > 1 && groups.back().empty()) groups.pop_back();
}

}  // namespace

void PageElementExtractor::Reset() {
  elementIndex_ = 0;
  result_ = {};
  pictureGroups_.assign(1, {});
  vectorGroups_.assign(1, {});
}

// pageData_ is set before OnPage so that a subclass can already use CurrentPage there. The inner
// block releases the content lock before FinishPage runs.
void PageElementExtractor::ExtractPage(PageData& data) {
  PageElementExtractor::Reset();
  pageData_ = &data;
  OnPage(*data.page);
  {
    Core::Page::ContentLock lock(*data.page);
    for (const Core::PageElement* element : data.elements) element->Accept(*this);
  }
  DropTrailingEmpty(pictureGroups_);
  DropTrailingEmpty(vectorGroups_);
  FinishPage();
}

// Index and groups run on from one item to the next, so pictures of neighbouring items can share a
// group.
void PageElementExtractor::ExtractItems(PageData& data, const std::vector<ColontitleItem>& items) {
  PageElementExtractor::Reset();
  pageData_ = &data;
  OnPage(*data.page);
  for (const ColontitleItem& item : items) {
    if (item.page == nullptr) continue;
    Core::Page::ContentLock lock(*item.page);
    VisitSequence(lock.GetContent());
  }
  DropTrailingEmpty(pictureGroups_);
  DropTrailingEmpty(vectorGroups_);
  FinishPage();
}

// Intersects the state's clip box with the element's own; if the two are disjoint, nothing can
// show. Only bounding boxes are compared, so an element inside the box but outside the clip's
// actual shape still counts as visible.
bool PageElementExtractor::IsClippedAway(const Core::GraphicsObject& element) {
  if (!HasClip(element)) return false;
  Math::Rectangle clip;
  bool first = true;
  if (const auto& clipping = element.GetParams().clipping; clipping && clipping->GetCount() > 0) {
    clip = clipping->GetBoundingBox();
    first = false;
  }
  if (const auto& own = element.GetElementClip()) {
    const Math::Rectangle box = own->GetBoundingBox();
    if (first) {
      clip = box;
    } else if (!clip.Intersect(box)) {
      return true;
    }
  }
  Math::Rectangle bounds = BoundsOf(element);
  bounds.Normalize();
  clip.Normalize();
  // A line or a point has no area: it is hidden only when it lies outside the clip.
  if (bounds.GetWidth() < kTiny || bounds.GetHeight() < kTiny) {
    // The tolerance keeps lines on the clip's edge: with a clip top of 50, a horizontal line at
    // 50.00005 stays and one at 50.01 is hidden.
    return bounds.right < clip.left - kTiny || bounds.left > clip.right + kTiny || bounds.top < clip.bottom - kTiny ||
           bounds.bottom > clip.top + kTiny;
  }
  return !clip.Intersect(bounds);
}

bool PageElementExtractor::IsComplexVectorImage(const Core::VectorImage& element) {
  if (Blends(element) || HasPatternFill(element) || HasClip(element)) return true;
  const Core::CPE_Subpath* path = element.GetPath();
  return path != nullptr && path->GetCount() > 1000;
}

void PageElementExtractor::ClosePictureGroup() { Close(pictureGroups_); }

void PageElementExtractor::CloseVectorGroup() { Close(vectorGroups_); }

void PageElementExtractor::VisitPhrase(const Core::CPhrase& element) {
  if (IsClippedAway(element)) return;
  result_.phrases[&element] = elementIndex_++;
}

// Closing the vector group separates graphics painted before the image from those painted after
// it; the picture group stays open for the next image.
void PageElementExtractor::RecordRasterImage(const Core::GraphicsObject& element) {
  if (IsClippedAway(element)) return;
  pictureGroups_.back()[elementIndex_++] = &element;
  CloseVectorGroup();
}

void PageElementExtractor::VisitRasterImage(const Core::RasterImage& element) {
  // A form of text alone is written as its text (AddFormText), not as a picture of it.
  if (!IsTextForm(element)) RecordRasterImage(element);
}

void PageElementExtractor::VisitInlineImage(const Core::InlineImage& element) { RecordRasterImage(element); }

// A simple graphic, an image and another simple graphic get the indices 0, 1 and 2: the vector
// groups end as {0} and {2}, the picture group as {1}. A table's elements also use up an index
// each but join no group.
void PageElementExtractor::VisitVectorImage(const Core::VectorImage& element) {
  if (IsClippedAway(element)) return;
  if (CollectTableElement(element)) {
    ClosePictureGroup();
    CloseVectorGroup();
  } else if (IsComplexVectorImage(element)) {
    pictureGroups_.back()[elementIndex_] = &element;
    CloseVectorGroup();
  } else {
    vectorGroups_.back()[elementIndex_] = &element;
    ClosePictureGroup();
  }
  // Advanced only here, because CollectTableElement and the group entries above use the current
  // value as their key.
  ++elementIndex_;
}

void PageElementExtractor::VisitShadingImage(const Core::ShadingImage& element) {
  // A shading without bounds of its own fills its clip, whatever the clip's box says.
  const Math::Rectangle bounds = BoundsOf(element);
  const bool ownBounds = bounds.GetWidth() >= kTiny && bounds.GetHeight() >= kTiny;
  if (ownBounds && IsClippedAway(element)) return;
  result_.shadings[elementIndex_++] = &element;
  ClosePictureGroup();
  CloseVectorGroup();
}

void PageElementExtractor::VisitTextObject(const Core::TextObject& element) {
  for (const auto& phrase : element.GetPhrases()) phrase->Accept(*this);
  ClosePictureGroup();
  CloseVectorGroup();
}

// Only the table's key element stores an index; the other members return true without an entry,
// which keeps them out of the groups.
bool PageElementExtractor::CollectTableElement(const Core::GraphicsObject& element) {
  if (pageData_ == nullptr) return false;
  for (const auto& table : pageData_->tables) {
    if (!table || table->elements.count(&element) == 0) continue;
    if (table->key == &element) result_.tables.emplace(elementIndex_, table);
    return true;
  }
  return false;
}

// Boxes grown by 2 on each side join when the gap between them is under 4: facing edges at 10 and
// 13 become 12 and 11 and overlap, while 10 and 15 become 12 and 13 and do not. The returned
// bounds keep this margin.
std::map<int, ElementGroup> PageElementExtractor::ClusterElements(const ElementMap& group) {
  std::list<ElementGroup> clusters;
  for (const auto& [index, element] : group) {
    Math::Rectangle box = BoundsOf(*element);
    box.Normalize();
    box.left -= 2, box.right += 2;
    box.bottom -= 2, box.top += 2;
    clusters.push_back({{{index, element}}, box, index});
  }
  clusters.sort([](const ElementGroup& a, const ElementGroup& b) {
    if (a.bounds.top != b.bounds.top) return a.bounds.top > b.bounds.top;
    if (a.bounds.bottom != b.bounds.bottom) return a.bounds.bottom > b.bounds.bottom;
    if (a.bounds.left != b.bounds.left) return a.bounds.left < b.bounds.left;
    return a.bounds.right < b.bounds.right;
  });
  // A merged box can reach a cluster already passed over, so passes repeat until one merges
  // nothing. As the union is a rectangle, a cluster may take in an element that overlaps none of
  // its members.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto a = clusters.begin(); a != clusters.end(); ++a) {
      for (auto b = std::next(a); b != clusters.end();) {
        Math::Rectangle overlap = a->bounds;
        if (!overlap.Intersect(b->bounds)) {
          ++b;
          continue;
        }
        a->bounds.Union(b->bounds);
        a->elements.insert(b->elements.begin(), b->elements.end());
        a->firstIndex = std::min(a->firstIndex, b->firstIndex);
        b = clusters.erase(b);
        merged = true;
      }
    }
  }
  std::map<int, ElementGroup> result;
  for (auto& cluster : clusters) result.emplace(cluster.firstIndex, std::move(cluster));
  return result;
}

// With a limit of 3, a group of 5 that clusters into 4 and 1 yields one complex group and one
// handler call. Groups within the limit are passed on unclustered, empty ones included, so a
// handler must accept an empty map.
void PageElementExtractor::ProcessGroups(const std::vector<ElementMap>& groups, unsigned limit,
                                         const GroupHandler& handler) {
  if (!handler) throw std::bad_function_call();
  for (const ElementMap& group : groups) {
    if (group.size() <= limit) {
      handler(group);
      continue;
    }
    for (auto& [first, cluster] : ClusterElements(group)) {
      if (cluster.elements.size() > limit) {
        result_.complexGroups[first] = std::move(cluster);
      } else {
        handler(cluster.elements);
      }
    }
  }
}

void PageElementExtractor::HandlePictureGroup(const ElementMap& group) {
  if (group.empty()) return;
  if (std::any_of(group.begin(), group.end(), [](const auto& entry) { return Blends(*entry.second); })) {
    ElementGroup whole{group, {}, group.begin()->first};
    for (const auto& [index, element] : group) whole.bounds.Union(BoundsOf(*element));
    result_.complexGroups[whole.firstIndex] = std::move(whole);
    return;
  }
  for (const auto& [index, element] : group) {
    // A vector graphic that came here only for its long path has neither pattern nor clip, so it
    // still goes to the vector images.
    if (element->GetKind() != Core::EPEK_VectorImage) {
      result_.rasterImages[index] = element;
    } else if (HasPatternFill(*element) || HasClip(*element)) {
      result_.complexGroups[index] = ElementGroup{{{index, element}}, BoundsOf(*element), index};
    } else {
      result_.vectorImages[index] = element;
    }
  }
}

void PageElementExtractor::HandleVectorGroup(const ElementMap& group) {
  result_.vectorImages.insert(group.begin(), group.end());
}

}  // namespace Converter::Preprocessing
