#include "main/convert/html/text_extractor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/text/phrase.h"
#include "core/page/render/whole_page_limit.h"
#include "core/textmodel/text_block.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/convert/html/output_bounds.h"
#include "main/convert/preprocessing/links/collect_links.h"

namespace Converter::HtmlConverter {

namespace {

constexpr int kPaintAttempts = 3;
// Turned text is drawn at two pixels a point (in percent).
constexpr float kPictureScale = 200.0f;
// A gap of a fifth of the font size or more between two phrases of a line separates words.
constexpr float kWordGap = 0.2f;

struct PlacedPhrase {
  Core::CPhrase* phrase;
  std::size_t paragraph;
  // The first word of the layout line holding the phrase: phrases with equal keys share a sub-line.
  std::size_t lineStart;
};

std::vector<PlacedPhrase> PhrasesOf(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                    const Core::PhraseIterator& end) {
  std::vector<PlacedPhrase> phrases;
  for (Core::PhraseIterator at = begin; !(at == end) && !at.AtEnd(); at.Next()) {
    Core::CPhrase* phrase = at.Current();
    if (!phrase) continue;
    const std::size_t paragraph = at.GetParagraph();
    phrases.push_back({phrase, paragraph, block.GetParagraph(paragraph).GetLineStart(at.GetWord())});
  }
  return phrases;
}

Math::Rectangle PageBounds(const std::vector<Core::CPhrase*>& phrases) {
  Math::Rectangle all;
  bool any = false;
  for (Core::CPhrase* phrase : phrases) {
    Math::Rectangle box = phrase->GetBoundingRect();
    box.Normalize();
    if (!any) {
      all = box;
      any = true;
    } else {
      all.Union(box);
    }
  }
  return all;
}

// A font whose own matrix turns its glyphs upside down (its ascent below its descent), shown
// through a flipped text matrix, reads upright on the page: text, not a mirror picture.
bool ReadsUpright(const std::vector<Core::CPhrase*>& phrases) {
  return std::all_of(phrases.begin(), phrases.end(), [](const Core::CPhrase* phrase) {
    const Core::CCore_Font& font = phrase->GetTextState().font;
    return phrase->IsMirrored() && font.GetAscent() < font.GetDescent();
  });
}

// The space between the previous phrase's end and this one's origin along the line, in points.
float SpaceBefore(const Core::CPhrase& phrase, const Core::CPhrase* previous) {
  if (!previous) return 0.0f;
  const float d = phrase.GetOrigin().x - (previous->GetOrigin().x + previous->GetAdvance().x);
  return d > 0.0f ? d : 0.0f;
}

// The same in output units; 0 below a hundredth of an inch.
float GapBefore(const Core::CPhrase& phrase, const Core::CPhrase* previous, const Math::Matrix& transform) {
  const float d = SpaceBefore(phrase, previous);
  float width = d;
  float height = d;
  transform.TransformSize(width, height);
  const float gap = std::fabs(width);
  return gap < 0.01f ? 0.0f : gap;
}

}  // namespace

std::shared_ptr<TextObject> TextExtractor::MakeCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                                        const Core::PhraseIterator& end, const Math::Matrix& transform,
                                                        int rotation, const Preprocessing::LinkRecords& links) {
  return std::dynamic_pointer_cast<TextObject>(ExtractText(block, begin, end, transform, rotation, links));
}

std::shared_ptr<ExtractedObject> TextExtractor::ExtractText(const Core::TextBlock& block,
                                                            const Core::PhraseIterator& begin,
                                                            const Core::PhraseIterator& end,
                                                            const Math::Matrix& transform, int rotation,
                                                            const Preprocessing::LinkRecords& links) {
  const std::vector<PlacedPhrase> placed = PhrasesOf(block, begin, end);
  if (placed.empty()) return nullptr;
  std::vector<Core::CPhrase*> phrases;
  for (const PlacedPhrase& entry : placed) phrases.push_back(entry.phrase);
  const double angle = std::fmod(static_cast<double>(block.GetAngle()) - rotation, 360.0);
  const bool mirrored = block.IsMirrored() && !ReadsUpright(phrases);
  if (!IsUpright(angle) || mirrored) return RenderTextAsImage(phrases, transform, rotation);

  Preprocessing::TextObject::Placement placement;
  placement.bounds = ToOutput(PageBounds(phrases), transform);
  placement.rotation = static_cast<float>(angle);
  placement.mirrored = mirrored;
  auto object = std::make_shared<TextObject>(placement);
  int subLines = 0;
  Math::Rectangle subLine;
  bool subLineOpen = false;
  const auto closeSubLine = [&] {
    const Math::Rectangle mapped = ToOutput(subLine, transform);
    object->AddSpan(mapped.left, mapped.right - mapped.left, {});
    ++subLines;
    subLineOpen = false;
  };
  const auto newLine = [&](std::size_t paragraph) {
    Preprocessing::TextLine line;
    line.alignment = block.GetParagraph(paragraph).GetAlignment();
    object->AddLine(line);
  };
  newLine(placed.front().paragraph);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedPhrase& entry = placed[i];
    const PlacedPhrase* previous = i > 0 ? &placed[i - 1] : nullptr;
    if (previous && previous->paragraph != entry.paragraph) {
      if (subLineOpen) closeSubLine();
      newLine(entry.paragraph);
    }
    Math::Rectangle box = entry.phrase->GetBoundingRect();
    box.Normalize();
    if (!subLineOpen) {
      subLine = box;
      subLineOpen = true;
    } else {
      subLine.Union(box);
    }
    const bool endsSubLine = i + 1 == placed.size() || placed[i + 1].paragraph != entry.paragraph ||
                             placed[i + 1].lineStart != entry.lineStart;
    if (endsSubLine) closeSubLine();
    const Core::CPhrase* before = previous ? previous->phrase : nullptr;
    const float gap = GapBefore(*entry.phrase, before, transform);
    // Words that the document spaces by position alone, with no space character between them,
    // would run together in the page's text: a space stands for a gap of a word space's width.
    const bool sameSubLine =
        previous && previous->paragraph == entry.paragraph && previous->lineStart == entry.lineStart;
    if (sameSubLine && SpaceBefore(*entry.phrase, before) > kWordGap * entry.phrase->GetEffectiveFontSize()) {
      const std::wstring last = Preprocessing::GetPhraseText(*before);
      const std::wstring next = Preprocessing::GetPhraseText(*entry.phrase);
      if (!last.empty() && !next.empty() && last.back() != L' ' && next.front() != L' ') {
        object->AppendRun(Preprocessing::TextRun(L" ", Preprocessing::GetPhraseStyle(*entry.phrase)), false, 0.0f);
      }
    }
    object->AppendRun(*entry.phrase, endsSubLine, gap, Preprocessing::CollectLinks(links, *entry.phrase));
  }
  if (subLineOpen) closeSubLine();
  object->lineCount = subLines > 0 ? subLines : 1;
  return object;
}

std::shared_ptr<ExtractedObject> TextExtractor::RenderTextAsImage(const std::vector<Core::CPhrase*>& phrases,
                                                                  const Math::Matrix& transform, int rotation) {
  Math::Rectangle area = PageBounds(phrases);
  if (pageArea_) {
    // Text far off the page (a huge size, a damaged matrix) would ask for a bitmap of any size;
    // what lies outside the crop box is never shown.
    Math::Rectangle crop = *pageArea_;
    crop.Normalize();
    if (!area.Intersect(crop)) return nullptr;
  }
  const Math::Rectangle bounds = ToOutput(area, transform);
  Math::Matrix first;
  first.RotateRectangle(static_cast<float>(rotation), area, false);
  // Two pixels a point, but no larger each way than a whole page's rendering: a bigger block (an
  // enormous crop box) is drawn at the scale that fits, and shown at its own size all the same.
  Math::Matrix unscaled = first;
  unscaled.Scale(kPictureScale, false);
  const Math::Rectangle full = Core::TransformBounds(unscaled, area);
  const float larger = std::max(full.GetWidth(), full.GetHeight());
  if (!std::isfinite(larger)) return nullptr;
  const float fit = larger > Core::kWholePageLimit ? Core::kWholePageLimit / larger : 1.0f;
  first.Scale(kPictureScale * fit, false);
  const Math::Rectangle turned = Core::TransformBounds(first, area);
  Math::Matrix second;
  second.Translate(-turned.left, -turned.bottom, false);
  second.Reflect(false, true, false);
  second.Translate(0.0f, turned.GetHeight(), false);
  const Math::Matrix drawing = first * second;
  const int ceiling = static_cast<int>(Core::kWholePageLimit);
  const int width = std::min(static_cast<int>(turned.GetWidth()), ceiling);
  const int height = std::min(static_cast<int>(turned.GetHeight()), ceiling);
  if (width <= 0 || height <= 0) return nullptr;
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::ARGB32,
                                                   96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  Graphics::Matrix matrix;
  Core::ToGraphicsMatrix(matrix, drawing);
  const bool cancel = false;
  for (int attempt = 0; attempt < kPaintAttempts; ++attempt) {
    target->BeginPaint();
    target->PushState();
    target->Clear(0x00000000u);
    target->SetTransform(matrix);
    Core::DrawContext context(target);
    context.SetScreen(false);
    for (Core::CPhrase* phrase : phrases) phrase->Draw(context, cancel);
    target->PopState();
    if (target->EndPaint()) break;
  }
  const std::wstring name = pictures_.NextImageName(L"t", L".png");
  pictures_.Save(*bitmap, name);
  return std::make_shared<RasterImageObject>(bounds, name);
}

}  // namespace Converter::HtmlConverter
