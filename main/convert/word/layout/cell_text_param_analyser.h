#pragma once
// What the word-processing output allows of a table cell's text: the text-direction rules and the
// 63-column limit that the table analysis asks a converter about.

#include "core/analysis/tables/word_cell_text_param_analyser.h"

namespace Converter::WordConverter {

class CellTextParamAnalyser : public Core::WordCellTextParamAnalyser {};

}  // namespace Converter::WordConverter
