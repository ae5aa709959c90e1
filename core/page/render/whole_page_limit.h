#pragma once
// The most device pixels a rendering of a whole page spans each way; a larger page is drawn only
// where it is seen. Pictures drawn for output of a page's parts keep to it too.

namespace Core {

inline constexpr float kWholePageLimit = 2048.0f;

}  // namespace Core
