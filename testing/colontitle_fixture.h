#pragma once
// Documents for the header/footer tests of the engine and of the editing tools: pages of text
// built in memory, opened with the whole engine, and items made the way the header/footer
// commands make them (a creation step on the document's history).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/text_object.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_action_wrapper.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/headers_footers/create_colontitle_action.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace ColontitleTest {

// `count` pages of 300 x 400 with one line of body text each ("Body N", N from 1), then what
// `extra` gives for the page index; Helvetica is /F1, and objects 5 and 6 are free for forms.
inline std::string PagesPdf(int count, const std::function<std::string(int)>& extra = {},
                            const std::vector<std::pair<int, std::string>>& streams = {}) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(10 + 2 * i) + " 0 R ";
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddObject(4, "<< /Font << /F1 3 0 R >> /XObject << /Fm0 5 0 R /Fm1 6 0 R >> >>");
  int last = 6;
  for (const auto& [number, text] : streams) {
    pdf.AddObject(number, text);
    last = std::max(last, number);
  }
  for (int i = 0; i < count; ++i) {
    const int number = 10 + 2 * i;
    pdf.AddObject(number, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Resources 4 0 R /Contents " +
                              std::to_string(number + 1) + " 0 R >>");
    std::string content = "BT /F1 20 Tf 40 200 Td (Body " + std::to_string(i + 1) + ") Tj ET\n";
    if (extra) content += extra(i);
    pdf.AddStream(number + 1, "", content);
    last = std::max(last, number + 1);
  }
  pdf.AddXrefSection("/Size " + std::to_string(last + 1) + " /Root 1 0 R");
  return pdf.Bytes();
}

// A form XObject stream object body drawing `content` with Helvetica as /F1.
inline std::string FormObject(const std::string& content) {
  return "<< /Type /XObject /Subtype /Form /BBox [0 0 300 400] /Resources << /Font << /F1 3 0 R >> >> /Length " +
         std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  document->Load(path);
  return document;
}

inline Core::Page& PageAt(Core::Document& document, int index) {
  return dynamic_cast<Core::Page&>(*document.GetPage(index));
}

inline Core::CoreColontitleMng& Manager(Core::Document& document) { return *Core::CoreColontitleMng::Of(document); }

// The phrases of `content` (text operators with /F1), read with the resources of page 0.
inline std::vector<std::unique_ptr<Core::CPhrase>> Phrases(Core::Document& document, const std::string& content) {
  Core::Page& page = PageAt(document, 0);
  page.EnsureLoaded();
  Core::PageElementSequence parsed;
  Core::ParseContentStream(parsed, Core::PDFObjectStream(content), page.GetRepository());
  std::vector<std::unique_ptr<Core::CPhrase>> phrases;
  for (std::size_t index = 0; index < parsed.GetCount(); ++index) {
    if (parsed.GetChild(index)->GetKind() != Core::EPEK_TextObject) continue;
    for (auto& phrase : static_cast<Core::TextObject*>(parsed.GetChild(index))->GetPhrases())
      phrases.push_back(std::move(phrase));
  }
  return phrases;
}

// A new item of the kind with the text of `content`, recorded and applied as one undo step.
inline std::shared_ptr<Core::Colontitle> AddItem(Core::Document& document, std::int32_t kind,
                                                 const std::string& content) {
  Core::CoreColontitleMng& manager = Manager(document);
  auto item = manager.CreateItem(kind);
  item->AddPhrases(Phrases(document, content));
  auto wrapper = std::make_unique<Core::ColontitleActionWrapper>(
      std::make_unique<Core::CreateColontitleAction>(true, manager.GetItems().size(), item, manager), manager, item);
  wrapper->Apply(&document);
  document.GetActionHistory().Push(std::move(wrapper));
  return item;
}

// The item's text, its phrases joined in order (however building its blocks split them).
inline std::wstring ItemText(Core::Colontitle& item) {
  Core::Page::ContentLock hold(item.GetColontitlePage());
  std::wstring text;
  const Core::PageElementSequence& content = hold.GetContent();
  for (std::size_t index = 0; index < content.GetCount(); ++index) {
    if (content.GetChild(index)->GetKind() != Core::EPEK_TextObject) continue;
    for (const auto& phrase : static_cast<Core::TextObject*>(content.GetChild(index))->GetPhrases())
      text += phrase->GetText();
  }
  return text;
}

// The page's parsed content as it would be written.
inline std::string ContentBytes(Core::Page& page) {
  Core::CMemory_Output_Buffer out(1024);
  Core::Page::ContentLock hold(page);
  Core::GraphicsStateStack written;
  hold.GetContent().Write(out, page.GetRepository(), written, nullptr);
  written.WriteEnd(out);
  return out.GetString();
}

}  // namespace ColontitleTest
