#pragma once
// Changes the font, the fill colour and the size of the phrase at a position, each only when the
// attributes it is made from set it. The new font's characters are made when the step is made:
// each character of the phrase again, encoded through the new font. Every run exchanges the
// phrase's font reference, characters, colour and size with the ones the step holds, so the next
// run exchanges them back; the step owns what it holds by value.

#include <memory>
#include <optional>

#include "common/math/matrix.h"
#include "core/content/text/text_chars.h"
#include "core/document/history/rollable_action.h"
#include "core/fonts/base/core_font.h"
#include "core/text/text_position.h"
#include "core/textmodel/font_attributes.h"

namespace Core {

class Color;

class ChangeFontAction : public RollableAction {
 public:
  // A family or style needs the document's caret (its font lookup); std::logic_error without one.
  ChangeFontAction(const TextPosition& position, const FontAttributes& attributes);
  ~ChangeFontAction() override;

  void Apply(Document* document) override { Run(document, 0); }
  void Revert(Document* document) override { Run(document, 1); }

  bool ChangesFont() const { return font_.has_value(); }
  bool ChangesColor() const { return changesColor_; }
  // The size the next run gives the phrase; -1 when the size stays.
  float GetSize() const { return size_; }

 private:
  void Run(Document* document, int mode);
  void Exchange(CPhrase& phrase);

  TextPosition position_;
  std::optional<CCore_Font> font_;
  TextChars chars_;
  // The phrase's former colour may be none: the flag, not the pointer, says the step has one.
  bool changesColor_ = false;
  std::shared_ptr<Color> color_;
  float size_ = FontAttributes::kKeepSize;
  // The phrase's matrix the next run gives back, once a run has set the size: the size is set by
  // scaling, and scaling back would restore the matrix only to float precision.
  std::optional<Math::Matrix> matrix_;
};

}  // namespace Core
