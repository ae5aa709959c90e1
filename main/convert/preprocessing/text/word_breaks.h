#pragma once
// The window of runs in which link detection looks for an address around one run of a text line:
// from the last run before it that holds a word break (a space) to the run after the next one
// that does. Positions index the line's runs; `end` is the line's run count.

#include <cstddef>
#include <string>
#include <vector>

#include "main/convert/preprocessing/text/text_run.h"

namespace Converter {

using RunList = std::vector<Preprocessing::TextRun>;

// A line-break run whose text is one space: the break itself, not a space between words.
bool IsLoneBreakSpace(const Preprocessing::TextRun& run);
// A run holding a space that is not a lone break space.
bool IsWordBreakRun(const Preprocessing::TextRun& run);

std::size_t FindWordBreakFrom(const RunList& runs, std::size_t from, std::size_t end);
// The last word-break run in [first, last), the walk stopping at end too; first when none.
std::size_t FindLastWordBreak(const RunList& runs, std::size_t first, std::size_t last, std::size_t end);
// Just after the first word-break run following `run`; end when none.
std::size_t FindNextWordBreak(const RunList& runs, std::size_t run, std::size_t end);

namespace Preprocessing {

// The texts of the runs from first up to last (or end), lone break spaces left out.
std::wstring JoinRunTexts(const RunList& runs, std::size_t first, std::size_t last, std::size_t end);

}  // namespace Preprocessing

}  // namespace Converter
