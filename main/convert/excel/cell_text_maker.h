#pragma once
// A cell's text block made into a spreadsheet text object: one line per paragraph, equally styled
// phrases of a line joined into one run, and the box of the phrases in output space. Arranging
// the cell's texts (alignment, indent) is left to the writer's text step. A line is as high as the
// box of its last phrase, corrected to the installed font the spreadsheet will show it in, and the
// box runs from the first line's corrected top to the last line's corrected bottom.

#include <memory>
#include <string>

#include "common/math/matrix.h"
#include "core/textmodel/phrase_iterator.h"
#include "main/convert/excel/text_object.h"
#include "main/convert/preprocessing/tables/table_extractor.h"

namespace Core {
class TextBlock;
}

namespace Converter {
class TextBoxCalculator;
}

namespace Converter::ExcelConverter {

// Null for a range without phrases. Without `boxes` line heights and the box are the PDF fonts'
// own.
std::shared_ptr<TextObject> MakeMeasuredCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                                 const Core::PhraseIterator& end, const Math::Matrix& transform,
                                                 TextBoxCalculator* boxes);

// The same with the PDF fonts' own heights, in the shape table extractors take.
std::shared_ptr<TextObject> MakeCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                         const Core::PhraseIterator& end, const Math::Matrix& transform, int rotation,
                                         const Preprocessing::LinkRecords& links);

// The runs' texts, lines joined by a line feed.
std::wstring GetPlainText(const TextObject& text);

}  // namespace Converter::ExcelConverter
