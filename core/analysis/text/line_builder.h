#pragma once
// Visual lines and words out of phrase groups of one orientation (LineGroup, in group order).
//
// TakeLine takes a start group and the groups on its baseline chained to it to the left and to the
// right: a neighbour may overlap the line by less than one space width (3 units at most) and lie
// less than three space widths from it (two when its far phrase ends with a space). A group that
// lies behind the line's right end (another column on the same baseline) is passed over, not
// taken as the end of the walk.
//
// BuildWords splits the line's phrases at spaces in place (the splits go into the page content)
// and builds the words of the text model: runs closer than a quarter of a space, measured as
// drawn, stay one word,
// and a word that ends without a space phrase of the line gets a made space, which only the word
// keeps.

#include <vector>

#include "common/math/rectangle.h"
#include "core/analysis/text/line_group.h"
#include "core/analysis/text/line_record.h"

namespace Core {

class CPhrase;

// Removes the start group and the groups chained to it; the rest stays in group order.
LineRecord TakeLine(LineGroups& groups, std::size_t start);
// TakeLine from FindLineBelow's group; an empty record when there is none.
LineRecord TakeLineBelow(const Math::Rectangle& line, LineGroups& groups);
// The group that starts the next line: its top within a fifth of the line's height of the line's
// bottom, or 0.6 of it for a group lined up with the line as a paragraph's lines are; its height
// within a tenth of the line's, overlapping it horizontally; -1 for none.
int FindLineBelow(const Math::Rectangle& line, const LineGroups& groups);
// Splits every phrase of the list into runs without spaces and lone spaces; the new phrases
// follow the one they came from, in the list and in their text object.
void SplitAtSpaces(std::vector<CPhrase*>& phrases);
// The character spacing sets the phrase's characters as far apart as a word space is wide or
// further, so that each is drawn as a word of its own (ghostscript draws a pair that groff kerns
// across two table cells as one such run, and a word space between two letters as one);
// horizontal fonts only.
bool SpacesCharactersApart(const CPhrase& phrase);
// Splits every phrase of the list that SpacesCharactersApart into its characters, in the list and
// in its text object; `tails`, when given, gets the characters after the first of each.
void SplitSpacedCharacters(std::vector<CPhrase*>& phrases, std::vector<CPhrase*>* tails = nullptr);
// Splits `phrases` at spaces and into the characters set apart, then builds the words with rises
// from `baseline`.
std::vector<Word> BuildWords(float baseline, std::vector<CPhrase*>& phrases);
// Top to bottom, and left to right for phrases whose bottoms lie within 15 per cent of the
// greater height of each other.
bool PhraseReadingOrderLess(const CPhrase& a, const CPhrase& b);

}  // namespace Core
