#pragma once
// The font-size ladder of the size commands: steps of 1 point below 10, of 2 up to 72 and of 10
// above, with 10 going to 12 or 9 and 72 to 82 or 70. Never below 1.

namespace Core {

float NextFontSize(float size, bool increase);

}  // namespace Core
