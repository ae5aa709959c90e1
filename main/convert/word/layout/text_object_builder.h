#pragma once
// Turns one range of a page text block into a text object of the Word output. Text that runs
// with the page or at a quarter turn becomes a TextObject: paragraphs of runs, each row cut into
// segments whose gaps become positioned stops, so that the written text keeps its horizontal
// placement. Text at any other angle becomes a RotatedTextObject of paragraphs sharing one font.
//
// The builder keeps its working state between the steps of one object and clears it for every
// object and segment, so one builder serves a whole page. Boxes come from the text box
// calculator; the measuring calls are virtual so that tests can give exact boxes and widths.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/textmodel/phrase_iterator.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/word/objects/rotated_text_object.h"
#include "main/convert/word/objects/text_object.h"

namespace Core {
class CPhrase;
class Paragraph;
class TextBlock;
}  // namespace Core

namespace Converter {
class TextBoxCalculator;
}

namespace Converter::WordConverter {

struct TextRange {
  const Core::TextBlock& block;
  Core::PhraseIterator begin;
  Core::PhraseIterator end;
};

// One word of a phrase cut at its NUL separators: its characters, its glyph width and, once
// measured, where the text after it begins (text-block units).
struct PhraseWord {
  std::shared_ptr<Core::CPhrase> phrase;
  float width = 0;
  float end = 0;
};

using GlyphWidthOf = std::function<float(const Core::CPhrase&, std::size_t)>;

// The glyph alone (no character or word spacing) through the phrase's font; 0 without one.
float FontGlyphWidth(const Core::CPhrase& phrase, std::size_t index);
// The glyph widths of the characters with a Unicode value.
float SumGlyphWidths(const Core::CPhrase& phrase, const GlyphWidthOf& glyphWidth = FontGlyphWidth);
// Fills `words` when the phrase holds separators; returns the glyph width of the whole phrase.
float SplitPhraseIntoWords(const Core::CPhrase& phrase, std::vector<PhraseWord>& words,
                           const GlyphWidthOf& glyphWidth = FontGlyphWidth);
// A line record without runs or segments, with the paragraph's layout values.
Preprocessing::TextLine MakeLineRecord(const Core::Paragraph& line);

class TextObjectBuilder {
 public:
  // A segment gives at most this many stops; later gaps are laid out without one.
  static constexpr int kMaxStops = 64;

  // Without a calculator the phrases' own bounding boxes are used.
  explicit TextObjectBuilder(TextBoxCalculator* boxes = nullptr);
  virtual ~TextObjectBuilder() = default;
  TextObjectBuilder(const TextObjectBuilder&) = delete;
  TextObjectBuilder& operator=(const TextObjectBuilder&) = delete;

  // Null for a range without phrases.
  std::shared_ptr<ExtractedObject> BuildTextObject(const TextRange& range, const Math::Matrix& page, int pageRotation,
                                                   const Preprocessing::LinkRecords& links);
  std::shared_ptr<TextObject> BuildHorizontalTextObject(const TextRange& range, const Math::Rectangle& box, float angle,
                                                        bool mirrored, const Math::Matrix& page,
                                                        const Preprocessing::LinkRecords& links);
  std::shared_ptr<RotatedTextObject> BuildRotatedTextObject(const TextRange& range, const Math::Rectangle& box,
                                                            float angle, bool mirrored, const Math::Matrix& page,
                                                            const Preprocessing::LinkRecords& links);

  // The steps of the horizontal builder.
  void BeginTextObject(float angle, std::shared_ptr<Preprocessing::TextObject> target);
  std::vector<PhraseWord> MeasurePhrase(const Core::PhraseIterator& at, const Core::PhraseIterator& end);
  void AddGap(const Core::TextBlock& block, const Math::Matrix& page);
  void AddWords(std::vector<PhraseWord>& words, const Core::PhraseIterator& at, const Core::TextBlock& block,
                const Math::Matrix& page, const Preprocessing::LinkRecords& links);
  void FinishSegment(const Math::Rectangle& pageBox);

  // Builder state, in page units from the segment's start unless said.
  float GetNextStop() const { return nextStop_; }
  float GetGap() const { return gap_; }
  float GetExtra() const { return extra_; }
  int GetStopCount() const { return stops_; }
  int GetSegmentCount() const { return segments_; }
  const std::vector<float>& GetPieceWidths() const { return pieces_; }
  // In text-block units.
  Math::Rectangle& SegmentBox() { return segmentBox_; }

  // Bound in page units with its y values exchanged, so that top holds the smaller y.
  static Math::Rectangle ToPageBox(const Math::Rectangle& box, const Core::TextBlock& block, const Math::Matrix& page);
  // A length along the block's x in page units.
  static float ToPageLength(float value, const Core::TextBlock& block, const Math::Matrix& page);
  static bool IsNear(float angle, float degrees);

 protected:
  virtual Math::Rectangle GetPhraseBox(const Core::PhraseIterator& at);
  virtual Math::Rectangle GetRangeBox(const Core::PhraseIterator& begin, const Core::PhraseIterator& end);
  virtual Math::Rectangle GetPhraseBounds(Core::CPhrase& phrase);
  virtual float GetPhraseOrigin(const Core::CPhrase& phrase);
  virtual float GetGlyphWidth(const Core::CPhrase& phrase, std::size_t index);

 private:
  float Extent(const Math::Rectangle& box) const;
  // A width through the phrase's placement matrix.
  float PlacedWidth(const Core::CPhrase& phrase, float width) const;
  GlyphWidthOf GlyphWidths();
  void ClearSegment();
  void AppendRun(const Core::CPhrase& phrase, bool rowEnd, float stop, const Preprocessing::LinkRecords& links);
  void PlaceLine(const Math::Rectangle& pageBox);
  // The calculator measures on the page; a mirrored block's frame has y the other way.
  Math::Rectangle MeasuredToFrame(const Math::Rectangle& box) const;

  TextBoxCalculator* boxes_;
  // The block of the range being built.
  const Core::TextBlock* block_ = nullptr;
  float nextStop_ = 0;
  float extentSoFar_ = 0;
  float gap_ = 0;
  float extra_ = 0;
  float angle_ = 0;
  int segments_ = 0;
  std::vector<float> pieces_;
  Math::Rectangle segmentBox_;
  std::shared_ptr<Preprocessing::TextObject> target_;
  int stops_ = 0;
};

}  // namespace Converter::WordConverter
