// kelo-bench-extract: the extract command of kelo-bench, which hands it over to this program so that
// its other commands do not load the workspace library the conversion driver lives in. Arguments,
// output and exit status are those of `kelo-bench extract`.
//
// extract FILE [--password P] [--quiet]: runs the conversion driver over every page with a
// converter that extracts the page's elements as the structured converters do (up to 10
// neighbouring pictures and 100 neighbouring vector graphics one by one) and prints, per page,
// the kinds with their paint indices and the styled runs of each text object:
//   page 1
//   phrases 0-41
//   raster 42
//   complex 43 (11)
//   text 0: "Hello, " "world"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/command_line_document.h"
#include "bench/console_port.h"
#include "bench/kelo_bench_usage.h"
#include "common/text_conversion.h"
#include "core/content/elements/page_element.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "graphics/startup.h"
#include "main/convert/base_converter.h"
#include "main/convert/conversion_port.h"
#include "main/convert/preprocessing/page_element_extractor.h"
#include "main/convert/preprocessing/text_object.h"

namespace {

using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kProgram;
using KeloBench::kSuccess;
using KeloBench::UsageError;

class StructuredExtractor : public Converter::Preprocessing::PageElementExtractor {
 protected:
  void FinishPage() override {
    using Converter::Preprocessing::ElementMap;
    ProcessGroups(pictureGroups_, 10, [this](const ElementMap& group) { HandlePictureGroup(group); });
    ProcessGroups(vectorGroups_, 100, [this](const ElementMap& group) { HandleVectorGroup(group); });
  }
};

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

class ExtractConverter : public Converter::BaseConverter {
 public:
  using Converter::BaseConverter::BaseConverter;
  ~ExtractConverter() override { Join(); }

 protected:
  bool BeginConversion() override { return true; }
  void EndConversion() override {}
  void ConvertPage(Converter::PageData& data) override {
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
    std::fwrite(out.data(), 1, out.size(), stdout);
  }

 private:
  StructuredExtractor extractor_;
};

int Extract(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench extract FILE";
  std::string path, password;
  bool quiet = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password" && i + 1 < args.size()) {
      password = args[++i];
    } else if (args[i] == "--quiet") {
      quiet = true;
    } else if (args[i].rfind("--", 0) == 0 || !path.empty()) {
      return UsageError(usage);
    } else {
      path = args[i];
    }
  }
  (void)quiet;
  if (path.empty()) return UsageError(usage);
  try {
    KeloBench::CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), document.PasswordProblem().c_str());
      return document.PasswordStatus();
    }
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    // Nobody to ask: nothing is kept after a failure.
    KeloBench::ConsolePort port(path, Converter::ConversionPort::kNo);
    ExtractConverter converter(document, pages, nullptr, port);
    converter.Run();
    return port.failed ? kFailure : kSuccess;
  } catch (const Core::CCore_Exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.GetShortMessage().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.what());
  }
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = Extract(std::vector<std::string>(argv + 1, argv + argc));
  Graphics::Shutdown();
  return status;
}
