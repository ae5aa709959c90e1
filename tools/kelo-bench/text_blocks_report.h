#pragma once
// What kelo-bench prints of a page's editable text blocks: as JSON beside the phrase groups
// (analyse --blocks) and as plain text, block after block (text --blocks).

#include <cstdio>
#include <string>
#include <vector>

#include "core/textmodel/text_block.h"
#include "tools/kelo-bench/report_json.h"

namespace KeloBench {

// The page's "blocks": each block with its angle, mirrored flag and box on the page ([left, bottom,
// right, top] around its outline), its paragraphs, their lines as the block's layout breaks them
// and each line's words (the characters of their parts).
Json TextBlocksJson(const std::vector<Core::TextBlock>& blocks);

// The block's text in UTF-8 to `out`: each line of each paragraph on a line of its own, words one
// space apart; paragraphs end with an empty line, the block with a line of "--".
void WriteTextBlockText(const Core::TextBlock& block, std::FILE* out);

}  // namespace KeloBench
