// A text block cut where other content was painted between its phrases.

#include "main/convert/preprocessing/text/text_block_parts.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/text_state.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/trailing_symbol.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"
#include "main/convert/page_data.h"

namespace text_block_parts_test {
namespace {

using Converter::Preprocessing::SplitTextBlockByPaintOrder;

TEST(TextBlockPartsTest, PartsEndWhereListedContentWasPaintedBetween) {
  const struct {
    const char* what;
    // The paint index of each phrase in reading order (-1: not painted).
    std::vector<int> painted;
    std::vector<int> separators;
    // Each part as its paint index and its phrase count.
    std::vector<std::pair<int, int>> parts;
  } cases[] = {
      {"painted one after another", {3, 4, 5, 6}, {}, {{3, 4}}},
      {"nothing listed in between", {3, 4, 5, 6}, {1, 9}, {{3, 4}}},
      {"a picture at 7", {5, 6, 8, 9}, {7}, {{5, 2}, {8, 2}}},
      {"reading order is not paint order", {8, 5, 9, 6}, {7}, {{8, 1}, {5, 1}, {9, 1}, {6, 1}}},
      {"the first phrase clipped away", {-1, 4, 5}, {}, {}},
      {"a later phrase clipped away stays in its part", {4, -1, 5}, {}, {{4, 3}}},
  };
  Core::TextState state;
  Core::GraphicsStateParams params;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<Core::CPhrase>> phrases;
    std::map<const Core::CPhrase*, int> indices;
    Core::Paragraph paragraph(Core::ParagraphFormat{});
    for (int index : c.painted) {
      phrases.push_back(std::make_unique<Core::CPhrase>(nullptr, state, params));
      if (index >= 0) indices[phrases.back().get()] = index;
      Core::Word word(Core::TrailingSymbol(phrases.back().get(), 0));
      word.InsertPart(0, Core::WordPart(0, phrases.back().get()));
      paragraph.AppendWord(std::move(word));
    }
    Core::TextBlock block(Math::Point(0, 0), 100, 0, false);
    block.AppendParagraph(paragraph);
    const auto parts = SplitTextBlockByPaintOrder(indices, Converter::TextBlockEntry{&block, c.separators});
    std::vector<std::pair<int, int>> found;
    for (const auto& part : parts) {
      EXPECT_EQ(part.textBlock, &block);
      // Each word gives two positions, its part and its separator, on the same phrase.
      int positions = 0;
      for (auto at = part.begin; !(at == part.end); at.Next()) ++positions;
      found.emplace_back(part.paintIndex, positions / 2);
    }
    EXPECT_EQ(found, c.parts);
  }
}

}  // namespace
}  // namespace text_block_parts_test
