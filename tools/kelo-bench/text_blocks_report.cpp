#include "tools/kelo-bench/text_blocks_report.h"

#include <algorithm>
#include <cstdio>

#include "common/math/tetragon.h"
#include "common/text_conversion.h"
#include "core/content/text/phrase.h"

namespace KeloBench {

namespace {

std::wstring WordText(const Core::Word& word) {
  std::wstring text;
  for (const auto& part : word.GetParts()) text += part.GetPhrase()->GetText();
  return text;
}

// The words of each line of the paragraph's layout, walking the line starts along the words (a
// look-up per word would make a long paragraph quadratic).
std::vector<std::vector<std::wstring>> Lines(const Core::Paragraph& paragraph) {
  std::vector<std::vector<std::wstring>> lines;
  const auto& starts = paragraph.GetLineStarts();
  std::size_t next = 0;
  for (std::size_t i = 0; i < paragraph.GetWordCount(); ++i) {
    bool startsLine = lines.empty();
    for (; next < starts.size() && static_cast<std::size_t>(starts[next]) <= i; ++next) {
      startsLine = startsLine || static_cast<std::size_t>(starts[next]) == i;
    }
    if (startsLine) lines.emplace_back();
    lines.back().push_back(WordText(paragraph.GetWord(i)));
  }
  return lines;
}

Math::Rectangle OutlineBox(const Core::TextBlock& block) { return block.GetOutline().GetBound(); }

}  // namespace

Json TextBlocksJson(const std::vector<Core::TextBlock>& blocks) {
  Json out = Json::array();
  for (const Core::TextBlock& block : blocks) {
    Json paragraphs = Json::array();
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      Json lines = Json::array();
      for (const auto& line : Lines(block.GetParagraph(p))) {
        Json words = Json::array();
        for (const std::wstring& word : line) words.push_back(Text(word));
        lines.push_back(std::move(words));
      }
      paragraphs.push_back({{"lines", std::move(lines)}});
    }
    out.push_back({{"angle", Number(block.GetAngle())},
                   {"mirrored", block.IsMirrored()},
                   {"box", Box(OutlineBox(block))},
                   {"paragraphs", std::move(paragraphs)}});
  }
  return out;
}

std::string TextBlockText(const Core::TextBlock& block) {
  std::string out;
  for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
    for (const auto& line : Lines(block.GetParagraph(p))) {
      std::wstring text;
      for (const auto& word : line) text += (text.empty() ? L"" : L" ") + word;
      out += Common::WideToUtf8(text) + "\n";
    }
    out += "\n";
  }
  return out + "--\n";
}

std::string TextBlocksText(const std::vector<Core::TextBlock>& blocks) {
  std::string out;
  for (const Core::TextBlock& block : blocks) out += TextBlockText(block);
  return out;
}

}  // namespace KeloBench
