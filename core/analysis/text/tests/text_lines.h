#pragma once
// A page of the text tests' font parsed and taken into line groups, and lines, words and blocks
// written as readable strings: words joined by their separators, a content space as " " and a
// made space as "_", word parts joined by "'".

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/text/line_group.h"
#include "core/analysis/text/line_record.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/text_element_extractor.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/textmodel/text_block.h"

namespace Core::AnalysisTest {

inline std::string WordsOf(const std::vector<Word>& words) {
  std::string out;
  for (const Word& word : words) {
    for (std::size_t i = 0; i < word.GetPartCount(); ++i) {
      if (i > 0) out += "'";
      out += Narrow(word.GetPart(i).GetPhrase()->GetText());
    }
    out += word.GetTrailingSymbol().HasOwnPhrase() ? "_" : " ";
  }
  return out;
}

// Each block in braces, its paragraphs split by "/" and the lines of their layout by "|"; each
// line's words with one space between them. A turned or mirrored block starts with "@angle" and
// "m".
inline std::string BlocksOf(const std::vector<TextBlock>& blocks) {
  std::string out;
  for (const TextBlock& block : blocks) {
    if (block.GetAngle() != 0 || block.IsMirrored()) {
      out += "@" + Number(block.GetAngle()) + (block.IsMirrored() ? "m" : "");
    }
    out += "{";
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      const Paragraph& paragraph = block.GetParagraph(p);
      if (p > 0) out += "/";
      for (std::size_t i = 0; i < paragraph.GetWordCount(); ++i) {
        if (i > 0) out += paragraph.GetLineStart(i) == i ? "|" : " ";
        const Word& word = paragraph.GetWord(i);
        for (const auto& part : word.GetParts()) out += Narrow(part.GetPhrase()->GetText());
      }
    }
    out += "}";
  }
  return out;
}

// Where every character of the page's text objects is drawn, in content order: what building
// blocks must not change.
inline std::vector<std::string> CharPlaces(const PageElementSequence& page) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < page.GetCount(); ++i) {
    const auto* text = dynamic_cast<const TextObject*>(page.GetChild(i));
    if (!text) continue;
    for (const auto& phrase : text->GetPhrases()) {
      for (std::size_t c = 0; c < phrase->GetChars().size(); ++c) {
        const Math::Rectangle r = phrase->GetCharRect(c);
        out.push_back(Narrow(std::wstring(1, static_cast<wchar_t>(phrase->GetChars()[c].unicode))) + "@" +
                      Number(r.left) + "," + Number(r.bottom) + "," + Number(r.right) + "," + Number(r.top));
      }
    }
  }
  return out;
}

// The page and the groups of its first map entry, in group order.
class LinePage {
 public:
  LineGroups& Parse(const std::string& content) {
    page_ = pages_.Parse(content);
    map_.clear();
    TextElementExtractor(&map_).Extract(*page_);
    groups_.clear();
    if (!map_.empty()) {
      for (const auto& wrapper : map_.begin()->second) groups_.emplace_back(wrapper->GetPhrases());
    }
    SortGroups(groups_);
    return groups_;
  }
  PageElementSequence& Page() { return *page_; }
  TextPages& Pages() { return pages_; }
  PhraseGroupMap& Map() { return map_; }
  LineGroups& Groups() { return groups_; }
  // The phrases of the text object at `index` of the page.
  std::vector<CPhrase*> PhrasesOf(std::size_t index) {
    std::vector<CPhrase*> out;
    auto* text = dynamic_cast<TextObject*>(page_->GetChild(index));
    if (text) {
      for (const auto& phrase : text->GetPhrases()) out.push_back(phrase.get());
    }
    return out;
  }

 private:
  TextPages pages_;
  std::unique_ptr<PageElementSequence> page_;
  PhraseGroupMap map_;
  LineGroups groups_;
};

}  // namespace Core::AnalysisTest
