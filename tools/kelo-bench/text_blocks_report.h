#pragma once
// What kelo-bench prints of a page's editable text blocks: as JSON beside the phrase groups
// (analyse --blocks) and as plain text, block after block (text --blocks).

#include <string>
#include <vector>

#include "core/textmodel/text_block.h"
#include "tools/kelo-bench/report_json.h"

namespace KeloBench {

// The page's "blocks": each block with its angle, mirrored flag and box on the page ([left, bottom,
// right, top] around its outline), its paragraphs, their lines as the block's layout breaks them
// and each line's words (the characters of their parts).
Json TextBlocksJson(const std::vector<Core::TextBlock>& blocks);

// UTF-8: each line of each paragraph on a line of its own, words one space apart; paragraphs end
// with an empty line, blocks with a line of "--".
std::string TextBlocksText(const std::vector<Core::TextBlock>& blocks);
// The same of one block.
std::string TextBlockText(const Core::TextBlock& block);

}  // namespace KeloBench
