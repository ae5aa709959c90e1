#pragma once
// What the text-step tests share: a document of pages whose blocks the tests lay down
// (core/text/tests/text_fixture.h), the page's content as a save writes it, the text of a block
// with '|' between word parts, and a merged-block builder standing in for the analysis one.

#include <memory>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/phrase.h"
#include "core/document/document/document.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/page/page/page.h"
#include "core/text/page_container.h"
#include "core/text/tests/text_fixture.h"
#include "core/textmodel/text_block.h"

namespace TextEditTest {

// The content of the page as a save writes it.
inline std::string ContentBytes(Core::Document& document, int index) {
  auto& page = static_cast<Core::Page&>(*document.GetPage(index));
  Core::CMemory_Output_Buffer out(1024);
  Core::Page::ContentLock lock(page);
  Core::GraphicsStateStack written;
  lock.GetContent().Write(out, page.GetRepository(), written, &document.GetPDFFile());
  written.WriteEnd(out);
  return out.GetString();
}

// Paragraphs joined by '/', words by ' ', parts by '|'.
inline std::string Shape(const Core::TextBlock& block) {
  std::string text;
  for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
    if (p) text += "/";
    const Core::Paragraph& paragraph = block.GetParagraph(p);
    for (std::size_t w = 0; w < paragraph.GetWordCount(); ++w) {
      if (w) text += " ";
      const Core::Word& word = paragraph.GetWord(w);
      for (std::size_t i = 0; i < word.GetPartCount(); ++i) {
        if (i) text += "|";
        text += Common::WideToUtf8(word.GetPart(i).GetPhrase()->GetText());
      }
    }
  }
  return text;
}

inline std::vector<std::string> Shapes(Core::Page& page) {
  std::vector<std::string> shapes;
  for (int i = 0; i < page.GetTextBlockCount(); ++i) shapes.push_back(Shape(page.GetTextBlock(i)));
  return shapes;
}

// One paragraph, one word per phrase (its only part) with a separator of its own.
inline Core::TextBlock FakeMergedBlock(std::vector<Core::CPhrase*> phrases) {
  Core::Paragraph paragraph{Core::ParagraphFormat{}};
  for (Core::CPhrase* phrase : phrases) {
    std::shared_ptr<Core::CPhrase> own = Core::CPhrase::CreateFromText(phrase->GetTextObject(), phrase->GetTextState(),
                                                                       phrase->GetParams().fillColor, L" ");
    Core::Word word(Core::TrailingSymbol(0, own, nullptr));
    word.InsertPart(0, Core::WordPart(0, phrase));
    paragraph.AppendWord(word);
  }
  const Math::Point first = phrases.front()->GetOrigin();
  Core::TextBlock block(Math::Point(first.x, first.y + 10), 1000, 0, false);
  block.AppendParagraph(paragraph);
  block.Layout();
  return block;
}

// The fixture's services with the fake merged-block builder.
inline Core::DocumentServices Services(float width = 1000) {
  Core::DocumentServices services = Core::EngineServices();
  Core::PageSupport support;
  support.buildTextBlocks = [width](Core::PageElementSequence& content, std::vector<Core::TextBlock>& blocks,
                                    const std::function<void(float)>&) {
    TextTest::BuildBlocks(content, blocks, width);
  };
  support.buildMergedTextBlock = &FakeMergedBlock;
  Core::PageSupport::Install(services, std::move(support));
  return services;
}

}  // namespace TextEditTest
