#pragma once
// A text group of an HTML page: an absolutely placed div with one styled span per run, hyperlinks
// where link annotations or written addresses lead somewhere, and a line break after each sub-line.
// A sub-line that starts right of the div's edge is shifted by a relatively placed DIV.

#include <cstdint>
#include <string>

#include "main/convert/html/extracted_object.h"
#include "main/convert/preprocessing/text/text_object.h"

namespace Converter::HtmlConverter {

class TextObject : public Preprocessing::TextObject, public ExtractedObject {
 public:
  explicit TextObject(const Placement& placement)
      : Preprocessing::TextObject(placement), box(placement.bounds), angle(placement.rotation) {}

  // Writing marks addresses found in the runs as links (the runs keep them).
  void Write(std::wostream& out, StyleManager& styles) override;

  // The styled span of a stretch of a run's text, text and font family escaped.
  static std::wstring MakeSpan(const std::wstring& text, const Preprocessing::TextRun& run);

  // Sub-lines written as line breaks; at least 1.
  int lineCount = 1;
  // The table grid reads cell texts by these.
  Math::Rectangle box;
  float angle = 0;

 private:
  void WriteIndentDiv(std::wostream& out, const Preprocessing::TextLine& line, std::size_t index);
  void WriteRun(std::wostream& out, std::vector<Preprocessing::TextRun>& runs, std::size_t index);

  bool indent_ = false;
};

}  // namespace Converter::HtmlConverter
