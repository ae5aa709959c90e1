// Loading every page of a document one after the other, as scrolling through it does, with the
// recognition of stored headers and footers on or off; run under /usr/bin/time for time and peak
// resident size. `--add-footer OUT` first writes a copy of FILE with a footer on every page.
//
//   kelo_colontitle_load_bench [--no-recognise] FILE
//   kelo_colontitle_load_bench --add-footer OUT FILE

#include <cstdio>
#include <cstring>
#include <string>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"

namespace {

class BenchDocument : public Core::Document {
 public:
  BenchDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return true; }
};

Core::Page& PageAt(Core::Document& document, int index) { return dynamic_cast<Core::Page&>(*document.GetPage(index)); }

int AddFooter(const char* out, const char* file) {
  BenchDocument document;
  document.Load(file);
  Core::CoreColontitleMng& manager = *Core::CoreColontitleMng::Of(document);
  Core::Page& first = PageAt(document, 0).EnsureLoaded();
  // Helvetica, named in the first page's resources for the parse.
  Core::PDFObjectDictionary font;
  font.Set("Type", Core::PDFObjectName("Font"));
  font.Set("Subtype", Core::PDFObjectName("Type1"));
  font.Set("BaseFont", Core::PDFObjectName("Helvetica"));
  const std::string name =
      first.GetRepository().AddResource(document.GetRepository()->GetResourceAs<Core::Resource>(Core::ERK_Font, &font));
  Core::PageElementSequence parsed;
  const std::string text = "BT /" + name + " 9 Tf 72 30 Td (Kelo footer: every page) Tj ET";
  Core::ParseContentStream(parsed, Core::PDFObjectStream(text), first.GetRepository());
  auto item = manager.CreateItem(Core::AllPages);
  std::vector<std::unique_ptr<Core::CPhrase>> phrases;
  for (std::size_t i = 0; i < parsed.GetCount(); ++i) {
    if (parsed.GetChild(i)->GetKind() != Core::EPEK_TextObject) continue;
    for (auto& phrase : static_cast<Core::TextObject*>(parsed.GetChild(i))->GetPhrases())
      phrases.push_back(std::move(phrase));
  }
  item->AddPhrases(std::move(phrases));
  manager.InsertItem(item, 0);
  manager.InvalidateColontitlePages(item.get(), true);
  Core::SaveContext context;
  return document.SaveTo(out, false, context) == Core::Document::kSaved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--add-footer") == 0) return AddFooter(argv[2], argv[3]);
  const bool recognise = !(argc == 3 && std::strcmp(argv[1], "--no-recognise") == 0);
  if (argc != 2 && recognise) {
    std::fprintf(stderr, "usage: kelo_colontitle_load_bench [--no-recognise] FILE | --add-footer OUT FILE\n");
    return 2;
  }
  BenchDocument document;
  document.Load(argv[argc - 1]);
  Core::CoreColontitleMng& manager = *Core::CoreColontitleMng::Of(document);
  manager.SetRecogniseOnLoad(recognise);
  for (int index = 0; index < document.GetPageCount(); ++index) {
    Core::Page& page = PageAt(document, index);
    page.Load();
    page.Unload(false);
  }
  std::printf("%d pages, %zu items\n", document.GetPageCount(), manager.GetItems().size());
  return 0;
}
