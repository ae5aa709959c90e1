#pragma once
// The layout a document opens in, from its catalog's /PageLayout name: 0 single page,
// 1 continuous, 2 facing, 3 facing continuous, 4 page flip.

#include <optional>
#include <string>

// Nothing for a name we do not know: the view keeps its mode. Without a name the setting holds,
// except that a one-page document does not open in page flip.
namespace Documents {

std::optional<int> InitialLayout(const std::string& pageLayout, int pageCount, int layoutSetting);

}  // namespace Documents
