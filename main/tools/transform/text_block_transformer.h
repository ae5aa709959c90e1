#pragma once
// The transformer of a text block selected for editing: a frame around the block with nine
// handles. The corners scale the text proportionally (their outer zone turns the block), the top
// and bottom middles scale it too, the left and right middles change its width so that the text
// flows again, and a band along the frame moves it. The block itself changes only on release, as
// one compound undo step; during the drag the frame shows where it goes.

#include <memory>
#include <optional>

#include "core/textmodel/text_block.h"
#include "main/tools/transform/transformer.h"

namespace Core {
class Document;
class FIFOMultipleAction;
class Page;
class PageContainer;
class RollableAction;
class TextPosition;
}  // namespace Core

namespace Tools {

class TextBlockAnchor;

class TextBlockTransformer : public Transformer {
 public:
  static constexpr std::uint32_t kColor = 0xFF639AE7u;

  TextBlockTransformer(Core::Document* document, int pageIndex, int blockIndex);
  ~TextBlockTransformer() override;

  unsigned GetKind() const override { return kTextBlock; }
  // The handles and the band on the frame; the block's inside belongs to text editing.
  int HitTest(const Math::Point& point) const override;
  void BeginDrag(const Math::Point& point, bool pickAnchor) override;
  void Drag(const Math::Point& point) override;
  void EndDrag(const Math::Point& point, const Math::Rectangle& limits) override;
  // The arrow keys move the caret, not the block.
  void Nudge(int, const Math::Rectangle&) override {}
  void Paint(Graphics::RenderTarget& target) override;
  Math::Point GetCenter() const override;
  Math::Rectangle GetBound() const override;
  void RebuildAnchors() override;
  std::uint32_t GetAnchorColor() const override { return kColor; }
  // Reads the block again (an undo, a relayout); not while dragging.
  void Refresh() override;

  int GetBlockIndex() const { return blockIndex_; }
  bool HasBlock() const { return block_.has_value(); }
  // The block as last read (valid when HasBlock).
  const Core::TextBlock& GetBlock() const { return *block_; }
  // 9 view pixels in page units: the frame stands that far left and right of the text.
  float GetMargin() const;
  // The block's rectangle widened by the margin, in page space.
  Math::Tetragon GetOutline() const;
  // As GetOutline, at least 7 pixels each way about its centre: where the handles sit.
  Math::Tetragon GetAnchorOutline() const;
  Math::Point& Target() { return target_; }
  const Math::Point& Start() const { return GetDragStart(); }

 protected:
  // Where the block lives: the document's page list by the shown page's index here; a header or
  // footer's own page as page 0 of its layout container in the header/footer transformer.
  virtual const Core::PageContainer* Container() const;
  virtual int BlockPageIndex() const { return GetPageIndex(); }
  virtual Core::Page* BlockPage() const;
  // Records a finished, applied edit: onto the document's history with the page marked modified
  // here; through the header/footer manager for a header or footer's block.
  virtual void CommitStep(std::unique_ptr<Core::RollableAction> step);
  Core::Document* GetDocument() const { return document_; }

 private:
  // The position of the block, or of one of its parts.
  Core::TextPosition Position(int paragraph = 0, int word = 0, int part = 0) const;
  void AddScaleSteps(Core::FIFOMultipleAction& compound, float factor) const;
  void Commit(TextBlockAnchor& anchor, const Math::Rectangle& limits);

  Core::Document* document_;
  int blockIndex_;
  std::optional<Core::TextBlock> block_;
  Math::Point target_;
};

}  // namespace Tools
