#pragma once
// Finds a web or e-mail address written in the text around one run of a line and records the
// run's share of it as link parts: the window's texts are joined, the first address in them is
// taken, and the run is cut into the stretches before, inside and after it. A run that already
// has parts (from a link annotation) keeps them. Only the first address of a window is linked.

#include <cstddef>

#include "main/convert/preprocessing/text/word_breaks.h"

namespace Converter::Preprocessing {

// The window is [first, last) of the line's runs, `end` the line's run count.
void DetectLinks(RunList& runs, std::size_t first, std::size_t last, std::size_t run, std::size_t end);

}  // namespace Converter::Preprocessing
