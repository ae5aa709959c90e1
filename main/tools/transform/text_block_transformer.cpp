#include "main/tools/transform/text_block_transformer.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/matrix_helpers.h"
#include "core/document/document/document.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/page/page/page.h"
#include "core/text/actions/change_text_block_width.h"
#include "core/text/actions/move_text_block_action.h"
#include "core/text/actions/paragraph_scale_action.h"
#include "core/text/actions/rotate_text_block_action.h"
#include "core/text/actions/text_block_scale_action.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_part_scale_action.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/get_page_return_offset.h"
#include "main/tools/edit/render_state_guard.h"
#include "main/tools/transform/text_block_anchor.h"

namespace Tools {

TextBlockTransformer::TextBlockTransformer(Core::Document* document, int pageIndex, int blockIndex)
    : Transformer(pageIndex), document_(document), blockIndex_(blockIndex) {
  for (int kind : {Anchor::kTopLeft, Anchor::kTopRight, Anchor::kBottomRight, Anchor::kBottomLeft})
    AddAnchor(std::make_shared<ScaleRotateTextBlockAnchor>(kind, *this));
  AddAnchor(std::make_shared<StretchVerticalTextBlockAnchor>(Anchor::kTop, *this));
  AddAnchor(std::make_shared<StretchTextBlockAnchor>(Anchor::kRight, *this));
  AddAnchor(std::make_shared<StretchVerticalTextBlockAnchor>(Anchor::kBottom, *this));
  AddAnchor(std::make_shared<StretchTextBlockAnchor>(Anchor::kLeft, *this));
  AddAnchor(std::make_shared<MoveTextBlockAnchor>(*this));
  Refresh();
}

TextBlockTransformer::~TextBlockTransformer() = default;

const Core::PageContainer* TextBlockTransformer::Container() const {
  auto* caret = document_ ? dynamic_cast<Core::CCaret*>(&document_->GetCaret()) : nullptr;
  return caret ? &caret->GetPageContainer() : nullptr;
}

Core::Page* TextBlockTransformer::BlockPage() const { return LoadedPage(document_, GetPageIndex()); }

void TextBlockTransformer::CommitStep(std::unique_ptr<Core::RollableAction> step) {
  CommitContentStep(document_, GetPageIndex(), nullptr, std::move(step));
}

void TextBlockTransformer::Refresh() {
  if (IsDragging()) return;
  block_.reset();
  if (Core::Page* page = BlockPage(); page && page->AreTextBlocksBuilt()) {
    Core::Page::ContentLock lock(*page);
    if (blockIndex_ >= 0 && blockIndex_ < page->GetTextBlockCount()) block_ = page->GetTextBlock(blockIndex_);
  }
  RebuildAnchors();
}

float TextBlockTransformer::GetMargin() const {
  float m = 0;
  float unused = 0;
  return Anchor::PixelsToPage(GetViewMatrix(), 9.0f, m, unused) ? m : 0;
}

Math::Tetragon TextBlockTransformer::GetOutline() const {
  if (!block_) return {};
  Math::Rectangle r = block_->GetBoundingRect();
  const float m = GetMargin();
  r.left -= m;
  r.right += m;
  return block_->ToPage(Math::Tetragon(r));
}

Math::Tetragon TextBlockTransformer::GetAnchorOutline() const {
  if (!block_) return {};
  Math::Rectangle r = block_->GetBoundingRect();
  const float m = GetMargin();
  r.left -= m;
  r.right += m;
  float half = 0;
  float unused = 0;
  if (Anchor::PixelsToPage(GetViewMatrix(), 3.5f, half, unused)) {
    if (r.GetWidth() < 2 * half) {
      const float c = (r.left + r.right) / 2;
      r.left = c - half;
      r.right = c + half;
    }
    if (r.GetHeight() < 2 * half) {
      const float c = (r.top + r.bottom) / 2;
      r.top = c + half;
      r.bottom = c - half;
    }
  }
  return block_->ToPage(Math::Tetragon(r));
}

int TextBlockTransformer::HitTest(const Math::Point& point) const {
  if (!block_) return kNoHit;
  return HitTestAnchors(point, block_->GetAngle());
}

void TextBlockTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  if (!block_) return;
  Transformer::BeginDrag(point, pickAnchor);
  PressAnchor(point, block_->GetAngle());
  Drag(point);
}

void TextBlockTransformer::Drag(const Math::Point& point) {
  if (Anchor* anchor = GetActiveAnchor(); anchor && block_) anchor->Drag(point);
}

void TextBlockTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  Drag(point);
  Transformer::EndDrag(point, limits);
  if (auto* anchor = dynamic_cast<TextBlockAnchor*>(GetActiveAnchor()); anchor && block_) Commit(*anchor, limits);
  ReleaseAnchor();
  Refresh();
}

Core::TextPosition TextBlockTransformer::Position(int paragraph, int word, int part) const {
  return Core::TextPosition(Container(), Core::TextIndices{BlockPageIndex(), blockIndex_, paragraph, word, part, 0});
}

void TextBlockTransformer::AddScaleSteps(Core::FIFOMultipleAction& compound, float factor) const {
  compound.Add(std::make_unique<Core::TextBlockScaleAction>(Position(), factor));
  for (std::size_t p = 0; p < block_->GetParagraphCount(); ++p) {
    const Core::Paragraph& paragraph = block_->GetParagraph(p);
    compound.Add(std::make_unique<Core::ParagraphScaleAction>(Position(static_cast<int>(p)), factor));
    // Every part of every word, and the separator slot after its parts.
    for (std::size_t w = 0; w < paragraph.GetWordCount(); ++w)
      for (std::size_t part = 0; part <= paragraph.GetWord(w).GetPartCount(); ++part)
        compound.Add(std::make_unique<Core::WordPartScaleAction>(
            Position(static_cast<int>(p), static_cast<int>(w), static_cast<int>(part)), factor));
  }
}

void TextBlockTransformer::Commit(TextBlockAnchor& anchor, const Math::Rectangle& limits) {
  const Core::PageContainer* container = Container();
  if (!document_ || !container || !BlockPage()) return;
  const int kind = anchor.GetKind();
  const int page = BlockPageIndex();
  const Core::TextBlock& block = *block_;
  // What brings a frame dropped off the page back to its edge.
  auto returnOffset = [&](const Math::Tetragon& outline) {
    Math::Rectangle box = limits;
    box.Normalize();
    Math::Tetragon shifted = outline;
    shifted.Offset(-box.left, -box.bottom);
    return GetPageReturnOffset(box.GetSize(), shifted);
  };
  const float m = GetMargin();
  // The top-left of a new rectangle without its margin.
  auto originOf = [&](const Math::Rectangle& rect) { return Math::Point(rect.left + m, rect.top); };
  auto compound = std::make_unique<Core::FIFOMultipleAction>();
  compound->SetPage(page);
  const bool rotating = anchor.IsRotating();
  if (kind == Anchor::kMoveHandle) {
    const Math::Point d = returnOffset(anchor.GetOffset());
    const Math::Point target(target_.x + d.x, target_.y + d.y);
    const Math::Point origin = block.FromPage(target);
    if (origin == block.GetOrigin()) return;
    compound->Add(std::make_unique<Core::MoveTextBlockAction>(*container, page, blockIndex_, origin));
  } else if (rotating) {
    const float delta = static_cast<ScaleRotateTextBlockAnchor&>(anchor).GetRotationDelta();
    if (delta == 0) return;
    const float angle = block.IsMirrored() ? block.GetAngle() - delta : block.GetAngle() + delta;
    // The new origin in the frame of the turned block.
    Core::TextBlock turned(block.GetOrigin(), block.GetWidth(), angle, block.IsMirrored());
    compound->Add(std::make_unique<Core::RotateTextBlockAction>(*container, page, blockIndex_, angle));
    compound->Add(std::make_unique<Core::MoveTextBlockAction>(*container, page, blockIndex_, turned.FromPage(target_)));
  } else if (kind == Anchor::kRight || kind == Anchor::kLeft) {
    const Math::Point d = returnOffset(anchor.GetOffset());
    target_ = Math::Point(target_.x + d.x, target_.y + d.y);
    const float percent = anchor.GetScalePercent();
    if (percent == 100 && d.x == 0 && d.y == 0) return;
    Math::Rectangle rect = anchor.GetNewRect(percent);
    const Math::Point moved =
        block.FromPage(Math::Point(block.ToPage(originOf(rect)).x + d.x, block.ToPage(originOf(rect)).y + d.y));
    compound->Add(std::make_unique<Core::MoveTextBlockAction>(*container, page, blockIndex_, moved));
    compound->Add(std::make_unique<Core::ChangeTextBlockWidth>(
        *container, page, blockIndex_, block.GetWidth() * percent / 100, kind == Anchor::kRight));
  } else {
    // Scales: the corners, and the top and bottom middles (their percent taken before the return).
    const float percent = anchor.GetScalePercent();
    if (!(percent > 0) || percent == 100) return;
    const Math::Rectangle rect = anchor.GetNewRect(percent);
    const Math::Point d = returnOffset(anchor.GetOffset());
    const Math::Point topLeft = block.ToPage(originOf(rect));
    const Math::Point origin = block.FromPage(Math::Point(topLeft.x + d.x, topLeft.y + d.y));
    AddScaleSteps(*compound, percent / 100);
    compound->Add(std::make_unique<Core::MoveTextBlockAction>(*container, page, blockIndex_, origin));
  }
  compound->Add(std::make_unique<Core::UpdateTextBlockAction>(0, Position()));
  compound->Apply(document_);
  CommitStep(std::move(compound));
}

void TextBlockTransformer::RebuildAnchors() {
  if (!block_) return;
  const Math::Tetragon outline = GetAnchorOutline();
  for (const auto& anchor : GetAnchors())
    if (auto* placed = dynamic_cast<TextBlockAnchor*>(anchor.get())) placed->Place(outline);
  UpdateAnchorOffsets(outline);
}

Math::Point TextBlockTransformer::GetCenter() const { return GetOutline().GetCenter(); }

Math::Rectangle TextBlockTransformer::GetBound() const {
  Math::Rectangle bound = GetOutline().GetBound();
  bound.Normalize();
  return bound;
}

void TextBlockTransformer::Paint(Graphics::RenderTarget& target) {
  if (!block_ || !HasUsableView()) return;
  Math::Tetragon outline;
  if (IsDragging()) {
    auto* anchor = dynamic_cast<TextBlockAnchor*>(GetActiveAnchor());
    if (!anchor) return;
    outline = anchor->GetOffset();
  } else {
    if (block_->GetWidth() == 0 || block_->GetHeight() == 0) return;
    outline = GetOutline();
  }
  GetViewMatrix().TransformTetragon(outline);
  auto frame = std::make_shared<Graphics::Geometry>();
  frame->BeginFigure(Graphics::Point<float>(outline.q[1].x, outline.q[1].y));
  for (int i : {2, 3, 0}) frame->LineTo(Graphics::Point<float>(outline.q[i].x, outline.q[i].y));
  frame->EndFigureClose();
  {
    RenderStateGuard guard(target);
    target.SetTransform(Graphics::Matrix());
    const std::uint32_t color = IsActive() ? kColor : 0x64639AE7u;
    target.StrokeGeometry(frame, std::make_shared<Graphics::SolidBrush>(color), 1.0f, Graphics::StrokeParameters());
  }
  PaintAnchors(target, block_->GetAngle(), GetOutline());
}

}  // namespace Tools
