#include "main/tools/transform/multi_selection_transformer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/matrix_vector_image_action.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/document/pages/update_page_action.h"
#include "core/page/actions/image_action.h"
#include "core/page/actions/matrix_object_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/text/actions/move_text_block_action.h"
#include "core/text/actions/paragraph_scale_action.h"
#include "core/text/actions/remove_text_blocks_action.h"
#include "core/text/actions/rotate_text_block_action.h"
#include "core/text/actions/text_block_scale_action.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/actions/word_part_scale_action.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "core/textmodel/text_block.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/tools/edit/content_commit.h"
#include "main/tools/edit/get_page_return_offset.h"
#include "main/tools/edit/render_state_guard.h"
#include "main/tools/edit/text_block_build_mng.h"
#include "main/tools/transform/rotate_matrix_anchor.h"

namespace Tools {

namespace {

bool Invertible(const Math::Matrix& matrix) {
  const Math::MatrixElements m = matrix.GetElements();
  const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
  return det != 0 && std::isfinite(det);
}

Math::Rectangle UnitBound(const Math::Matrix& matrix) {
  Math::Rectangle bound = MapUnitSquare(matrix).GetBound();
  bound.Normalize();
  return bound;
}

Math::Point ReturnOffset(const Math::Rectangle& limits, const Math::Tetragon& outline) {
  Math::Rectangle box = limits;
  box.Normalize();
  Math::Tetragon shifted = outline;
  shifted.Offset(-box.left, -box.bottom);
  return GetPageReturnOffset(box.GetSize(), shifted);
}

std::optional<Core::TextBlock> ReadBlock(Core::Page* content, int index) {
  if (!content || !content->AreTextBlocksBuilt()) return std::nullopt;
  Core::Page::ContentLock lock(*content);
  if (index < 0 || index >= content->GetTextBlockCount()) return std::nullopt;
  return content->GetTextBlock(index);
}

}  // namespace

MultiSelectionTransformer::MultiSelectionTransformer(Core::Document* document, int pageIndex)
    : MatrixTransformer(pageIndex, &frame_), document_(document) {
  SetActive(true);
  for (int kind : {Anchor::kTopLeft, Anchor::kTopRight, Anchor::kBottomRight, Anchor::kBottomLeft})
    AddAnchor(std::make_shared<RotateMatrixAnchor>(kind, &frame_));
}

MultiSelectionTransformer::~MultiSelectionTransformer() { Clear(); }

Core::Page* MultiSelectionTransformer::BlockPage() const { return LoadedPage(document_, GetPageIndex()); }

void MultiSelectionTransformer::CommitStep(const void* first, std::unique_ptr<Core::RollableAction> step) {
  CommitContentStep(document_, GetPageIndex(), first, std::move(step));
}

const Core::PageContainer* MultiSelectionTransformer::Container() const {
  auto* caret = document_ ? dynamic_cast<Core::CCaret*>(&document_->GetCaret()) : nullptr;
  return caret ? &caret->GetPageContainer() : nullptr;
}

Core::TextPosition MultiSelectionTransformer::Position(int block, int paragraph, int word, int part) const {
  return Core::TextPosition(Container(), Core::TextIndices{BlockPageIndex(), block, paragraph, word, part, 0});
}

void MultiSelectionTransformer::Mark(Core::GraphicsObject& element, bool selected) {
  if (auto* vector = dynamic_cast<Core::VectorImage*>(&element)) vector->SetSelected(selected);
  if (auto* inlined = dynamic_cast<Core::InlineImage*>(&element)) inlined->SetSelected(selected);
  if (auto* raster = dynamic_cast<Core::RasterImage*>(&element)) raster->SetSelected(selected);
}

Math::Rectangle MultiSelectionTransformer::GetBound() const {
  std::vector<Math::Rectangle> parts;
  for (Core::GraphicsObject* element : elements_) {
    if (!PageHoldsElement(document_, GetPageIndex(), element)) continue;
    Math::Rectangle box =
        element->GetKind() == Core::EPEK_VectorImage ? element->GetBoundingRect() : element->GetUnitSquare().GetBound();
    box.Normalize();
    parts.push_back(box);
  }
  for (int index : blocks_)
    if (const auto block = ReadBlock(BlockPage(), index)) {
      Math::Rectangle box = block->GetOutline().GetBound();
      box.Normalize();
      parts.push_back(box);
    }
  if (parts.empty()) return {};
  Math::Rectangle bound = Math::Rectangle::GetBound(parts);
  bound.Normalize();
  return bound;
}

void MultiSelectionTransformer::ResetFrame() {
  const Math::Rectangle b = GetBound();
  frame_ = Math::Matrix(std::max(b.GetWidth(), 0.001f), 0, 0, std::max(b.GetHeight(), 0.001f), b.left, b.bottom);
  RebuildAnchors();
}

void MultiSelectionTransformer::MarkTextBlock(int index, bool selected) const {
  Core::Page* page = BlockPage();
  if (!page || !page->AreTextBlocksBuilt()) return;
  Core::Page::ContentLock lock(*page);
  if (index < 0 || index >= page->GetTextBlockCount()) return;
  for (Core::CPhrase* phrase : page->GetTextBlock(index).GetPhrases()) {
    Core::TextChars& chars = phrase->GetChars();
    for (std::size_t i = 0; i < chars.size(); ++i) chars.SetSelected(i, selected);
  }
}

void MultiSelectionTransformer::SetTextBlockMarks(bool selected) {
  for (int index : blocks_) MarkTextBlock(index, selected);
}

void MultiSelectionTransformer::ToggleTextBlock(int index) {
  const auto at = std::find(blocks_.begin(), blocks_.end(), index);
  if (at != blocks_.end()) {
    MarkTextBlock(index, false);
    blocks_.erase(at);
  } else {
    MarkTextBlock(index, true);
    blocks_.push_back(index);
  }
  ResetFrame();
}

const void* MultiSelectionTransformer::GetFirstObject() const {
  if (!elements_.empty()) return elements_.front();
  if (blocks_.empty()) return nullptr;
  const auto block = ReadBlock(BlockPage(), blocks_.front());
  if (!block) return nullptr;
  const std::vector<Core::CPhrase*> phrases = block->GetPhrases();
  return phrases.empty() ? nullptr : phrases.front();
}

bool MultiSelectionTransformer::Contains(Core::PageElement* element) const {
  if (!element) return false;
  switch (element->GetKind()) {
    case Core::EPEK_Phrase: {
      Core::Page* page = BlockPage();
      if (!page || blocks_.empty()) return false;
      if (!page->AreTextBlocksBuilt() && !TextBlockBuildMng(*page).Run()) return false;
      Core::Page::ContentLock lock(*page);
      const auto* phrase = static_cast<const Core::CPhrase*>(element);
      return std::any_of(blocks_.begin(), blocks_.end(), [&](int index) {
        return index >= 0 && index < page->GetTextBlockCount() && page->GetTextBlock(index).ContainsPhrase(phrase);
      });
    }
    case Core::EPEK_VectorImage:
    case Core::EPEK_InlineImage:
    case Core::EPEK_RasterImage: return std::find(elements_.begin(), elements_.end(), element) != elements_.end();
    default: return false;
  }
}

std::vector<std::pair<Core::TextPosition, Core::TextPosition>> MultiSelectionTransformer::GetTextRanges(
    bool ascending) const {
  std::vector<std::pair<Core::TextPosition, Core::TextPosition>> ranges;
  if (!Container()) return ranges;
  for (int index : blocks_) {
    if (!ReadBlock(BlockPage(), index)) continue;
    const Core::TextPosition start = Position(index);
    ranges.emplace_back(start, start.BlockEnd());
  }
  std::sort(ranges.begin(), ranges.end(),
            [ascending](const auto& x, const auto& y) { return ascending ? x.first < y.first : y.first < x.first; });
  return ranges;
}

void MultiSelectionTransformer::GetTextRects(Math::Rectangle& bound, std::vector<Math::Tetragon>& outlines,
                                             int mode) const {
  auto* caret = document_ ? dynamic_cast<Core::CCaret*>(&document_->GetCaret()) : nullptr;
  if (!caret) return;
  std::vector<Math::Rectangle> bounds;
  for (const auto& [start, end] : GetTextRanges(true)) {
    Math::Rectangle one;
    const std::size_t before = outlines.size();
    caret->GetRangeQuads(start, end, BlockPageIndex(), one, outlines, mode);
    if (outlines.size() > before) bounds.push_back(one);
  }
  if (!bounds.empty()) bound = Math::Rectangle::GetBound(bounds);
}

void MultiSelectionTransformer::ToggleElement(Core::GraphicsObject* element) {
  if (!element) return;
  const auto at = std::find(elements_.begin(), elements_.end(), element);
  if (at != elements_.end()) {
    Mark(*element, false);
    elements_.erase(at);
  } else {
    Mark(*element, true);
    elements_.push_back(element);
  }
  ResetFrame();
}

void MultiSelectionTransformer::Clear() {
  for (Core::GraphicsObject* element : elements_)
    if (PageHoldsElement(document_, GetPageIndex(), element)) Mark(*element, false);
  SetTextBlockMarks(false);
  elements_.clear();
  blocks_.clear();
}

Math::Tetragon MultiSelectionTransformer::Frame(const Math::Matrix& matrix) const {
  float m = 0;
  float unused = 0;
  Anchor::PixelsToPage(GetViewMatrix(), 7.5f, m, unused);
  // Turned frames: grown in the frame's own unit space by the margin over its sides.
  const Math::MatrixComponents parts = matrix.Decompose();
  const float sx = parts.scaleX > 0 ? m / parts.scaleX : 0;
  const float sy = parts.scaleY > 0 ? m / parts.scaleY : 0;
  Math::Tetragon unit(Math::Rectangle(-sx, 1 + sy, 1 + sx, -sy));
  return matrix.TransformTetragon(unit);
}

void MultiSelectionTransformer::RebuildAnchors() {
  const Math::Tetragon frame = Frame(frame_);
  for (const auto& anchor : GetAnchors()) {
    switch (anchor->GetKind()) {
      case Anchor::kTopLeft: anchor->SetPosition(frame.q[1]); break;
      case Anchor::kTopRight: anchor->SetPosition(frame.q[2]); break;
      case Anchor::kBottomRight: anchor->SetPosition(frame.q[3]); break;
      case Anchor::kBottomLeft: anchor->SetPosition(frame.q[0]); break;
      default: break;
    }
  }
}

int MultiSelectionTransformer::HitTest(const Math::Point& point) const {
  const float angle = frame_.Decompose().rotation;
  const int hit = HitTestAnchors(point, angle);
  if (hit != kNoHit) return hit;
  if (!Invertible(frame_) || !HasUsableView()) return kNoHit;
  // A band 10 pixels wide, 2.5 pixels outside the objects' frame.
  float inner = 0;
  float outer = 0;
  float unused = 0;
  Anchor::PixelsToPage(GetViewMatrix(), 2.5f, inner, unused);
  Anchor::PixelsToPage(GetViewMatrix(), 12.5f, outer, unused);
  const Math::MatrixComponents parts = frame_.Decompose();
  if (!(parts.scaleX > 0 && parts.scaleY > 0)) return kNoHit;
  Math::Point unit = point;
  frame_.GetInverse().TransformPoint(unit);
  auto inside = [&](float grow) {
    const float gx = grow / parts.scaleX;
    const float gy = grow / parts.scaleY;
    return unit.x > -gx && unit.x < 1 + gx && unit.y > -gy && unit.y < 1 + gy;
  };
  return inside(outer) && !inside(inner) ? kMoveCursor : kNoHit;
}

void MultiSelectionTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  MatrixTransformer::BeginDrag(point, pickAnchor);
  PressAnchor(point, frame_.Decompose().rotation);
}

void MultiSelectionTransformer::Drag(const Math::Point& point) {
  if (Anchor* anchor = GetActiveAnchor())
    anchor->Drag(point);
  else
    MatrixTransformer::Drag(point);
}

bool MultiSelectionTransformer::MoveElement(Core::MultipleAction& compound, Core::GraphicsObject& element,
                                            const Math::Matrix& change, const Math::Rectangle& limits) {
  const Math::Matrix m = element.GetParams().matrix;
  if (auto* vector = dynamic_cast<Core::VectorImage*>(&element)) {
    if (!Invertible(m)) return false;
    Math::Matrix inPath = m * change * m.GetInverse();
    // A drawing dropped wholly off the page comes back by the shift its bound needs.
    Math::Rectangle box = vector->GetBoundingRect();
    box.Normalize();
    Math::Tetragon moved(box);
    change.TransformTetragon(moved);
    const Math::Point back = ReturnOffset(limits, moved);
    if (back.x != 0 || back.y != 0) {
      Math::Matrix shifted = change;
      shifted.Translate(back.x, back.y, false);
      inPath = m * shifted * m.GetInverse();
    }
    if (!Invertible(inPath)) return false;
    auto step = std::make_unique<Core::MatrixVectorImageAction>(
        std::shared_ptr<Core::VectorImage>(vector, [](auto*) {}), GetPageIndex());
    step->SetMatrices(inPath.GetInverse(), inPath);
    auto locked = std::make_unique<ContentLockedStep>(std::move(step), GetPageIndex());
    locked->Apply(document_);
    compound.Add(std::move(locked));
    return back.x != 0 || back.y != 0;
  }
  Math::Matrix n = m * change;
  const Math::Point back = KeepOnPage(limits, n);
  auto step = std::make_unique<Core::MatrixObjectAction>(element, GetPageIndex());
  step->SetMatrices(m, n);
  step->Apply(document_);
  compound.Add(std::move(step));
  return back.x != 0 || back.y != 0;
}

bool MultiSelectionTransformer::MoveTextBlock(Core::MultipleAction& compound, int index, bool rotating,
                                              const Math::Rectangle& limits) {
  const Core::PageContainer* container = Container();
  const auto block = ReadBlock(BlockPage(), index);
  if (!container || !block) return false;
  const Math::Rectangle f0 = UnitBound(GetStartMatrix());
  const Math::Rectangle f1 = UnitBound(frame_);
  const int page = BlockPageIndex();
  auto steps = std::make_unique<Core::FIFOMultipleAction>();
  steps->SetPage(page);
  bool pulledBack = false;
  if (rotating) {
    const float r = frame_.Decompose().rotation - GetStartMatrix().Decompose().rotation;
    if (r == 0) return false;
    Math::Tetragon outline = block->GetOutline();
    Math::Matrix turn;
    turn.RotateAt(r, f0.GetCenter(), false);
    turn.TransformTetragon(outline);
    const float angle = block->GetAngle() + r;
    const Core::TextBlock turned(block->GetOrigin(), block->GetWidth(), angle, block->IsMirrored());
    steps->Add(std::make_unique<Core::RotateTextBlockAction>(*container, page, index, angle));
    steps->Add(std::make_unique<Core::MoveTextBlockAction>(*container, page, index, turned.FromPage(outline.q[1])));
  } else {
    const float s = f0.GetWidth() > 0 ? f1.GetWidth() / f0.GetWidth() : 1;
    const Math::Point origin = block->ToPage(block->GetOrigin());
    const float g = f0.GetWidth() > 0 ? (origin.x - f0.left) / f0.GetWidth() : 0;
    const float h = f0.GetHeight() > 0 ? (origin.y - f0.bottom) / f0.GetHeight() : 0;
    Math::Point moved(origin.x + (f1.left - f0.left) + g * (f1.GetWidth() - f0.GetWidth()),
                      origin.y + (f1.bottom - f0.bottom) + h * (f1.GetHeight() - f0.GetHeight()));
    // The scaled outline at the new origin, pulled back when it left the page.
    Math::Rectangle scaled = block->GetBoundingRect();
    scaled.right = scaled.left + scaled.GetWidth() * s;
    scaled.bottom = scaled.top - scaled.GetHeight() * s;
    Math::Tetragon outline = block->ToPage(Math::Tetragon(scaled));
    const Math::Point at = outline.q[1];
    outline.Offset(moved.x - at.x, moved.y - at.y);
    const Math::Point back = ReturnOffset(limits, outline);
    moved = Math::Point(moved.x + back.x, moved.y + back.y);
    pulledBack = back.x != 0 || back.y != 0;
    const Math::Point frameOrigin = block->FromPage(moved);
    if (std::fabs(s - 1) < 1e-6f && frameOrigin == block->GetOrigin()) return false;
    if (std::fabs(s - 1) >= 1e-6f) {
      steps->Add(std::make_unique<Core::TextBlockScaleAction>(Position(index), s));
      for (std::size_t p = 0; p < block->GetParagraphCount(); ++p) {
        const Core::Paragraph& paragraph = block->GetParagraph(p);
        steps->Add(std::make_unique<Core::ParagraphScaleAction>(Position(index, static_cast<int>(p)), s));
        for (std::size_t w = 0; w < paragraph.GetWordCount(); ++w)
          for (std::size_t part = 0; part <= paragraph.GetWord(w).GetPartCount(); ++part)
            steps->Add(std::make_unique<Core::WordPartScaleAction>(
                Position(index, static_cast<int>(p), static_cast<int>(w), static_cast<int>(part)), s));
      }
    }
    steps->Add(std::make_unique<Core::MoveTextBlockAction>(*container, page, index, frameOrigin));
  }
  steps->Add(std::make_unique<Core::UpdateTextBlockAction>(0, Position(index)));
  steps->Apply(document_);
  compound.Add(std::move(steps));
  return pulledBack;
}

void MultiSelectionTransformer::EndDrag(const Math::Point& point, const Math::Rectangle& limits) {
  MatrixTransformer::EndDrag(point, limits);
  const bool rotating = IsRotating();
  if (frame_ != GetStartMatrix() && document_ && Invertible(GetStartMatrix())) {
    const Math::Matrix change = GetStartMatrix().GetInverse() * frame_;
    auto compound = std::make_unique<Core::MultipleAction>();
    compound->SetPage(GetPageIndex());
    bool pulledBack = false;
    for (Core::GraphicsObject* element : elements_)
      if (PageHoldsElement(document_, GetPageIndex(), element))
        pulledBack = MoveElement(*compound, *element, change, limits) || pulledBack;
    for (int index : blocks_) pulledBack = MoveTextBlock(*compound, index, rotating, limits) || pulledBack;
    const void* first = elements_.empty() ? nullptr : elements_.front();
    if (!compound->IsEmpty()) CommitStep(first, std::move(compound));
    if (pulledBack || rotating) ResetFrame();
  }
  ReleaseAnchor();
  RebuildAnchors();
}

void MultiSelectionTransformer::DeleteSelected() {
  Core::Page* page = LoadedPage(document_, GetPageIndex());
  if (!document_ || !page) return;
  auto compound = std::make_unique<Core::MultipleAction>();
  compound->SetPage(GetPageIndex());
  Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document_);
  bool header = false;
  for (Core::GraphicsObject* element : elements_) {
    if (!PageHoldsElement(document_, GetPageIndex(), element)) continue;
    Mark(*element, false);
    if (items && items->FindColontitle(element)) {
      header = true;
      if (auto step = items->CreateDeleteImageAction(element)) compound->Add(std::move(step));
      continue;
    }
    Core::PageElementSequence* container = nullptr;
    {
      Core::Page::ContentLock lock(*page);
      std::function<Core::PageElementSequence*(Core::PageElementSequence&)> find =
          [&](Core::PageElementSequence& sequence) -> Core::PageElementSequence* {
        for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
          if (sequence.GetChild(i) == element) return &sequence;
          if (auto* inner = dynamic_cast<Core::PageElementSequence*>(sequence.GetChild(i)))
            if (auto* found = find(*inner)) return found;
        }
        return nullptr;
      };
      container = find(lock.GetContent());
    }
    if (!container) continue;
    auto step = std::make_unique<Core::ImageAction>(GetPageIndex(), *container, *element, *page);
    step->Apply(document_);
    compound->Add(std::move(step));
  }
  // Removed one after the other: each later index moves up by one.
  std::vector<int> blocks = blocks_;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    auto step = std::make_unique<Core::RemoveTextBlocksAction>(Position(blocks[i]));
    step->SetPage(BlockPageIndex());
    step->Apply(document_);
    compound->Add(std::move(step));
    for (std::size_t j = i + 1; j < blocks.size(); ++j)
      if (blocks[j] > blocks[i]) --blocks[j];
  }
  elements_.clear();
  blocks_.clear();
  if (compound->IsEmpty()) return;
  if (!header && !OnLayout()) {
    auto update = std::make_unique<Core::UpdatePageAction>(GetPageIndex());
    update->Apply(document_);
    compound->Add(std::move(update));
  }
  CommitStep(nullptr, std::move(compound));
}

void MultiSelectionTransformer::Paint(Graphics::RenderTarget& target) {
  if (!HasUsableView() || GetCount() == 0) return;
  Math::Tetragon frame = Frame(frame_);
  GetViewMatrix().TransformTetragon(frame);
  auto geometry = std::make_shared<Graphics::Geometry>();
  geometry->BeginFigure(Graphics::Point<float>(frame.q[1].x, frame.q[1].y));
  for (int i : {2, 3, 0}) geometry->LineTo(Graphics::Point<float>(frame.q[i].x, frame.q[i].y));
  geometry->EndFigureClose();
  {
    RenderStateGuard guard(target);
    target.SetTransform(Graphics::Matrix());
    target.StrokeGeometry(geometry, std::make_shared<Graphics::SolidBrush>(kColor), 1.0f, Graphics::StrokeParameters());
  }
  const Math::Matrix& shown = IsDragging() ? GetStartMatrix() : frame_;
  PaintAnchors(target, shown.Decompose().rotation, Frame(shown));
}

}  // namespace Tools
