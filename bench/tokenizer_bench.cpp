// Tokens per second of the file tokenizer, and objects per second of the object parser, on a
// large uncompressed PDF: the largest sample rewritten by qpdf in its QDF form (streams
// uncompressed, no object streams), or a synthesised file of typical objects when qpdf or the
// samples are not there.
//
// Usage: kelo_tokenizer_bench [--input FILE.pdf | --synthetic] [benchmark options]
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"
#include "platform/child_process.h"

namespace {

namespace fs = std::filesystem;
using namespace Core;

struct Corpus {
  std::string source;  // where the file came from
  std::string file;  // the whole file
  std::vector<std::pair<std::int64_t, std::int64_t>> objects;  // [start, end) of each "n g obj ... endobj"
  std::string tokenText;  // every object with its stream data cut out
  std::int64_t tokens = 0;  // tokens in tokenText
  std::map<std::int32_t, std::int64_t> integers;  // objects that are plain integers (stream lengths)
};

// Resolves the integer objects of the corpus, so that indirect stream lengths are checked as
// the file reader checks them.
class IntegerSource : public IObjectSource {
 public:
  explicit IntegerSource(const Corpus& corpus) : corpus_(corpus) {}
  PDFObject* LoadObjByRef(const PDFObjectReference& reference) override {
    const auto found = corpus_.integers.find(reference.GetNumber());
    if (found == corpus_.integers.end()) return nullptr;
    value_ = std::make_unique<PDFObjectInt>(found->second);
    return value_.get();
  }
  bool EnsureStreamLoaded(PDFObjectStream&) override { return false; }

 private:
  const Corpus& corpus_;
  std::unique_ptr<PDFObjectInt> value_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// qpdf run with the arguments; nothing when it is not installed.
std::optional<Platform::ProgramResult> RunQpdf(const std::vector<std::string>& arguments) {
  const auto qpdf = Platform::FindProgram("qpdf");
  if (!qpdf) return std::nullopt;
  return Platform::RunProgram(*qpdf, arguments);
}

// Object offsets of a file that qpdf can read, from its cross-reference listing.
std::vector<std::int64_t> QpdfOffsets(const fs::path& file) {
  std::vector<std::int64_t> offsets;
  const auto listing = RunQpdf({"--show-xref", file.string()});
  if (!listing || listing->error != Platform::Error::Success || listing->exitStatus != 0) return offsets;
  std::istringstream lines(listing->output);
  const std::regex entry(R"(\d+/\d+: uncompressed; offset = (\d+))");
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_match(line, match, entry)) offsets.push_back(std::stoll(match[1]));
  }
  return offsets;
}

// About 8 MB of the objects a page tree, fonts and annotations consist of.
void Synthesise(Corpus& corpus) {
  corpus.source = "synthesised objects";
  std::string& file = corpus.file;
  file = "%PDF-1.7\n";
  std::vector<std::int64_t> offsets;
  for (int n = 1; file.size() < (8u << 20); ++n) {
    offsets.push_back(static_cast<std::int64_t>(file.size()));
    file += std::to_string(n) + " 0 obj\n";
    switch (n % 3) {
      case 0:
        file += "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] /Contents " + std::to_string(n + 1) +
                " 0 R /Resources << /Font << /F1 5 0 R /F2 6 0 R >> /ProcSet [ /PDF /Text ] >> "
                "/Annots [ 10 0 R 11 0 R 12 0 R ] /Rotate 0 /UserUnit 1.0 >>\n";
        break;
      case 1:
        file +=
            "<< /Type /Annot /Subtype /Link /Rect [ 72.5 700.25 144.75 712.125 ] /Border [ 0 0 0 ] "
            "/A << /S /URI /URI (https://example.org/a\\(b\\)/c) >> /T <FEFF004B0065006C006F> "
            "/M (D:20240101120000+01'00') /F 4 /NM (annotation-" +
            std::to_string(n) + ") >>\n";
        break;
      default:
        file +=
            "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF#2BArial /FirstChar 32 /LastChar 64 "
            "/Widths [ 278 278 355 556 556 889 667 191 333 333 389 584 278 333 278 278 556 556 556 556 "
            "556 556 556 556 556 556 278 278 584 584 584 556 1015 ] /Encoding /WinAnsiEncoding "
            "/FontDescriptor << /Ascent 905 /Descent -212 /Flags 32 /ItalicAngle -12.5 "
            "/FontBBox [ -665 -325 2000 1040 ] >> >>\n";
        break;
    }
    file += "endobj\n";
  }
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    corpus.objects.emplace_back(offsets[i], i + 1 < offsets.size() ? offsets[i + 1] : file.size());
  }
}

bool FromQpdf(Corpus& corpus, const fs::path& input) {
  std::string pattern = (fs::temp_directory_path() / "kelo-tokenizer-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  const fs::path folder = pattern;
  const fs::path qdf = folder / "qdf.pdf";
  const auto written = RunQpdf({"--qdf", "--object-streams=disable", input.string(), qdf.string()});
  // qpdf exits with 3 when it only warned.
  bool ok =
      written && written->error == Platform::Error::Success && (written->exitStatus == 0 || written->exitStatus == 3);
  std::vector<std::int64_t> offsets;
  if (ok) {
    corpus.file = ReadFile(qdf);
    offsets = QpdfOffsets(qdf);
    ok = !offsets.empty();
  }
  fs::remove_all(folder);
  if (!ok) return false;
  std::sort(offsets.begin(), offsets.end());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // An object ends with its "endobj"; what follows (the next object's QDF comment, or the
    // cross-reference table after the last one) is not part of it.
    const std::int64_t limit = i + 1 < offsets.size() ? offsets[i + 1] : static_cast<std::int64_t>(corpus.file.size());
    const std::size_t end = corpus.file.rfind("endobj", static_cast<std::size_t>(limit));
    corpus.objects.emplace_back(offsets[i], end == std::string::npos ? limit : static_cast<std::int64_t>(end) + 6);
  }
  corpus.source = input.string() + " (QDF form, " + std::to_string(corpus.file.size()) + " bytes)";
  return true;
}

fs::path LargestSample() {
  const fs::path samples = KELO_SAMPLES_DIR;
  fs::path largest;
  std::uintmax_t size = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(samples, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".pdf" || name.rfind("enc-", 0) == 0 || name.rfind("damaged-", 0) == 0) continue;
    if (entry.file_size() > size) {
      size = entry.file_size();
      largest = entry.path();
    }
  }
  return largest;
}

// Cuts each stream's data out of its object, so that what remains is all tokens.
void BuildTokenText(Corpus& corpus) {
  ObjectParser parser;
  // First the plain integers, which the streams' Length entries refer to.
  for (const auto& [start, end] : corpus.objects) {
    MemoryInputBuffer input(corpus.file.data() + start, static_cast<std::size_t>(end - start));
    std::int32_t number = 0;
    std::int32_t generation = 0;
    try {
      if (!CToken::Load_Int(input, number) || !CToken::Load_Int(input, generation)) continue;
      CToken::Pass_Keyword(input, EKW_Obj);
      ScannedToken token;
      if (Tokenizer::Next(input, ETT_Any, token, false) && token.type == ETT_Int &&
          CToken::Peek_Token(input, ETT_Keyword, EKW_EndObj)) {
        corpus.integers[number] = token.intValue;
      }
    } catch (const CCore_Exception&) {}
  }
  IntegerSource source(corpus);
  parser.SetObjectSource(&source);
  for (const auto& [start, end] : corpus.objects) {
    const char* begin = corpus.file.data() + start;
    const std::int64_t length = end - start;
    MemoryInputBuffer input(begin, static_cast<std::size_t>(length));
    std::int64_t cutFrom = length;
    std::int64_t cutTo = length;
    try {
      std::int32_t number = 0;
      std::int32_t generation = 0;
      CToken::Load_Int(input, number);
      CToken::Load_Int(input, generation);
      CToken::Pass_Keyword(input, EKW_Obj);
      const auto object = parser.Load_Object(input, number, static_cast<std::uint16_t>(generation));
      if (object && object->GetType() == EPOT_Stream) {
        const auto& stream = static_cast<const PDFObjectStream&>(*object);
        cutFrom = static_cast<std::int64_t>(stream.GetDataPosition());
        cutTo = cutFrom + stream.GetLength();
      }
    } catch (const CCore_Exception&) {
      continue;  // not tokenisable as it stands: left out
    }
    corpus.tokenText.append(begin, static_cast<std::size_t>(cutFrom));
    corpus.tokenText += '\n';
    corpus.tokenText.append(begin + cutTo, static_cast<std::size_t>(length - cutTo));
    corpus.tokenText += '\n';
  }
  MemoryInputBuffer input(corpus.tokenText.data(), corpus.tokenText.size());
  ScannedToken token;
  while (Tokenizer::Next(input, ETT_Any, token, true)) ++corpus.tokens;
}

Corpus& TheCorpus() {
  static Corpus corpus;
  return corpus;
}

// Every token of the text through the scanning engine (what the object parser uses).
void BM_TokenizeScanned(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  MemoryInputBuffer input(corpus.tokenText.data(), corpus.tokenText.size());
  ScannedToken token;
  std::int64_t tokens = 0;
  for (auto _ : state) {
    input.PushPosition();
    while (Tokenizer::Next(input, ETT_Any, token, true)) ++tokens;
    input.PopPosition();
    benchmark::DoNotOptimize(token.intValue);
  }
  state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(corpus.tokenText.size()));
}

// The same through the token-object interface: one allocated token per call.
void BM_TokenizeTokenObjects(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  MemoryInputBuffer input(corpus.tokenText.data(), corpus.tokenText.size());
  std::int64_t tokens = 0;
  const std::int32_t any = ETT_Any;
  for (auto _ : state) {
    input.PushPosition();
    while (auto token = CToken::Load_Token(input, any)) ++tokens;
    input.PopPosition();
  }
  state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(corpus.tokenText.size()));
}

// Every object of the file through the object parser, each over a buffer of its own bytes.
void BM_ParseObjects(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  IntegerSource source(corpus);
  ObjectParser parser(&source);
  std::int64_t objects = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& [start, end] : corpus.objects) {
      MemoryInputBuffer input(corpus.file.data() + start, static_cast<std::size_t>(end - start));
      std::int32_t number = 0;
      std::int32_t generation = 0;
      CToken::Load_Int(input, number);
      CToken::Load_Int(input, generation);
      CToken::Pass_Keyword(input, EKW_Obj);
      try {
        benchmark::DoNotOptimize(parser.Load_Object(input, number, static_cast<std::uint16_t>(generation)));
      } catch (const CCore_Exception&) {}
      ++objects;
      bytes += end - start;
    }
  }
  state.counters["objects_per_second"] = benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}

BENCHMARK(BM_TokenizeScanned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeTokenObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseObjects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  fs::path input;
  bool synthetic = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--input") == 0 && i + 1 < argc) {
      input = argv[++i];
    } else if (std::strcmp(argv[i], "--synthetic") == 0) {
      synthetic = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());

  Corpus& corpus = TheCorpus();
  if (input.empty() && !synthetic) input = LargestSample();
  if (synthetic || input.empty() || !FromQpdf(corpus, input)) {
    corpus = Corpus();
    Synthesise(corpus);
  }
  BuildTokenText(corpus);
  benchmark::AddCustomContext("input", corpus.source);
  benchmark::AddCustomContext("objects", std::to_string(corpus.objects.size()));
  benchmark::AddCustomContext("token_text_bytes", std::to_string(corpus.tokenText.size()));
  benchmark::AddCustomContext("tokens_per_pass", std::to_string(corpus.tokens));

  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
