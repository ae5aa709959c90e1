#pragma once
// Text at an angle that no text box can show (anything but a quarter turn, upside down included):
// each line becomes one word-art shape turned by the text's angle, in the first phrase's style for
// the whole line, with the link that covers most of it.

#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "core/textmodel/phrase_iterator.h"
#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/word/objects/extracted_object.h"

namespace Core {
class TextBlock;
}

namespace Converter::WordConverter {

struct RotatedTextLine {
  std::shared_ptr<Preprocessing::LinkObject> link;
  // Upright, in page centimetres.
  Math::Rectangle box;
  std::vector<Preprocessing::TextRun> runs;
};

class RotatedTextObject : public ExtractedObject {
 public:
  using PageLinks = std::vector<std::shared_ptr<Preprocessing::LinkObject>>;
  struct PhraseRange {
    Core::PhraseIterator begin;
    Core::PhraseIterator end;
  };

  RotatedTextObject(const Preprocessing::TextObject::Placement& placement, PageLinks links);

  void Write(GlobalContext& context, int layer) override;
  Math::Rectangle GetBounds() const override { return box_; }

  // One line from the range's phrases, its right edge moved in by `rightTrim` (in the block's frame).
  void AddLine(const PhraseRange& range, const Math::Matrix& pageTransform, const Core::TextBlock& block,
               float rightTrim);
  void AddLines(const std::vector<PhraseRange>& ranges, const Math::Matrix& pageTransform,
                const Core::TextBlock& block);
  // A line made elsewhere.
  void AddLine(RotatedTextLine line) { lines_.push_back(std::move(line)); }

  const std::vector<RotatedTextLine>& GetLines() const { return lines_; }
  float GetRotation() const { return rotation_; }

 private:
  std::vector<RotatedTextLine> lines_;
  Math::Rectangle box_;
  float rotation_;
  bool mirrored_;
  PageLinks links_;
};

}  // namespace Converter::WordConverter
