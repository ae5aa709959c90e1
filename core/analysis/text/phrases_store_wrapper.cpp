/*
 * Collects phrases into a group with two kinds of extent: the bounds, which grow as phrases are
 * added, and the ink rectangle, which the overlap tests read. ComputeTextRect sets the ink
 * rectangle, so it has to run after the last phrase is added and before overlaps are asked for.
 * AddMeasured fills the lists of phrases, widths and origins together, so one index means the same
 * phrase in all three.
 */
#include "core/analysis/text/phrases_store_wrapper.h"

#include <algorithm>

#include "core/analysis/text/page_element_wrapper.h"
#include "core/analysis/text/phrase_measures.h"
#include "core/analysis/text/shrink_rect.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/text/phrase.h"

namespace Core {

namespace {

// The covering rectangle of two bottom-up rectangles. A phrase without ink (no outline) has no
// place to add: taken as a box at the page's origin it would stretch the group across the page.
Math::Rectangle Cover(const Math::Rectangle& a, const Math::Rectangle& b) {
  if (b.IsEmpty()) return a;
  if (a.IsEmpty()) return b;
  return Math::Rectangle(std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
                         std::min(a.bottom, b.bottom));
}

}  // namespace

bool PhrasesStoreWrapper::OverlapsPhrases(const PhrasesStoreWrapper& other) const {
  return !IsBlank() && GetRect().IntersectsWith(other.GetRect());
}

bool PhrasesStoreWrapper::OverlapsElement(const PageElementWrapper& other) const {
  return !IsBlank() && GetRect().IntersectsWith(other.GetRect());
}

bool PhrasesStoreWrapper::OverlapsVectorImage(const VectorImageWrapper& other) const {
  return !IsBlank() && other.OverlapsPhrases(*this);
}

bool PhrasesStoreWrapper::Overlaps(const ElementWrapper& other) const {
  return !IsBlank() && other.OverlapsPhrases(*this);
}

// The matrix comes from a virtual call, so a derived group that places its phrases differently is
// measured in its own placement.
void PhrasesStoreWrapper::AddPhrase(CPhrase& phrase) { AddMeasured(phrase, MeasurePhrase(phrase, GetPhraseToPage())); }

void PhrasesStoreWrapper::AddMeasured(CPhrase& phrase, const PhraseMeasures& measures) {
  if (phrases_.empty()) {
    bounds_ = measures.bounds;
    lineBounds_ = measures.lineRect;
  } else {
    bounds_.Merge(measures.bounds);
    lineBounds_.Merge(measures.lineRect);
  }
  phrases_.push_back(&phrase);
  phraseWidths_.push_back(measures.placementRect.GetWidth());
  originYs_.push_back(measures.origin.y);
  // The flag only ever goes from true to false, so once a visible character is met no later
  // phrase's text is read. An empty text leaves it true.
  if (blank_) {
    const std::wstring text = PhraseText(phrase);
    blank_ = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c == L' '; });
  }
}

bool PhrasesStoreWrapper::IsBlank() const { return blank_; }

std::wstring PhrasesStoreWrapper::GetText() const {
  std::wstring text;
  for (const CPhrase* phrase : phrases_) text += PhraseText(*phrase);
  return text;
}

bool PhrasesStoreWrapper::EndsWithWideSpace() const {
  const std::size_t count = phrases_.size();
  if (count < 2 || !IsLoneSpace(*phrases_.back())) return false;
  // After a phrase 10 wide, a space 6 wide counts (12 > 10), while one exactly 5 wide does not (10
  // > 10 fails).
  return 2 * phraseWidths_[count - 1] > phraseWidths_[count - 2];
}

// Starts from a fresh rectangle each time, so a second call does not shrink the result twice.
void PhrasesStoreWrapper::ComputeTextRect() {
  if (phrases_.empty()) return;
  const Math::Matrix toPage = GetPhraseToPage();
  Math::Rectangle rect;
  std::size_t next = 0;
  // Lone spaces before the first word count only until the word is found.
  for (; next < phrases_.size(); ++next) {
    Math::Rectangle glyphs = GlyphBounds(*phrases_[next], toPage);
    ShrinkRectWidth(glyphs);
    if (!IsLoneSpace(*phrases_[next])) {
      // Assigned, not covered: this drops whatever the leading spaces had gathered. A group of
      // lone spaces never gets here and keeps their cover.
      rect = glyphs;
      ++next;
      break;
    }
    rect = Cover(rect, glyphs);
  }
  for (; next < phrases_.size(); ++next) {
    // Later phrases add their full glyph box; just the first word was narrowed.
    if (!IsLoneSpace(*phrases_[next])) rect = Cover(rect, GlyphBounds(*phrases_[next], toPage));
  }
  ShrinkRectHeight(rect);
  textRect_ = rect;
}

float PhrasesStoreWrapper::GetMaxOriginY() const {
  return originYs_.empty() ? 0.0f : *std::max_element(originYs_.begin(), originYs_.end());
}

float PhrasesStoreWrapper::GetMinOriginY() const {
  return originYs_.empty() ? 0.0f : *std::min_element(originYs_.begin(), originYs_.end());
}

}  // namespace Core
