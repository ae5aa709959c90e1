/*
 * Builds an exchange step for one phrase and runs it in either direction. The constructor resolves
 * the wanted colour, size and font up front, so a run has no font lookup to do. Apply and Revert
 * share Run, which swaps the held values with the phrase's through Exchange; the step therefore
 * holds the former values after one run and the new ones after the next. Runs must alternate for
 * that to hold. After a size change, Run also passes the size on to the caret for typing.
 */
#include "core/text/actions/change_font_action.h"

#include <stdexcept>
#include <utility>

#include "core/content/color/color.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/text/actions/text_target.h"
#include "core/text/caret.h"
#include "core/textmodel/phrase_font_attributes.h"

namespace Core {

namespace {

// Returns null when the attributes set no colour, which the constructor turns into "leave the
// colour alone". The channels unpack in the order blue, green, red; equal ones give a gray, so 51,
// 51, 51 becomes gray 0.2, while 255 red with 0 for the others becomes RGB 1, 0, 0. The fourth
// value does not affect the result.
std::shared_ptr<Color> ColorOf(const FontAttributes& attributes) {
  if (!attributes.HasColor()) return nullptr;
  const auto [b, g, r, alpha] = attributes.color;
  if (r == g && g == b) return Color::CreateGray(r / 255.0f);
  return Color::CreateRGB(r / 255.0f, g / 255.0f, b / 255.0f);
}

}  // namespace

ChangeFontAction::ChangeFontAction(const TextPosition& position, const FontAttributes& attributes)
    : RollableAction(1, position.ClampedPage()), position_(position) {
  color_ = ColorOf(attributes);
  changesColor_ = color_ != nullptr;
  if (attributes.HasSize()) size_ = attributes.size;
  // Without a family or style, font_ stays empty and Exchange skips the font and the characters;
  // no caret is needed then.
  if (!attributes.HasFamily() && !attributes.HasStyle()) return;

  FontAttributes current;
  RunAtPosition(position_, [&](Page& page) { current = GetPhraseFontAttributes(PhraseAt(page, position_)); });
  const FontFamily family = attributes.HasFamily() ? attributes.family : current.family;
  // A family given without a style keeps the phrase's style.
  std::int32_t style = attributes.HasStyle() ? attributes.style : current.style;
  // A style outside 0 to 3 becomes 0, whether it was asked for or came from the phrase.
  if (style < 0 || style > 3) style = 0;
  auto* caret = dynamic_cast<CCaret*>(&position_.GetContainer()->GetDocument().GetCaret());
  if (!caret) throw std::logic_error("text step: a font change needs the document's caret");
  // Looked up before the content lock: making a font from an installed face writes to the file.
  const std::shared_ptr<FontResource> font = caret->GetFontLookup().GetFont({family.name, family.programKind}, style);
  // When the lookup yields no font, the step still carries its colour and size changes.
  if (!font) return;

  // The phrase's text state serves as a template: a copy gets the new font and its resource name
  // on this page, and each character is encoded again from its Unicode value. The phrase itself is
  // not changed until a run.
  RunAtPosition(position_, [&](Page& page) {
    const CPhrase& phrase = PhraseAt(page, position_);
    TextState state = phrase.GetTextState();
    state.font.SetFont(font);
    state.font.SetName(page.GetRepository().AddResource(font));
    for (const TextChars::Char c : phrase.GetChars()) chars_.push_back(TextChar(state, font, c.unicode));
    font_ = state.font;
  });
}

ChangeFontAction::~ChangeFontAction() = default;

void ChangeFontAction::Exchange(CPhrase& phrase) {
  if (font_) {
    CCore_Font& held = phrase.EditTextState().font;
    // Copied before the phrase's font is overwritten below, since held refers to the phrase's own
    // state.
    CCore_Font former = held;
    std::swap(phrase.GetChars(), chars_);
    // The phrase keeps its size: only the name and the font change hands.
    held.SetName(font_->GetName());
    held.SetFont(font_->GetFont());
    font_ = std::move(former);
  }
  if (changesColor_) {
    std::shared_ptr<Color> former = phrase.GetParams().fillColor;
    phrase.SetFillColor(std::move(color_));
    color_ = std::move(former);
  }
  // Going from 12 to 18, the first run scales the phrase to 18 and keeps 12 with the former
  // matrix; the second puts that matrix back and keeps 18 with the scaled one.
  if (size_ != FontAttributes::kKeepSize) {
    const float former = phrase.GetEffectiveFontSize();
    const Math::Matrix formerMatrix = phrase.GetParams().matrix;
    if (matrix_) {
      phrase.EditParams().matrix = *matrix_;
    } else {
      phrase.SetEffectiveFontSize(size_);
    }
    matrix_ = formerMatrix;
    size_ = former;
  }
}

void ChangeFontAction::Run(Document* document, int mode) {
  // Read before the exchange, which replaces size_ with the phrase's former size.
  const float applied = size_;
  RunOnStepPage(document, position_, page_, false, [this, mode](Page& page) {
    mode_ = mode;
    Exchange(PhraseAt(page, position_));
  });
  auto* caret = document ? dynamic_cast<CCaret*>(&document->GetCaret()) : nullptr;
  // The two differ only if the run changed the size; a kept size, or one the phrase already had,
  // leaves the typing attributes alone. A revert hands the caret the former size in the same way.
  if (caret && size_ != applied) {
    FontAttributes typing;
    typing.size = applied;
    caret->MergeTypingAttributes(typing);
  }
}

}  // namespace Core
