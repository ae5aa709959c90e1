#pragma once
// Letters set above or below a line's baseline inside a word (the small raised A and the lowered
// E of the TeX logo, a superscript set low against its word) come as groups of their own, off the
// baseline that the line builder follows. Such a group, no wider than a letter or two and no
// taller than the group beside it, whose box reaches past that group's box by at most three
// tenths of its height and touches it horizontally, joins that group (the one on its left first): its
// phrases go in by their place
// along the line and its box into the group's bounds, while the group's baseline (the range of
// its origins) stays that of its own letters. The line then takes the letters with the rest and
// its words read as drawn.

#include "core/analysis/text/line_group.h"

namespace Core {

// `groups` in group order (SortGroups) before and after.
void JoinRaisedLetters(LineGroups& groups);

}  // namespace Core
