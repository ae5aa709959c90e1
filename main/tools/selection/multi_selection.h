#pragma once
// The edit tool's band over page content: every text block, drawing and image of the page that the
// band touches is selected. While it is dragged the page's candidates are outlined and the touched
// ones filled. The candidates are collected once, when the band starts (the page's text blocks are
// built first, behind the progress dialog).

#include <cstdint>
#include <map>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/tetragon.h"
#include "main/tools/selection/view_selection.h"

namespace Core {
class Document;
class PageElement;
class PageElementSequence;
}  // namespace Core

namespace Tools {

class MultiSelection : public ViewSelection {
 public:
  // `pageView` maps the band's page into view pixels; `document` (may be null) holds the page.
  MultiSelection(View::BaseDocumentView* view, const Math::Matrix& pageView, Core::Document* document);

  void Begin(const Math::IntegerPoint& point, int page) override;
  bool Track(const Math::IntegerPoint& point, int width, int height) override;
  // True when the band is not empty and touches at least one candidate.
  bool End(const Math::IntegerPoint& point, int width, int height) override;
  void Reset() override;
  void Draw(Graphics::RenderTarget& target, View::PageManager& pages) override;
  std::uint32_t GetBorderColor() const override { return 0xB360788Cu; }
  std::uint32_t GetFillColor() const override { return 0x44A6D2F1u; }

  std::vector<int> GetSelectedTextBlocks() const { return hitBlocks_; }
  std::vector<Core::PageElement*> GetSelectedElements() const { return hitElements_; }
  // Candidate counts, for the view's tests.
  std::size_t GetCandidateCount() const { return blocks_.size() + elements_.size(); }

 private:
  void CollectElements(Core::PageElementSequence& sequence);
  void UpdateHits();

  Core::Document* document_;
  Math::Matrix pageView_;
  std::map<int, Math::Tetragon> blocks_;
  std::map<Core::PageElement*, Math::Tetragon> elements_;
  std::vector<int> hitBlocks_;
  std::vector<Core::PageElement*> hitElements_;
};

}  // namespace Tools
