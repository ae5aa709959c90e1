#pragma once
// A run's text cut into the pieces its link parts cover, in their order: (text, target), an empty
// target meaning plain text. Parts that cover nothing or reach past the text give no piece.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/convert/preprocessing/text/text_run.h"

namespace Converter::Preprocessing {

using LinkPieces = std::vector<std::pair<std::wstring, std::wstring>>;

// Null for an empty part list.
std::shared_ptr<LinkPieces> SplitTextByLinks(const std::wstring& text, const TextRun::Links& parts);

}  // namespace Converter::Preprocessing
