/*
 * Collects lines of turned text and writes each as a word-art shape. AddLine merges a range of
 * phrases into one run and one box, finds the link in page space, then maps the box to the output
 * and turns it upright. Write later applies the angle again through the shape, so box and angle
 * must stay a pair.
 */
#include "main/convert/word/objects/rotated_text_object.h"

#include <utility>

#include "common/math/tetragon.h"
#include "core/content/text/phrase.h"
#include "core/textmodel/text_block.h"
#include "main/convert/preprocessing/links/find_most_covering.h"
#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/vml/word_art_exporter.h"

namespace Converter::WordConverter {

RotatedTextObject::RotatedTextObject(const Preprocessing::TextObject::Placement& placement, PageLinks links)
    : box_(placement.bounds), rotation_(placement.rotation), mirrored_(placement.mirrored), links_(std::move(links)) {}

void RotatedTextObject::AddLine(const PhraseRange& range, const Math::Matrix& pageTransform,
                                const Core::TextBlock& block, float rightTrim) {
  RotatedTextLine line;
  Math::Rectangle box;
  bool first = true;
  // The second check stops a range whose end is not met before the iterator runs out.
  for (Core::PhraseIterator at = range.begin; !(at == range.end) && !at.AtEnd(); at.Next()) {
    const Core::CPhrase* phrase = at.Current();
    if (phrase == nullptr) continue;
    Math::Rectangle rect = phrase->GetPlacementRect();
    rect.Normalize();
    if (first) {
      line.runs.emplace_back(*phrase);
      box = rect;
      first = false;
    } else {
      // One run carries the whole line, in its first phrase's style.
      line.runs.back().AppendText(Preprocessing::GetPhraseText(*phrase));
      box.Union(rect);
    }
  }
  // A range without phrases adds no line.
  if (first) return;
  box.right -= rightTrim;
  const Math::Tetragon onPage = block.ToPage(Math::Tetragon(box));
  // The link is looked up before the page transform because the links are compared in the page's
  // own space.
  line.link = Preprocessing::FindMostCovering(links_, onPage.GetBound());
  Math::Tetragon mapped = onPage;
  pageTransform.TransformTetragon(mapped);
  // Turning back about the centre gives the line's true size: a 10 by 1 line at 30 degrees would
  // otherwise get a bound of about 9.2 by 5.9.
  Math::Matrix upright;
  upright.RotateAt(-rotation_, mapped.GetBound().GetCenter(), false);
  upright.TransformTetragon(mapped);
  Math::Rectangle lineBox = mapped.GetBound();
  // The output's y runs down, so top must take the smaller value; the plain swap relies on
  // GetBound giving the larger one as top.
  std::swap(lineBox.top, lineBox.bottom);
  line.box = lineBox;
  lines_.push_back(std::move(line));
}

void RotatedTextObject::AddLines(const std::vector<PhraseRange>& ranges, const Math::Matrix& pageTransform,
                                 const Core::TextBlock& block) {
  for (const PhraseRange& range : ranges) AddLine(range, pageTransform, block, 0.0f);
}

void RotatedTextObject::Write(GlobalContext& context, int layer) {
  if (context.mainStream == nullptr) return;
  std::wostream& out = context.mainStream->GetStream();
  // The flag is shared through the context, so the first object written emits the shape type and
  // later ones skip it.
  if (context.wordArtTypePending) {
    WordArtExporter::GenerateWordArtShapeType(out);
    context.wordArtTypePending = false;
  }
  for (const RotatedTextLine& line : lines_) {
    WriteWordArt(out, context.fontRepository, line.runs, rotation_, mirrored_ ? 1 : 0, line.box, layer, line.link);
  }
}

}  // namespace Converter::WordConverter
