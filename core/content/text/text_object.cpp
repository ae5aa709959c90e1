/*
 * Owns the phrases of one text block in the order they are written and painted, and points each
 * phrase at its block when it is taken over. Writing, drawing, hit testing, selection and bounds
 * walk that list and leave the details to the phrases. The block's clipping goes before theirs:
 * Write lends it to the phrases while they are written, and Draw applies it to the target before
 * the first phrase. Phrases are found by address through IndexOf, on which InsertAfter and
 * RemovePhrase build.
 */
#include "core/content/text/text_object.h"

#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

namespace {
constexpr std::uint32_t kSelectionShade = 0x3F0000FFu;
}

TextObject::TextObject(std::shared_ptr<CClipping> clipping) : clipping_(std::move(clipping)) {}

TextObject::TextObject(const TextObject& other)
    : PageElement(other), clipping_(other.clipping_), clipText_(other.clipText_) {
  phrases_.reserve(other.phrases_.size());
  for (const auto& phrase : other.phrases_) {
    auto copy = std::make_unique<CPhrase>(*phrase);
    // The copy must point at this block, not at `other`, which may be destroyed first.
    copy->SetTextObject(this);
    phrases_.push_back(std::move(copy));
  }
}

TextObject::~TextObject() = default;

void TextObject::AddPhrase(std::unique_ptr<CPhrase> phrase) {
  phrase->SetTextObject(this);
  phrases_.push_back(std::move(phrase));
}

std::int32_t TextObject::IndexOf(const CPhrase* phrase) const {
  for (std::size_t i = 0; i < phrases_.size(); ++i) {
    if (phrases_[i].get() == phrase) return static_cast<std::int32_t>(i);
  }
  return -1;
}

CPhrase* TextObject::InsertPhrase(std::int32_t index, std::unique_ptr<CPhrase> phrase) {
  phrase->SetTextObject(this);
  // Taken before the move, which leaves `phrase` null.
  CPhrase* placed = phrase.get();
  if (index < 0 || static_cast<std::size_t>(index) >= phrases_.size()) {
    phrases_.push_back(std::move(phrase));
  } else {
    phrases_.insert(phrases_.begin() + index, std::move(phrase));
  }
  return placed;
}

CPhrase* TextObject::InsertAfter(const CPhrase* existing, std::unique_ptr<CPhrase> phrase) {
  const std::int32_t index = IndexOf(existing);
  // The -1 of a phrase not found has to become 0 here, since InsertPhrase would append for a
  // negative index. After the last phrase, index + 1 equals the size and InsertPhrase appends.
  return InsertPhrase(index < 0 ? 0 : index + 1, std::move(phrase));
}

void TextObject::InsertAfter(const CPhrase* existing, std::vector<std::unique_ptr<CPhrase>> phrases) {
  for (auto& phrase : phrases) phrase->SetTextObject(this);
  const std::int32_t index = IndexOf(existing);
  const auto at = phrases_.begin() + (index < 0 ? 0 : index + 1);
  phrases_.insert(at, std::make_move_iterator(phrases.begin()), std::make_move_iterator(phrases.end()));
}

std::unique_ptr<CPhrase> TextObject::RemovePhrase(const CPhrase* phrase) {
  const std::int32_t index = IndexOf(phrase);
  if (index < 0) throw std::out_of_range("TextObject::RemovePhrase: the phrase is not in the text object");
  // The pointer is moved out first, so that erase destroys an empty slot and not the phrase.
  std::unique_ptr<CPhrase> taken = std::move(phrases_[index]);
  phrases_.erase(phrases_.begin() + index);
  return taken;
}

void TextObject::RemoveAt(std::size_t index) {
  if (index >= phrases_.size()) throw std::out_of_range("TextObject::RemoveAt: no phrase at this index");
  phrases_.erase(phrases_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The phrases' own clippings have to go too: once the block has none, Write leaves each phrase
// with the one in its parameters.
void TextObject::ClearClipping() {
  clipping_.reset();
  for (auto& phrase : phrases_) phrase->EditParams().clipping.reset();
}

bool TextObject::HitTest(const Math::Point& point, PageElement** hit) {
  // Later phrases are painted over earlier ones, so the topmost is asked first.
  for (auto it = phrases_.rbegin(); it != phrases_.rend(); ++it) {
    if ((*it)->HitTest(point, hit)) return true;
  }
  return false;
}

void TextObject::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  if (phrases_.empty()) return;
  // Inside BT ... ET no clipping may change, so every phrase takes the block's clipping while
  // it is written, and the first phrase's state (the clipping with it) goes before BT.
  std::vector<std::shared_ptr<CClipping>> own;
  if (clipping_) {
    own.reserve(phrases_.size());
    for (auto& phrase : phrases_) {
      own.push_back(phrase->GetParams().clipping);
      phrase->EditParams().clipping = clipping_;
    }
  }
  phrases_.front()->GetParams().Write(out, resources, written, file);
  out.WriteString("BT\n");
  // In PDF, BT starts a new line matrix, so each block begins with a fresh one here and hands the
  // same one to its phrases in turn.
  Math::Matrix lineMatrix;
  for (auto& phrase : phrases_) phrase->WriteInTextObject(out, resources, written, file, &lineMatrix);
  out.WriteString("ET\n");
  if (clipping_) {
    // `own` was filled in list order, so equal indexes give each phrase back the clipping it had.
    for (std::size_t i = 0; i < phrases_.size(); ++i) phrases_[i]->EditParams().clipping = own[i];
  }
}

void TextObject::Draw(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !target) return;
  // A clipping whose box is empty lets nothing show, so the phrases are not visited at all. One
  // without entries is not tested for this, as its box says nothing about the block.
  if (clipping_ && clipping_->GetCount() > 0) {
    Math::Rectangle box = clipping_->GetBoundingBox();
    box.Normalize();
    if (box.IsEmpty()) return;
  }
  Graphics::RenderStateGuard guard(target);
  if (clipping_) clipping_->Apply(context, cancel);
  for (auto& phrase : phrases_) {
    // `cancel` is a reference and is read again for each phrase, so drawing can be stopped midway.
    // The budget is spent before the row test, so phrases skipped there count as well.
    if (cancel || !DrawingWorkBudget::Spend()) break;
    if (phrase->PaintsOutsideWrittenRows(*target)) continue;
    phrase->DrawPhrase(context, cancel);
  }
}

std::shared_ptr<Graphics::Geometry> TextObject::GetSelectionGeometry() {
  auto geometry = std::make_shared<Graphics::Geometry>();
  for (auto& phrase : phrases_) phrase->GetSelectionGeometry()->SendToSink(geometry);
  return geometry;
}

void TextObject::DrawSelection(std::shared_ptr<Graphics::RenderTarget> target) {
  if (!target) return;
  auto selection = GetSelectionGeometry();
  if (selection->IsEmpty()) return;
  target->FillGeometry(selection, std::make_shared<Graphics::SolidBrush>(kSelectionShade));
}

Math::Rectangle TextObject::GetBoundingRect() {
  Math::Rectangle bounds;
  for (auto& phrase : phrases_) {
    Math::Rectangle rect = phrase->GetBoundingRect();
    // Empty rectangles are not united in, so a phrase without extent does not widen the bounds.
    // When all are empty, the last one is returned.
    if (bounds.IsEmpty()) {
      bounds = rect;
    } else if (!rect.IsEmpty()) {
      bounds.Union(rect);
    }
  }
  return bounds;
}

void TextObject::Accept(EditablePageElementVisitor& visitor) { visitor.VisitTextObject(*this); }

void TextObject::Accept(PageElementVisitor& visitor) const { visitor.VisitTextObject(*this); }

}  // namespace Core
