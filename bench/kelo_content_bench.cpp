// Parse throughput of the content-stream parser (MB/s) and its peak heap per content byte, on a
// 5 MB synthetic path stream and on the decoded pages of two real-world samples. The peer figure
// is `mutool trace FILE > /dev/null`, which interprets the same content without drawing.
//
// Usage: kelo_content_bench [benchmark options]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_element_sequence_builder.h"
#include "core/document/document/document.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/parsers/content_stream_adaptor.h"
#include "core/parsers/content_stream_parser.h"

// Every allocation of the process, the runtime's malloc calls included, is counted here.
extern "C" {
// The C library's own entry points, which do the real work for the replacements below. Calling
// malloc from inside a replacement would come straight back to it and recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

// Both are constant-initialised, so they hold valid zeros when malloc is called before the dynamic
// initialisers of the program have run. They must stay types that need no allocation.
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

// Adds delta to the live total and lifts the peak to it when exceeded: with 100 live and a peak of
// 120, a delta of 50 gives 150 for both. fetch_add answers the old value, hence the second +
// delta. A failed exchange reloads peak, so the loop ends once another thread has stored a higher
// one. Relaxed order is enough because nothing but the numbers is shared.
void Count(std::int64_t delta) {
  const std::int64_t live = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
  std::int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
}

// Books the usable size of the block, which may exceed the size asked for. free gets no size, just
// the pointer, so the usable size is the one figure that both sides can read and that cancels out.
// A failed allocation is passed on as null and not counted.
void* Counted(void* p) {
  if (p) Count(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}

}  // namespace

extern "C" {
// Defined in the program, these take the place of the library's functions for shared libraries
// too. The standard operator new allocates through malloc, so C++ containers are counted without
// an operator of their own.
void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }
void* realloc(void* p, std::size_t size) {
  // The old size has to be read before the call, since p may be gone after it. A block growing
  // from 100 to 200 usable bytes moves the live total by -100 and then +200.
  if (p) Count(-static_cast<std::int64_t>(malloc_usable_size(p)));
  return Counted(__libc_realloc(p, size));
}
void free(void* p) {
  // Read before the release, as the size of a freed block may not be asked for. A null pointer is
  // allowed and changes nothing.
  if (p) Count(-static_cast<std::int64_t>(malloc_usable_size(p)));
  __libc_free(p);
}
// The aligned forms are counted as well, because their blocks end in the same free, which would
// otherwise subtract bytes never added.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
// Unlike its neighbours it hands the block back through out and reports failure by its return
// value.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  *out = Counted(__libc_memalign(alignment, size));
  return *out ? 0 : 12;
}
}

namespace {

namespace fs = std::filesystem;
using namespace Core;

// Counts the calls and nothing else.
class CountingAdaptor : public ContentStreamAdaptor {
 public:
  // The one thing the callbacks touch. None of them allocates, so heap growth seen during a parse
  // comes from the parser and the operands it makes. Run starts each input with a fresh adaptor.
  std::size_t calls = 0;
  void SaveState() override { ++calls; }
  void RestoreState() override { ++calls; }
  void ConcatMatrix(float, float, float, float, float, float) override { ++calls; }
  void SetLineWidth(float) override { ++calls; }
  void SetLineCap(std::int32_t) override { ++calls; }
  void SetLineJoin(std::int32_t) override { ++calls; }
  void SetMiterLimit(float) override { ++calls; }
  void SetDash(const PDFObjectArray&, float) override { ++calls; }
  void SetRenderingIntent(const std::string&) override { ++calls; }
  void SetFlatness(float) override { ++calls; }
  void SetExtGState(const std::string&) override { ++calls; }
  void MoveTo(float, float) override { ++calls; }
  void LineTo(float, float) override { ++calls; }
  void CurveTo(float, float, float, float, float, float) override { ++calls; }
  void CurveToV(float, float, float, float) override { ++calls; }
  void CurveToY(float, float, float, float) override { ++calls; }
  void AppendRectangle(float, float, float, float) override { ++calls; }
  void ClosePath() override { ++calls; }
  void StrokePath() override { ++calls; }
  void CloseStrokePath() override { ++calls; }
  void FillPath() override { ++calls; }
  void FillPathEvenOdd() override { ++calls; }
  void FillStrokePath() override { ++calls; }
  void FillStrokePathEvenOdd() override { ++calls; }
  void CloseFillStrokePath() override { ++calls; }
  void CloseFillStrokePathEvenOdd() override { ++calls; }
  void EndPath() override { ++calls; }
  void ClipNonZero() override { ++calls; }
  void ClipEvenOdd() override { ++calls; }
  void BeginText() override { ++calls; }
  void EndText() override { ++calls; }
  void SetCharSpacing(float) override { ++calls; }
  void SetWordSpacing(float) override { ++calls; }
  void SetHorizontalScaling(float) override { ++calls; }
  void SetLeading(float) override { ++calls; }
  void SetFont(const std::string&, float) override { ++calls; }
  void SetTextRenderMode(std::int32_t) override { ++calls; }
  void SetTextRise(float) override { ++calls; }
  void MoveTextPosition(float, float) override { ++calls; }
  void MoveTextPositionSetLeading(float, float) override { ++calls; }
  void SetTextMatrix(float, float, float, float, float, float) override { ++calls; }
  void NextLine() override { ++calls; }
  void ShowText(const PDFObject&) override { ++calls; }
  void NextLineShowText(const PDFObject&) override { ++calls; }
  void SetSpacingNextLineShowText(float, float, const PDFObject&) override { ++calls; }
  void ShowTextArray(const PDFObjectArray&) override { ++calls; }
  void SetGlyphWidth(float, float) override { ++calls; }
  void SetGlyphWidthAndBounds(float, float, float, float, float, float) override { ++calls; }
  void SetStrokeColorSpace(const std::string&) override { ++calls; }
  void SetFillColorSpace(const std::string&) override { ++calls; }
  void SetStrokeColor(const std::vector<float>&) override { ++calls; }
  void SetStrokePattern(const std::vector<float>&, const std::string&) override { ++calls; }
  void SetStrokeColorN(const std::vector<float>&) override { ++calls; }
  void SetFillColor(const std::vector<float>&) override { ++calls; }
  void SetFillPattern(const std::vector<float>&, const std::string&) override { ++calls; }
  void SetFillColorN(const std::vector<float>&) override { ++calls; }
  void SetStrokeGray(float) override { ++calls; }
  void SetFillGray(float) override { ++calls; }
  void SetStrokeRGB(float, float, float) override { ++calls; }
  void SetFillRGB(float, float, float) override { ++calls; }
  void SetStrokeCMYK(float, float, float, float) override { ++calls; }
  void SetFillCMYK(float, float, float, float) override { ++calls; }
  void PaintShading(const std::string&) override { ++calls; }
  void PaintInlineImage(const PDFObjectDictionary&, const std::string&) override { ++calls; }
  void PaintXObject(const std::string&) override { ++calls; }
  void MarkPoint(const std::string&) override { ++calls; }
  void MarkPointWithPropertiesName(const std::string&, const std::string&) override { ++calls; }
  void MarkPointWithProperties(const std::string&, const PDFObjectDictionary&) override { ++calls; }
  void BeginMarkedContent(const std::string&) override { ++calls; }
  void BeginMarkedContentWithPropertiesName(const std::string&, const std::string&) override { ++calls; }
  void BeginMarkedContentWithProperties(const std::string&, const PDFObjectDictionary&) override { ++calls; }
  void EndMarkedContent() override { ++calls; }
  void BeginCompatibility() override { ++calls; }
  void EndCompatibility() override { ++calls; }
};

class BenchDocument : public Document {
 protected:
  bool RequestPassword() override { return true; }
};

// A path-heavy stream of typical operators with varied numbers, about `size` bytes.
std::string SyntheticPaths(std::size_t size) {
  std::string text;
  // The loop stops after the line that reaches size, and a line is shorter than 256 bytes, so the
  // text never has to be reallocated.
  text.reserve(size + 256);
  char line[256];
  for (unsigned i = 0; text.size() < size; ++i) {
    const float x = static_cast<float>(i % 997) * 0.61f;
    const float y = static_cast<float>(i % 613) * 1.37f;
    const int n = std::snprintf(line, sizeof line,
                                "q 1 0 0 1 %.2f %.2f cm 0.%u 0.2 0.7 rg %.3f %.3f m %.2f %.2f l %.1f %.1f %.1f "
                                "%.1f %.1f %.1f c h f Q\n",
                                x, y, i % 10, x, y, x + 50, y + 25, x + 1, y + 2, x + 3, y + 4, x + 5, y + 6);
    text.append(line, static_cast<std::size_t>(n));
  }
  return text;
}

// Every page's content, the streams of an array joined with a line feed, one string per page.
std::vector<std::string> SamplePages(const fs::path& path) {
  std::vector<std::string> pages;
  BenchDocument document;
  // A failed load answers no pages at all, which Run and RunTree see as zero bytes and skip.
  if (!document.Load(path)) return pages;
  PDFFile& file = document.GetPDFFile();
  for (int index = 0; index < document.GetPageCount(); ++index) {
    std::string content;
    // Adds one stream's data to content. References are resolved first, and a null or anything
    // other than a stream is passed over, so a broken entry in a contents array does not stop the
    // others.
    const auto append = [&](const PDFObject* object) {
      object = object ? object->Resolve(&file) : nullptr;
      if (!object || object->GetType() != EPOT_Stream) return;
      // The separator keeps the last token of one stream from running into the first of the next:
      // "1" and "0 m" would otherwise read as "10 m".
      if (!content.empty()) content += '\n';
      content += const_cast<PDFObjectStream*>(static_cast<const PDFObjectStream*>(object))->GetData(&file);
    };
    const PDFObject* contents = document.GetPage(index)->GetLeaf().GetContents();
    const PDFObject* resolved = contents ? contents->Resolve(&file) : nullptr;
    if (resolved && resolved->GetType() == EPOT_Array) {
      const auto& array = static_cast<const PDFObjectArray&>(*resolved);
      for (std::size_t i = 0; i < array.Size(); ++i) append(array.Get(i));
    } else {
      // Contents that are a single stream, or missing, go through the same checks; a missing one
      // adds nothing.
      append(resolved);
    }
    // A page without content still gets its empty string. The strings are copies of the data, so
    // they stay usable after document is destroyed on return.
    pages.push_back(std::move(content));
  }
  return pages;
}

void Run(benchmark::State& state, const std::vector<std::string>& inputs, ContentStreamParser::Lexer lexer) {
  std::size_t bytes = 0;
  for (const auto& input : inputs) bytes += input.size();
  if (bytes == 0) {
    state.SkipWithError("no content (sample missing?)");
    return;
  }
  ContentStreamParser::Options options;
  options.lexer = lexer;
  std::int64_t peak = 0;
  double peakPerByte = 0;
  std::size_t calls = 0;
  for (auto _ : state) {
    for (const auto& input : inputs) {
      CountingAdaptor adaptor;
      const std::int64_t before = g_live.load();
      // The peak is pulled down to the current level so that it records the growth of this parse
      // alone: 1000000 bytes live before and a top of 1400000 give 400000 used. The counters cover
      // the whole process, so work on another thread at this moment would be counted too.
      g_peak.store(before);
      ContentStreamParser::Parse(input, adaptor, options);
      const std::int64_t used = g_peak.load() - before;
      peak = std::max(peak, used);
      // The two maxima are kept apart and may come from different pages. A 1000-byte page using
      // 5000 bytes and a 100000-byte page using 200000 report a ratio of 5 and a peak of 200000.
      // The test avoids dividing by zero for an empty page.
      if (!input.empty())
        peakPerByte = std::max(peakPerByte, static_cast<double>(used) / static_cast<double>(input.size()));
      calls = adaptor.calls;
    }
  }
  // One iteration parses all the inputs, so the total is iterations times their sum, from which
  // the library works out bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["content_bytes"] = static_cast<double>(bytes);
  // The largest ratio over the inputs (one stream or each page on its own).
  state.counters["peak_heap_per_byte"] = peakPerByte;
  state.counters["peak_heap_bytes"] = static_cast<double>(peak);
  benchmark::DoNotOptimize(calls);
}

// The element tree that the content builder makes of each input: time, and the heap the finished
// tree keeps per content byte. No font classes are registered, so text keeps its phrases but no
// characters.
void RunTree(benchmark::State& state, const std::vector<std::string>& inputs) {
  std::size_t bytes = 0;
  for (const auto& input : inputs) bytes += input.size();
  if (bytes == 0) {
    state.SkipWithError("no content (sample missing?)");
    return;
  }
  auto store = std::make_shared<Repository>(nullptr);
  double keptPerByte = 0;
  for (auto _ : state) {
    for (const auto& input : inputs) {
      // Made before the live total is read, so its own allocations stay out of the figure. It is
      // declared ahead of root and therefore outlives the tree built with it.
      PageRepository resources(store);
      const std::int64_t before = g_live.load();
      PageElementSequence root;
      {
        // The inner block destroys the builder before the live total is read again, so its working
        // memory is not taken for part of the tree. Finish comes after the last operator and
        // before the tree is looked at.
        PageElementSequenceBuilder builder(root, resources);
        ContentStreamParser::Parse(input, builder);
        builder.Finish();
      }
      // Compares live totals, not peaks: what is left is the heap held by root and anything the
      // build left in resources. The tree is destroyed at the end of this pass, inside the timed
      // loop, so the time includes tearing it down.
      const std::int64_t kept = g_live.load() - before;
      if (!input.empty())
        keptPerByte = std::max(keptPerByte, static_cast<double>(kept) / static_cast<double>(input.size()));
      benchmark::DoNotOptimize(root.GetCount());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["tree_heap_per_byte"] = keptPerByte;
}

fs::path Sample(const char* name) { return fs::path(KELO_SAMPLES_DIR) / name; }

}  // namespace

int main(int argc, char** argv) {
  // Static, so the lambdas below can use the texts without capturing them and the texts last until
  // the program ends. They are prepared before the options are read, so a filtered run loads the
  // samples too.
  static const std::vector<std::string> synthetic{SyntheticPaths(5 * 1024 * 1024)};
  static const auto word = SamplePages(Sample("word-cid-truetype-hybrid.pdf"));
  static const auto type3 = SamplePages(Sample("type3-type1c-v12.pdf"));
  for (const auto& [name, lexer] : {std::pair{"hand", ContentStreamParser::Lexer::HandWritten},
                                    std::pair{"generated", ContentStreamParser::Lexer::Generated}}) {
    // The lambdas run after this loop is over, so each holds its own copy of the lexer choice. Two
    // lexers on three inputs make six benchmarks, with names such as SyntheticPaths5MB/hand.
    const auto kind = lexer;
    benchmark::RegisterBenchmark((std::string("SyntheticPaths5MB/") + name).c_str(), [kind](benchmark::State& s) {
      Run(s, synthetic, kind);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("WordCidTrueTypeHybrid/") + name).c_str(), [kind](benchmark::State& s) {
      Run(s, word, kind);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Type3Type1C/") + name).c_str(), [kind](benchmark::State& s) {
      Run(s, type3, kind);
    })->Unit(benchmark::kMillisecond);
  }
  // Used for the tree benchmarks alone. These call Parse without options, so they run once per
  // input and not once per lexer.
  static const auto pdftex = SamplePages(Sample("pdftex-outlines-labels.pdf"));
  benchmark::RegisterBenchmark("Tree/SyntheticPaths5MB", [](benchmark::State& s) {
    RunTree(s, synthetic);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tree/PdftexOutlinesLabels", [](benchmark::State& s) {
    RunTree(s, pdftex);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Tree/WordCidTrueTypeHybrid", [](benchmark::State& s) {
    RunTree(s, word);
  })->Unit(benchmark::kMillisecond);
  // Takes the library's own options out of the arguments. RunSpecifiedBenchmarks picks from what
  // is registered by then, so new registrations belong above it.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
