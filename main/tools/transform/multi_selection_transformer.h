#pragma once
// Several objects of one page selected together (text blocks by index, images and drawings by
// element): one frame around all of them whose corners scale or turn them together and whose band
// moves them; the release changes every object in one undo step. Delete removes them in one step.

#include <memory>
#include <utility>
#include <vector>

#include "main/tools/transform/matrix_transformer.h"

namespace Core {
class Document;
class GraphicsObject;
class MultipleAction;
class Page;
class PageContainer;
class PageElement;
class RollableAction;
class TextPosition;
}  // namespace Core

namespace Tools {

class MultiSelectionTransformer : public MatrixTransformer {
 public:
  static constexpr std::uint32_t kColor = 0xFF3058A6u;

  MultiSelectionTransformer(Core::Document* document, int pageIndex);
  ~MultiSelectionTransformer() override;

  unsigned GetKind() const override { return kMultiSelection; }
  int HitTest(const Math::Point& point) const override;
  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  void Paint(Graphics::RenderTarget& target) override;
  Math::Rectangle GetBound() const override;
  void RebuildAnchors() override;
  std::uint32_t GetAnchorColor() const override { return kColor; }

  void ToggleTextBlock(int index);
  void ToggleElement(Core::GraphicsObject* element);
  // The frame again around what is selected.
  void ResetFrame();
  void Clear();
  void DeleteSelected();

  // Text blocks alone do not count: the image commands look at this.
  bool IsEmpty() const { return elements_.empty(); }
  std::size_t GetCount() const { return blocks_.size() + elements_.size(); }
  const std::vector<int>& GetTextBlocks() const { return blocks_; }
  const std::vector<Core::GraphicsObject*>& GetElements() const { return elements_; }
  const Math::Matrix& GetFrameMatrix() const { return frame_; }
  // The first element, else the phrase at the start of the first text block; null when empty.
  const void* GetFirstObject() const;
  // Takes the blocks as they are; their marks stay as they were.
  void SetTextBlocks(std::vector<int> blocks) { blocks_ = std::move(blocks); }
  // The selection mark of every character of the selected blocks.
  void SetTextBlockMarks(bool selected);
  void MarkTextBlocks() { SetTextBlockMarks(true); }

  // Whether a phrase lies in a selected text block (the page's blocks are built first, behind
  // the progress dialog, when they are not yet), or an image or drawing is a selected element.
  bool Contains(Core::PageElement* element) const;
  // Each selected block from its first symbol to its end, the ranges sorted by position.
  std::vector<std::pair<Core::TextPosition, Core::TextPosition>> GetTextRanges(bool ascending) const;
  // The page-space outlines of the ranges' phrases (mode 0 their boxes, 1 an underline band, 2 a
  // strike-out band) appended to `outlines`, and the bound of all their symbols.
  void GetTextRects(Math::Rectangle& bound, std::vector<Math::Tetragon>& outlines, int mode) const;

 protected:
  // Where the text blocks live: the shown page of the document here; a header or footer's own
  // page as page 0 of its layout container in the header/footer transformer.
  virtual const Core::PageContainer* Container() const;
  virtual int BlockPageIndex() const { return GetPageIndex(); }
  virtual Core::Page* BlockPage() const;
  virtual bool OnLayout() const { return false; }
  // Records a finished, applied change; `first` is the first element changed, if any.
  virtual void CommitStep(const void* first, std::unique_ptr<Core::RollableAction> step);
  Core::Document* GetDocument() const { return document_; }

 private:
  Core::TextPosition Position(int block, int paragraph = 0, int word = 0, int part = 0) const;
  // Each adds its steps to the compound, applied; true when the object was pulled back on the page.
  bool MoveElement(Core::MultipleAction& compound, Core::GraphicsObject& element, const Math::Matrix& change,
                   const Math::Rectangle& limits);
  bool MoveTextBlock(Core::MultipleAction& compound, int index, bool rotating, const Math::Rectangle& limits);
  // The marks that make the page draw the objects selected.
  void Mark(Core::GraphicsObject& element, bool selected);
  void MarkTextBlock(int index, bool selected) const;
  // The frame 7.5 pixels outside the objects' bound.
  Math::Tetragon Frame(const Math::Matrix& matrix) const;

  Math::Matrix frame_;
  std::vector<int> blocks_;
  std::vector<Core::GraphicsObject*> elements_;
  Core::Document* document_;
};

}  // namespace Tools
