#pragma once
// The marked content that the program keeps pages' backgrounds and header/footer items in: the
// tag "Artifact" with a property dictionary whose /Type is the name Pagination and whose /Subtype
// names the use ("Background", "Header"). Anything else, a missing or non-name entry included, is
// not one.

#include <string_view>

namespace Core {

class PageElement;

inline constexpr std::string_view kBackgroundSubtype = "Background";
inline constexpr std::string_view kHeaderSubtype = "Header";

bool IsPaginationArtifact(const PageElement& element, std::string_view subtype);

}  // namespace Core
