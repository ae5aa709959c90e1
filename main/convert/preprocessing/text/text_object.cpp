#include "main/convert/preprocessing/text/text_object.h"

#include <stdexcept>

namespace Converter::Preprocessing {

TextLine& TextObject::LastLine() {
  if (lines.empty()) throw std::logic_error("a text object needs a line before its runs");
  return lines.back();
}

void TextObject::AppendRun(const Core::CPhrase& phrase, bool lineBreak, float gap, const TextRun::Links& links) {
  AppendRun(TextRun(phrase, links), lineBreak, gap);
}

void TextObject::AppendRun(TextRun run, bool lineBreak, float gap) {
  std::vector<TextRun>& runs = LastLine().runs;
  const bool separate = runs.empty() || lineBreak || !run.GetLinks().empty() || runs.back().IsLineBreak() ||
                        runs.back().GetGap() > 0 || !runs.back().GetLinks().empty() || !runs.back().HasSameStyle(run);
  TextRun& target = separate ? runs.emplace_back(std::move(run)) : runs.back();
  if (!separate) target.AppendText(run.GetText());
  if (lineBreak) target.MarkLineBreak();
  if (gap > 0) target.SetGap(gap);
}

void TextObject::AddSpan(float start, float length, const std::vector<float>& values) {
  LastLine().spans.push_back({start, length, values});
}

void TextObject::SetLineHeight(float value) { LastLine().height = value; }

void TextObject::SetLineTop(float value) { LastLine().top = value; }

void TextObject::BreakLine(bool flag) {
  if (flag && !lines.empty() && !lines.back().runs.empty()) lines.back().runs.back().MarkLineBreak();
}

}  // namespace Converter::Preprocessing
