#include "tools/kelo-bench/extract_converter.h"

#include <map>
#include <string>
#include <utility>

#include "common/text_conversion.h"
#include "core/content/elements/page_element.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/page/page/page.h"
#include "main/convert/preprocessing/text/text_object.h"

namespace KeloBench {

namespace {

std::string Quoted(const std::wstring& text) {
  std::string out = "\"";
  for (char c : Common::WideToUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// "0-3,7" from ascending indices.
template <class Map>
std::string Ranges(const Map& map) {
  std::string out;
  int start = -1, last = -1;
  auto flush = [&] {
    if (start < 0) return;
    out += (out.empty() ? "" : ",") + std::to_string(start) + (last > start ? "-" + std::to_string(last) : "");
  };
  for (const auto& entry : map) {
    if (entry.first == last + 1 && start >= 0) {
      last = entry.first;
      continue;
    }
    flush();
    start = last = entry.first;
  }
  flush();
  return out;
}

}  // namespace

void StructuredExtractor::FinishPage() {
  using Converter::Preprocessing::ElementMap;
  ProcessGroups(pictureGroups_, 10, [this](const ElementMap& group) { HandlePictureGroup(group); });
  ProcessGroups(vectorGroups_, 100, [this](const ElementMap& group) { HandleVectorGroup(group); });
}

ExtractConverter::ExtractConverter(Core::Document& document, std::vector<int> pages, Converter::ConversionPort& port,
                                   std::FILE* out)
    : Converter::BaseConverter(document, std::move(pages), nullptr, port), out_(out) {}

void ExtractConverter::ConvertPage(Converter::PageData& data) {
  extractor_.ExtractPage(data);
  const auto& result = extractor_.GetResult();
  std::string out = "page " + std::to_string(data.pageIndex + 1) + "\n";
  std::map<int, int> phraseIndices;
  for (const auto& [phrase, index] : result.phrases) phraseIndices[index] = 0;
  if (!phraseIndices.empty()) out += "phrases " + Ranges(phraseIndices) + "\n";
  for (const auto& [index, element] : result.rasterImages) out += "raster " + std::to_string(index) + "\n";
  for (const auto& [index, element] : result.vectorImages) out += "vector " + std::to_string(index) + "\n";
  for (const auto& [index, element] : result.shadings) out += "shading " + std::to_string(index) + "\n";
  for (const auto& [index, table] : result.tables) out += "table " + std::to_string(index) + "\n";
  for (const auto& [index, group] : result.complexGroups) {
    out += "complex " + std::to_string(index) + " (" + std::to_string(group.elements.size()) + ")\n";
  }
  // The runs of each text object, in paint order; the phrases its clip hides are left out.
  int textIndex = 0;
  {
    Core::Page::ContentLock lock(*data.page);
    for (const Core::PageElement* element : data.elements) {
      if (element->GetKind() != Core::EPEK_TextObject) continue;
      Converter::Preprocessing::TextObject text({});
      text.AddLine({});
      for (const auto& phrase : static_cast<const Core::TextObject&>(*element).GetPhrases()) {
        if (result.phrases.count(phrase.get()) != 0) text.AppendRun(*phrase, false, 0, {});
      }
      if (text.lines.back().runs.empty()) continue;
      out += "text " + std::to_string(textIndex++) + ":";
      for (const auto& run : text.lines.back().runs) out += " " + Quoted(run.GetText());
      out += "\n";
    }
  }
  std::fwrite(out.data(), 1, out.size(), out_);
}

}  // namespace KeloBench
