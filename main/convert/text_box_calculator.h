#pragma once
// Phrase boxes as the output will draw them. A PDF font's ascent and descent often differ from the
// installed font that the written document will use; a phrase's box is shrunk by the difference
// so that line heights and gaps computed from it match the output. One calculator per text
// extractor, on the conversion's worker thread.

#include <map>
#include <memory>
#include <string>

#include "common/math/rectangle.h"
#include "core/textmodel/phrase_iterator.h"
#include "main/convert/font_repository.h"

namespace Core {
class CFree_Type;
}

namespace Converter {

class TextBoxCalculator {
 public:
  // In thousandths of an em; descents as absolute values.
  struct Metrics {
    float installedAscent = 0;
    float installedDescent = 0;
    float pdfAscent = 0;
    float pdfDescent = 0;
    // Both within one unit: nothing to correct.
    bool agree = true;
  };

  // Without a repository boxes are not corrected.
  explicit TextBoxCalculator(std::shared_ptr<const FontRepository> fonts);
  ~TextBoxCalculator();
  TextBoxCalculator(const TextBoxCalculator&) = delete;
  TextBoxCalculator& operator=(const TextBoxCalculator&) = delete;

  Math::Rectangle GetPhraseBox(const Core::PhraseIterator& at);
  // Left and right from the uncorrected boxes of the range's phrases, top from the first one's
  // corrected box and bottom from the last one's. With `skipBlanks` false a phrase without any
  // but blank characters does not widen the box.
  Math::Rectangle GetRangeBox(const Core::PhraseIterator& start, const Core::PhraseIterator& end, bool skipBlanks);
  Math::Rectangle& GetRangeBox(const Core::PhraseIterator& start, const Core::PhraseIterator& end, bool skipBlanks,
                               Math::Rectangle& out);

  static Metrics MakeMetrics(float installedAscent, float installedDescent, float pdfAscent, float pdfDescent);
  // The box in page space (bottom below top): the PDF font's extra height above and below taken
  // off in proportion; a taller installed font changes nothing on that side.
  static void CorrectBox(Math::Rectangle& box, const Metrics& metrics);

 private:
  std::shared_ptr<const FontRepository> fonts_;
  std::map<std::wstring, Metrics> cache_;
  std::unique_ptr<Core::CFree_Type> freeType_;
};

}  // namespace Converter
