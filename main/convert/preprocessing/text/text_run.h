#pragma once
// A stretch of equally styled text on one line, as every converter's writers consume it: made
// from one phrase and extended by the following phrases of the line while their style is equal,
// so a writer emits one styled span per run instead of one per phrase.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "main/convert/preprocessing/text/link_object.h"

namespace Core {
class CPhrase;
}

namespace Converter::Preprocessing {

// What two runs must share to be merged (all of it but `serif`, `leading` and `documentFont`).
struct RunStyle {
  std::wstring fontName;
  bool serif = false;
  // In page units, rounded to a multiple of 0.5.
  float fontSize = 0;
  std::uint32_t color = 0;  // packed RGB of the fill
  bool bold = false;
  bool italic = false;
  bool stroked = false;
  bool filled = true;
  std::uint32_t strokeColor = 0;
  float fillAlpha = 1;
  float strokeAlpha = 1;
  // Raw text-state values in unscaled text space.
  float rise = 0;
  float wordSpacing = 0;
  float charSpacing = 0;
  float leading = 0;
  // The document's own font program (not an installed or substitute font).
  bool documentFont = true;

  // Stroked and filled of a text render mode; the clipping modes 4..7 count as 0..3.
  void SetRenderMode(int mode);
};

class TextRun {
 public:
  using Links = std::vector<std::shared_ptr<LinkPart>>;

  TextRun(std::wstring text, RunStyle style, Links links = {});
  TextRun(const Core::CPhrase& phrase, Links links = {});

  // Every style value compared exactly, in the order most likely to differ first; floats never
  // equal a NaN.
  bool HasSameStyle(const TextRun& other) const;

  void AppendText(const std::wstring& text) { text_ += text; }
  const std::wstring& GetText() const { return text_; }
  const std::wstring& GetFontName() const { return style_.fontName; }
  const RunStyle& GetStyle() const { return style_; }

  const Links& GetLinks() const { return links_; }
  // Takes the links only while the run has none: the first detection wins.
  void SetLinks(Links links);

  void MarkLineBreak() { lineBreak_ = true; }
  bool IsLineBreak() const { return lineBreak_; }
  void SetGap(float gap) { gap_ = gap; }
  float GetGap() const { return gap_; }

  bool IsBold() const { return style_.bold; }
  bool IsItalic() const { return style_.italic; }
  bool IsStroked() const { return style_.stroked; }
  bool IsFilled() const { return style_.filled; }
  bool IsSerif() const { return style_.serif; }
  bool IsDocumentFont() const { return style_.documentFont; }
  float GetRise() const { return style_.rise; }
  float GetFontSize() const { return style_.fontSize; }
  std::uint32_t GetColor() const { return style_.color; }

 private:
  std::wstring text_;
  RunStyle style_;
  float gap_ = 0;
  bool lineBreak_ = false;
  Links links_;
};

// The phrase's characters: those without a Unicode value left out, a tab as a space.
std::wstring GetPhraseText(const Core::CPhrase& phrase);
// The style a run of the phrase has.
RunStyle GetPhraseStyle(const Core::CPhrase& phrase);
// Whether two phrases may share a run: font name, rounded size, fill colour, bold and italic,
// character and word spacing, render mode and rise equal.
bool HaveSameFont(const Core::CPhrase& a, const Core::CPhrase& b);

}  // namespace Converter::Preprocessing
