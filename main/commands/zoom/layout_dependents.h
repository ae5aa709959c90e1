#pragma once
// What a change of the page layout or of full screen makes others recompute: fitting, zoom,
// rotation, the page box and the page commands.

#include <initializer_list>

inline constexpr std::initializer_list<int> kLayoutFollowers{2328, 2326, 2327, 1937, 1938, 2573, 2324, 2325,
                                                             2359, 2360, 2314, 2375, 2376, 2377, 2453, 2401,
                                                             2576, 2612, 2601, 2602, 2604, 2605};
