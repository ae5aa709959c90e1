#pragma once
// litehtml builds, styles and lays out a page by recursion over its tree, and measures every table
// again for each table around it: a page nested some ten thousand elements deep ends the process
// on its stack, and a kilobyte of tables nested in tables takes minutes. Before the engine sees a
// page, an element that would open deeper than kMaxNesting elements, or a table inside
// kMaxTableNesting tables, is left out with everything in it. Elements whose end the parser may
// imply (p, li, td, ...) and empty ones do not count, so well-formed or not, an ordinary page
// passes unchanged.

#include <string>
#include <string_view>

namespace Panekit::Engine {

inline constexpr int kMaxNesting = 256;
inline constexpr int kMaxTableNesting = 4;

// The page without the elements nested past the bounds; the text itself when none is.
std::string BoundNesting(std::string_view html);

}  // namespace Panekit::Engine
