#pragma once
// The words of text and of text blocks, as the table oracles compare them with pdftotext's.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/textmodel/text_block.h"

namespace Core::AnalysisTest {

using Words = std::vector<std::string>;

// Split at white space.
inline Words WordsOf(const std::string& text) {
  Words words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline Words WordsOf(const std::vector<TextBlock>& blocks) {
  Words words;
  for (const TextBlock& block : blocks) {
    const Words more = WordsOf(Common::WideToUtf8(block.GetText()));
    words.insert(words.end(), more.begin(), more.end());
  }
  return words;
}

inline Words Sorted(Words words) {
  std::sort(words.begin(), words.end());
  return words;
}

}  // namespace Core::AnalysisTest
