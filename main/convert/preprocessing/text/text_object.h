#pragma once
// A text block as the converters' writers read it: lines in reading order, each of styled runs
// (text_run.h) and of the spans a builder measured along it.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/preprocessing/text/text_run.h"

namespace Converter::Preprocessing {

struct LineSpan {
  float start = 0;
  float length = 0;
  std::vector<float> values;
};

struct TextLine {
  std::vector<TextRun> runs;
  Math::Rectangle bounds;
  // Carried from the block's line for the writers.
  float baseline = 0;
  std::int32_t alignment = 0;  // 0 left, 1 right, 2 centred
  float height = 0;
  float top = 0;
  std::vector<LineSpan> spans;
};

class TextObject {
 public:
  struct Placement {
    Math::Rectangle bounds;
    float rotation = 0;
    bool mirrored = false;
  };

  explicit TextObject(const Placement& placement)
      : bounds(placement.bounds), rotation(placement.rotation), mirrored(placement.mirrored) {}
  virtual ~TextObject() = default;

  void AddLine(const TextLine& line) { lines.push_back(line); }
  // Adds the phrase to the last line: merged into its last run when the styles are equal and
  // neither side ends the line, holds a gap or carries links; otherwise as a new run. These
  // raise std::logic_error on an object without lines.
  void AppendRun(const Core::CPhrase& phrase, bool lineBreak, float gap, const TextRun::Links& links);
  // The same for a run already made.
  void AppendRun(TextRun run, bool lineBreak, float gap);
  void AddSpan(float start, float length, const std::vector<float>& values);
  void SetLineHeight(float value);
  void SetLineTop(float value);
  // Marks the last run of the last line as ending the line; nothing without a run.
  void BreakLine(bool flag);

  std::vector<TextLine> lines;
  Math::Rectangle bounds;
  float rotation = 0;
  bool mirrored = false;

 private:
  TextLine& LastLine();
};

}  // namespace Converter::Preprocessing
