#include "main/convert/excel/cell_text_maker.h"

#include <algorithm>
#include <cstddef>

#include "core/content/text/phrase.h"
#include "core/textmodel/text_block.h"
#include "main/convert/text_box_calculator.h"

namespace Converter::ExcelConverter {

std::shared_ptr<TextObject> MakeCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                         const Core::PhraseIterator& end, const Math::Matrix& transform,
                                         int /*rotation*/, const Preprocessing::LinkRecords& /*links*/) {
  return MakeMeasuredCellText(block, begin, end, transform, nullptr);
}

std::shared_ptr<TextObject> MakeMeasuredCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                                 const Core::PhraseIterator& end, const Math::Matrix& transform,
                                                 TextBoxCalculator* boxes) {
  auto text = std::make_shared<TextObject>();
  text->angle = block.GetAngle();
  text->flag = block.IsMirrored() ? 1 : 0;
  bool any = false;
  std::size_t paragraph = 0;
  Math::Rectangle box;
  for (Core::PhraseIterator at = begin; !(at == end) && !at.AtEnd(); at.Next()) {
    Core::CPhrase* phrase = at.Current();
    if (!phrase) continue;
    const Math::Rectangle rect = Preprocessing::ToOutputRect(phrase->GetBoundingRect(), transform);
    const Math::Rectangle measured = boxes ? Preprocessing::ToOutputRect(boxes->GetPhraseBox(at), transform) : rect;
    const float height = measured.bottom - measured.top;
    if (!any) {
      box = rect;
      text->lines.emplace_back();
      text->lineHeights.push_back(height);
    } else {
      box.left = std::min(box.left, rect.left);
      box.top = std::min(box.top, rect.top);
      box.right = std::max(box.right, rect.right);
      box.bottom = std::max(box.bottom, rect.bottom);
      if (at.GetParagraph() != paragraph) {
        text->lines.emplace_back();
        text->lineHeights.push_back(height);
      }
      // The line's last phrase gives its height.
      text->lineHeights.back() = height;
    }
    any = true;
    paragraph = at.GetParagraph();
    Preprocessing::TextRun run(*phrase);
    auto& line = text->lines.back();
    if (!line.empty() && line.back().HasSameStyle(run)) {
      line.back().AppendText(run.GetText());
    } else {
      line.push_back(std::move(run));
    }
  }
  if (!any) return nullptr;
  // Measured, the box reaches from the first line's corrected top to the last line's corrected
  // bottom, as the installed font will set them; blank phrases do not widen it.
  text->box = boxes ? Preprocessing::ToOutputRect(boxes->GetRangeBox(begin, end, false), transform) : box;
  return text;
}

std::wstring GetPlainText(const TextObject& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (i) out += L'\n';
    for (const Preprocessing::TextRun& run : text.lines[i]) out += run.GetText();
  }
  return out;
}

}  // namespace Converter::ExcelConverter
