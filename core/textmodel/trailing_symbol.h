#pragma once
// The separator after a word (for a paragraph's last word, the paragraph end). Usually a
// character of the page content; a separator made by an edit carries a phrase of its own that is
// not (yet) in its text object, with the phrase it belongs before (the anchor).
#include <cstdint>
#include <memory>

#include "common/math/point.h"
#include "core/content/text/phrase.h"
#include "core/textmodel/symbol.h"

namespace Core {

class TrailingSymbol {
 public:
  // Character 0 of a phrase of the page content (not owned).
  TrailingSymbol(CPhrase* phrase, float rise);
  // Character 0 of a phrase of its own, which this symbol shares; `anchor` is the phrase of the
  // text object it belongs before (not owned, may be null).
  TrailingSymbol(float rise, std::shared_ptr<CPhrase> ownPhrase, CPhrase* anchor);

  const Symbol& GetSymbol() const { return symbol_; }
  CPhrase* GetPhrase() const { return symbol_.phrase; }
  float GetRise() const { return rise_; }
  void SetRise(float rise) { rise_ = rise; }
  float GetExtraWidth() const { return extraWidth_; }
  void SetExtraWidth(float width) { extraWidth_ = width; }
  bool HasOwnPhrase() const { return ownPhrase_ != nullptr; }
  std::shared_ptr<CPhrase> GetOwnPhrase() const { return ownPhrase_; }
  CPhrase* GetAnchor() const { return anchor_; }
  // Where the separator sits in its text object: its phrase's index; with an own phrase, the
  // anchor's index, or the phrase count when the anchor is not there. -1 without a text object.
  std::int32_t GetInsertIndex() const;

  // Measures in the block frame, as for a word part; the width adds the extra width.
  float GetAscent() const;
  float GetDescent() const;
  float GetWidth() const;
  // The three above at once (the width in `advance.x`).
  CPhrase::Measures GetMeasures() const;

  // Puts the phrase's origin at (x, y + rise).
  void MoveTo(const Math::Point& point);

 private:
  Symbol symbol_;
  float rise_ = 0;
  std::shared_ptr<CPhrase> ownPhrase_;
  CPhrase* anchor_ = nullptr;
  float extraWidth_ = 0;
};

}  // namespace Core
