#pragma once
// Documents whose text blocks the tests lay down themselves: every page is written with
// Helvetica 10, and the pages are given a block builder that makes one block per text object,
// one paragraph per shown string (Tj), one word per run between single spaces (a space at the
// start of a run is a word of its separator alone) and one word part per run between '|' (the
// bar itself is dropped). Blocks are laid out at one width for the whole document.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/text/page_container.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"

namespace TextTest {

struct BlockSpec {
  float x = 72;
  float y = 700;  // baseline of the first paragraph; each further one 12 lower
  std::vector<std::string> paragraphs;
  float angle = 0;  // degrees, counter-clockwise, about the first baseline's start
};
using PageSpec = std::vector<BlockSpec>;

// A file of the pages, each 612 by 792.
inline std::string PdfOf(const std::vector<PageSpec>& pages) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  const int font = 3;
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (const PageSpec& page : pages) {
    std::string content;
    for (const BlockSpec& block : page) {
      content += "BT /F1 10 Tf\n";
      float y = block.y;
      const double turn = block.angle * std::numbers::pi / 180.0;
      const std::string matrix = std::to_string(std::cos(turn)) + " " + std::to_string(std::sin(turn)) + " " +
                                 std::to_string(-std::sin(turn)) + " " + std::to_string(std::cos(turn)) + " ";
      for (const std::string& paragraph : block.paragraphs) {
        content += matrix + std::to_string(block.x) + " " + std::to_string(y) + " Tm (" + paragraph + ") Tj\n";
        y -= 12;
      }
      content += "ET\n";
    }
    // A page without text still draws something.
    if (page.empty()) content = "0 0 1 rg 10 10 50 50 re f\n";
    const int contentNumber = static_cast<int>(objects.size()) + 2;
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                      std::to_string(contentNumber) + " 0 R /Resources << /Font << /F1 " + std::to_string(font) +
                      " 0 R >> >> >>");
    kids += std::to_string(objects.size()) + " 0 R ";
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  std::string file = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = file.size();
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", offset);
    file += entry;
  }
  file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
          std::to_string(xref) + "\n%%EOF\n";
  return file;
}

inline void WritePdf(const std::filesystem::path& path, const std::vector<PageSpec>& pages) {
  std::ofstream(path, std::ios::binary) << PdfOf(pages);
}

// One paragraph of a shown string, split as the header says.
inline Core::Paragraph ParagraphOf(Core::TextObject& text, Core::CPhrase* rest) {
  Core::Paragraph paragraph{Core::ParagraphFormat{}};
  while (rest && !rest->GetChars().empty()) {
    const std::wstring chars = rest->GetText();
    if (chars[0] == L' ') {
      Core::CPhrase* next = chars.size() > 1 ? rest->SplitAt(1) : nullptr;
      paragraph.AppendWord(Core::Word(Core::TrailingSymbol(rest, 0)));
      rest = next;
      continue;
    }
    const std::size_t space = chars.find(L' ');
    Core::CPhrase* gap = nullptr;
    Core::CPhrase* next = nullptr;
    if (space != std::wstring::npos) {
      gap = rest->SplitAt(space);
      if (gap->GetChars().size() > 1) next = gap->SplitAt(1);
    }
    std::vector<Core::CPhrase*> parts;
    for (Core::CPhrase* piece = rest;;) {
      const std::size_t bar = piece->GetText().find(L'|');
      if (bar == std::wstring::npos) {
        parts.push_back(piece);
        break;
      }
      Core::CPhrase* after = piece->SplitAt(bar);
      after->RemoveChar(0);
      after->UpdateWidths();
      parts.push_back(piece);
      piece = after;
    }
    std::shared_ptr<Core::CPhrase> own;
    if (!gap) own = Core::CPhrase::CreateFromText(&text, rest->GetTextState(), rest->GetParams().fillColor, L" ");
    Core::Word word(gap ? Core::TrailingSymbol(gap, 0) : Core::TrailingSymbol(0, own, nullptr));
    for (std::size_t i = 0; i < parts.size(); ++i) word.InsertPart(i, Core::WordPart(0, parts[i]));
    paragraph.AppendWord(word);
    rest = next;
  }
  return paragraph;
}

inline void BuildBlocks(Core::PageElementSequence& content, std::vector<Core::TextBlock>& blocks, float width) {
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    auto* text = dynamic_cast<Core::TextObject*>(content.GetChild(i));
    if (!text || text->GetPhrases().empty()) continue;
    std::vector<Core::CPhrase*> shown;
    for (const auto& phrase : text->GetPhrases()) shown.push_back(phrase.get());
    const Math::Point first = shown.front()->GetOrigin();
    Core::TextBlock block(Math::Point(first.x, first.y + 10), width, 0, false);
    for (Core::CPhrase* phrase : shown) block.AppendParagraph(ParagraphOf(*text, phrase));
    block.Layout();
    blocks.push_back(block);
  }
}

// The engine's services with the builder above.
inline Core::DocumentServices Services(float width = 1000) {
  Core::DocumentServices services = Core::EngineServices();
  Core::PageSupport support;
  support.buildTextBlocks = [width](Core::PageElementSequence& content, std::vector<Core::TextBlock>& blocks,
                                    const std::function<void(float)>&) { BuildBlocks(content, blocks, width); };
  Core::PageSupport::Install(services, std::move(support));
  return services;
}

// The character of each symbol from `from` to End, separators as spaces.
inline std::string TextFrom(Core::TextPosition from) {
  std::string text;
  for (; !from.IsEnd(); from.NextSymbol()) text += static_cast<char>(from.GetSymbol()->GetUnicode());
  return text;
}

}  // namespace TextTest
