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

void WriteTextBlockText(const Core::TextBlock& block, std::FILE* out) {
  // A line at a time, walking the line starts along the words: a block of one line of millions of
  // words is never held as text.
  std::wstring line;
  const auto endLine = [&] {
    const std::string text = Common::WideToUtf8(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), out);
    line.clear();
  };
  for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
    const Core::Paragraph& paragraph = block.GetParagraph(p);
    const auto& starts = paragraph.GetLineStarts();
    std::size_t next = 0;
    for (std::size_t i = 0; i < paragraph.GetWordCount(); ++i) {
      bool startsLine = i == 0;
      for (; next < starts.size() && static_cast<std::size_t>(starts[next]) <= i; ++next) {
        startsLine = startsLine || static_cast<std::size_t>(starts[next]) == i;
      }
      if (startsLine && i > 0) endLine();
      const std::wstring word = WordText(paragraph.GetWord(i));
      if (!line.empty()) line += L' ';
      line += word;
    }
    if (paragraph.GetWordCount() > 0) endLine();
    std::fputs("\n", out);
  }
  std::fputs("--\n", out);
}

}  // namespace KeloBench
