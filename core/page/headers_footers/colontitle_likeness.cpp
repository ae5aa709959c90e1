/*
 * Decides whether two pieces of page content look the same, building from small tests to larger
 * ones. Clips, fill colour, font and effective size are the base; phrases add text, box and
 * orientation, and text objects pair their phrases. Text and characters share PhraseStylesAlike,
 * so a change there affects both. Nothing is stored between calls.
 */
#include "core/page/headers_footers/colontitle_likeness.h"

#include <cmath>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/fonts/base/font_resource.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

std::uint32_t FillRGB(const CPhrase& phrase) {
  // A phrase without a fill colour counts as 0, so it equals one whose colour is RGB 0. The mask
  // leaves the low 24 bits, the three colour components.
  const auto& color = phrase.GetParams().fillColor;
  return (color ? color->GetRGB(0) : 0u) & 0xFFFFFFu;
}

}  // namespace

bool ClipsAlike(const CClipping* first, const CClipping* second) {
  const std::size_t count = first ? first->GetCount() : 0;
  if (count != (second ? second->GetCount() : 0)) return false;
  // Must come before the lists are read: with a count of 0 either pointer may be null.
  if (count == 0) return true;
  const auto firstClips = first->Clips();
  const auto secondClips = second->Clips();
  for (std::size_t index = 0; index < count; ++index) {
    // Clips are compared index by index, so the same clips in another order are not alike.
    const auto* firstPath = dynamic_cast<const CVector_Clip_Object*>(firstClips[index].get());
    const auto* secondPath = dynamic_cast<const CVector_Clip_Object*>(secondClips[index].get());
    // Two clips that are both no vector paths pass without a look at their contents; a path
    // against anything else fails.
    if (!secondPath) {
      if (firstPath) return false;
      continue;
    }
    if (!firstPath || !firstPath->GetImage() || !secondPath->GetImage()) return false;
    if (!firstPath->GetImage()->IsEqual(*secondPath->GetImage())) return false;
  }
  return true;
}

bool ImagesAlike(PageElement& first, PageElement& second) {
  const std::int32_t kind = first.GetKind();
  if (kind != second.GetKind()) return false;
  if (kind != EPEK_VectorImage && kind != EPEK_InlineImage && kind != EPEK_RasterImage) return false;
  if (kind == EPEK_RasterImage) {
    const auto xobject = static_cast<RasterImage&>(second).GetXObject();
    if (xobject && xobject->GetSubtype() == EXOS_Form) return false;
  }
  const auto& a = static_cast<GraphicsObject&>(first).GetParams();
  const auto& b = static_cast<GraphicsObject&>(second).GetParams();
  return a.matrix == b.matrix && ClipsAlike(a.clipping.get(), b.clipping.get());
}

float EffectiveFontSize(const CPhrase& phrase) {
  // Rounding lets callers compare with plain equality: 11.9996 and 12.0004 both give 12, while
  // 12.0006 gives 12.001.
  const float size = phrase.GetTextState().font.GetSize() * phrase.GetParams().matrix.Decompose().scaleY;
  // Thousandths: a size of 10 under a matrix scaled 1.2 shows as 12, whatever the last bit says.
  return std::round(size * 1000.0f) / 1000.0f;
}

bool PhraseStylesAlike(const CPhrase& first, const CPhrase& second) {
  if (EffectiveFontSize(first) != EffectiveFontSize(second)) return false;
  const auto& firstFont = first.GetTextState().font.GetFont();
  const auto& secondFont = second.GetTextState().font.GetFont();
  // A phrase without a font matches only another without one; past this test, checking firstFont
  // alone is enough to read both.
  if (static_cast<bool>(firstFont) != static_cast<bool>(secondFont)) return false;
  if (firstFont && (firstFont->GetFamily().name != secondFont->GetFamily().name ||
                    firstFont->GetStyle() != secondFont->GetStyle())) {
    return false;
  }
  return FillRGB(first) == FillRGB(second);
}

bool PhrasesAlike(CPhrase& first, CPhrase& second) {
  if (first.GetText() != second.GetText()) return false;
  if (!(first.GetBoundingRect() == second.GetBoundingRect())) return false;
  if (!PhraseStylesAlike(first, second)) return false;
  // Style covers only the vertical scale of the matrix, so mirroring and rotation are compared
  // here.
  const Math::MatrixComponents a = first.GetParams().matrix.Decompose();
  const Math::MatrixComponents b = second.GetParams().matrix.Decompose();
  return a.mirrored == b.mirrored && a.rotation == b.rotation;
}

// Phrases P, P against P, Q fail: the first P takes the only P on the right, and the second finds
// just Q left.
bool TextObjectsAlike(const TextObject& first, const TextObject& second) {
  if (!ClipsAlike(first.GetClipping().get(), second.GetClipping().get())) return false;
  std::vector<CPhrase*> left;
  std::vector<CPhrase*> right;
  for (const auto& phrase : first.GetPhrases()) left.push_back(phrase.get());
  for (const auto& phrase : second.GetPhrases()) right.push_back(phrase.get());
  if (left.size() != right.size()) return false;
  // Pairs one to one, in any order: each phrase takes the first alike partner left.
  for (CPhrase* phrase : left) {
    bool paired = false;
    for (auto partner = right.begin(); partner != right.end(); ++partner) {
      if (PhrasesAlike(*phrase, **partner)) {
        // Erasing invalidates the iterator, so the loop has to be left straight after.
        right.erase(partner);
        paired = true;
        break;
      }
    }
    if (!paired) return false;
  }
  return right.empty();
}

bool CharactersAlike(const TextBlock& firstBlock, const Symbol& first, const TextBlock& secondBlock,
                     const Symbol& second) {
  if (firstBlock.GetAngle() != secondBlock.GetAngle() || firstBlock.IsMirrored() != secondBlock.IsMirrored())
    return false;
  // A symbol without a phrase is alike to nothing, not even to another such symbol, since style
  // and clips are read from the phrase.
  if (!first.phrase || !second.phrase || first.GetUnicode() != second.GetUnicode()) return false;
  if (!(first.GetRect() == second.GetRect())) return false;
  return PhraseStylesAlike(*first.phrase, *second.phrase) &&
         ClipsAlike(first.phrase->GetParams().clipping.get(), second.phrase->GetParams().clipping.get());
}

}  // namespace Core
