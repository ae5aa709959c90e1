#pragma once
// Sorts a page's drawn elements into what a converter writes: the paint index of every phrase,
// pictures, vector graphics, shadings, tables, and complex groups of overlapping graphics that
// become one picture. Elements hidden by their clip get no paint index. Neighbouring pictures
// (raster images and complex vector graphics) and neighbouring simple vector graphics gather in
// groups; text, shadings and tables between them close the groups. A converter's FinishPage
// decides what becomes of the groups (ProcessGroups with its limits).
//
// One extractor serves a whole conversion; each extraction starts with Reset, and its result
// stays valid until the next one. The page's content lock is held only while its elements are
// visited.

#include <functional>
#include <vector>

#include "core/content/elements/page_element_visitor.h"
#include "main/convert/preprocessing/classify/extracted_elements.h"
#include "main/convert/preprocessing/text/colontitle_items.h"

namespace Core {
class Page;
class PageElement;
}  // namespace Core

namespace Converter {
struct PageData;
}

namespace Converter::Preprocessing {

class PageElementExtractor : public Core::PageElementVisitor {
 public:
  using GroupHandler = std::function<void(const ElementMap&)>;

  PageElementExtractor() = default;
  virtual ~PageElementExtractor() = default;

  // Paint index 0, an empty result, and one empty open group of each kind.
  virtual void Reset();
  // Reset, OnPage, the visit of the page data's elements under the page's content lock, the
  // trailing empty groups dropped (but the only one), then FinishPage.
  void ExtractPage(PageData& data);
  // The same over header and footer items instead of the page's elements: each item's content,
  // under its own page's content lock, in the order given.
  void ExtractItems(PageData& data, const std::vector<ColontitleItem>& items);

  const ExtractedElements& GetResult() const { return result_; }
  const std::vector<ElementMap>& GetPictureGroups() const { return pictureGroups_; }
  const std::vector<ElementMap>& GetVectorGroups() const { return vectorGroups_; }

  // Groups of up to `limit` elements go to `handler`; a larger one is split into clusters of
  // overlapping elements, of which those over the limit become complex groups and the others go
  // to `handler`. Raises std::bad_function_call for an empty handler.
  void ProcessGroups(const std::vector<ElementMap>& groups, unsigned limit, const GroupHandler& handler);
  // A picture group: all of it one complex group when any element blends; else patterned or
  // clipped vector graphics each a complex group, other vector graphics and the images one by one.
  void HandlePictureGroup(const ElementMap& group);
  void HandleVectorGroup(const ElementMap& group);

  // The clusters of overlapping elements of a group (each element's box grown by 2 units), by
  // their first paint index.
  static std::map<int, ElementGroup> ClusterElements(const ElementMap& group);
  static bool IsClippedAway(const Core::GraphicsObject& element);
  // Blending, a pattern fill, a clip, or a path of more than 1000 items.
  static bool IsComplexVectorImage(const Core::VectorImage& element);

  void VisitShadingImage(const Core::ShadingImage& element) override;
  void VisitRasterImage(const Core::RasterImage& element) override;
  void VisitInlineImage(const Core::InlineImage& element) override;
  void VisitVectorImage(const Core::VectorImage& element) override;
  void VisitTextObject(const Core::TextObject& element) override;
  void VisitPhrase(const Core::CPhrase& element) override;

 protected:
  virtual void OnPage(Core::Page&) {}
  virtual void FinishPage() = 0;

  // Records a raster or inline image in the open picture group.
  void RecordRasterImage(const Core::GraphicsObject& element);
  void ClosePictureGroup();
  void CloseVectorGroup();
  PageData* CurrentPage() const { return pageData_; }

  int elementIndex_ = 0;
  ExtractedElements result_;
  std::vector<ElementMap> pictureGroups_{1};
  std::vector<ElementMap> vectorGroups_{1};

 private:
  // Whether the element belongs to a table of the page: its key element records the table.
  bool CollectTableElement(const Core::GraphicsObject& element);

  PageData* pageData_ = nullptr;
};

}  // namespace Converter::Preprocessing
