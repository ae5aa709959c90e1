#pragma once
// Letters set above or below a line's baseline inside a word (the small raised A and the lowered
// E of the TeX logo) come as groups of their own, off the baseline that the line builder follows.
// Such a group, of a letter or two (a Type 3 font's boxes can make a whole line as tall as it is
// wide, so its characters are counted), no taller than the line beside it, whose box
// reaches past the line's box by at most three tenths of its height, whose origin lies off the
// line's baseline by at most half its own height, and which is kerned into the
// line on both sides (a phrase of the line reaches into its box from the left, another from the
// right, both on one baseline), joins the group of its left
// neighbour: its phrases go in by their place along the line and its box into the group's bounds,
// while the group's baseline (the range of its origins) stays that of its own letters. The line
// then takes the letters with the rest and its words read as drawn. A mark set higher (a
// footnote's number, an exponent), or after a word or before one with room beside it, stays a
// group of its own, as does one that only touches its neighbours.

#include "core/analysis/text/line_group.h"

namespace Core {

// `groups` in group order (SortGroups) before and after.
void JoinRaisedLetters(LineGroups& groups);

}  // namespace Core
