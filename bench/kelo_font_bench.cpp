// Glyph outlines per second through Core::FreeTypeFace, from one thread and from eight, on one
// shared face and on a face per thread; beside it the same loads through FreeType alone, as the
// floor the wrapper adds its geometry to.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <memory>
#include <vector>

#include "core/content/text/text_chars.h"
#include "core/document/document/document.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/fonts/simple/symbol_font_resource.h"
#include "testing/open_document.h"
#include "testing/samples.h"

namespace {

// Measures how fast glyph outlines load and how fast simple fonts answer questions about their
// characters. Faces and sample fonts live in function-local statics, so the first benchmark that
// needs one pays for opening it before its timed loop, and later runs reuse it. A missing font
// file or sample leaves a short list or an empty pointer, which benchmarks check in order to skip
// instead of failing. Each reports items per second, counting glyphs in the first half and
// characters in the second.
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFaces = 8;

struct Faces {
  Core::CFree_Type library;
  std::vector<std::shared_ptr<Core::FreeTypeFace>> faces;
  std::uint32_t glyphs = 0;

  Faces() {
    for (int i = 0; i < kFaces; ++i) {
      // A face that could not be made is not stored, so a list shorter than kFaces is how
      // LoadOutlines learns that the font is absent.
      if (auto face = library.CreateFaceFromFile(kFontPath)) faces.push_back(std::move(face));
    }
    if (!faces.empty()) glyphs = static_cast<std::uint32_t>(faces[0]->GetFace()->num_glyphs);
  }
};

// Eight benchmark threads can arrive here together; initialisation of a local static runs once
// while the others wait, so they all get the same complete set.
Faces& SharedFaces() {
  static Faces faces;
  return faces;
}

void LoadOutlines(benchmark::State& state, bool facePerThread) {
  Faces& faces = SharedFaces();
  if (faces.faces.size() < kFaces) {
    state.SkipWithError("DejaVuSans.ttf is not installed");
    return;
  }
  // With eight threads the indices 0 to 7 each pick a face of their own; in the shared case every
  // thread uses face 0.
  Core::FreeTypeFace& face = *faces.faces[facePerThread ? state.thread_index() % kFaces : 0];
  // Spreads the threads over the font: thread 0 starts at glyph 0, thread 3 at glyph 291. The
  // modulo in the loop wraps the index back into the font's range.
  std::uint32_t glyph = static_cast<std::uint32_t>(state.thread_index()) * 97;
  for (auto _ : state) {
    benchmark::DoNotOptimize(face.GetGlyphOutline(glyph % faces.glyphs));
    ++glyph;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_OutlinesSharedFace(benchmark::State& state) { LoadOutlines(state, false); }
void BM_OutlinesFacePerThread(benchmark::State& state) { LoadOutlines(state, true); }

// FreeType alone: load and decompose into callbacks that only count.
void BM_FreeTypeDecompose(benchmark::State& state) {
  FT_Library library;
  FT_Face face;
  if (!std::filesystem::exists(kFontPath) || FT_Init_FreeType(&library) != 0) {
    state.SkipWithError("DejaVuSans.ttf is not installed");
    return;
  }
  FT_New_Face(library, kFontPath, 0, &face);
  // Sizes are in 1/64 point, so 1000 is 15.625 points, which at 72 dpi is also 15.625 pixels per
  // em.
  FT_Set_Char_Size(face, 1000, 1000, 72, 72);
  // Zeroed so that shift and delta stay 0 and the points reach the callbacks unscaled and unmoved.
  FT_Outline_Funcs funcs{};
  // The comma expression counts the call and then returns 0; a non-zero result would make FreeType
  // stop the decomposition.
  funcs.move_to = [](const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; };
  funcs.line_to = funcs.move_to;
  funcs.conic_to = [](const FT_Vector*, const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; };
  funcs.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) {
    return ++*static_cast<int*>(user), 0;
  };
  std::uint32_t glyph = 0;
  int segments = 0;
  for (auto _ : state) {
    // Without embedded bitmaps the glyph slot holds an outline to decompose. A glyph that fails to
    // load adds no segments but still counts as an item.
    if (FT_Load_Glyph(face, glyph % face->num_glyphs, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
    ++glyph;
  }
  // Keeps the count observable, so the work of the callbacks cannot be dropped as unused.
  benchmark::DoNotOptimize(segments);
  state.SetItemsProcessed(state.iterations());
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

// Wall-clock time is used so that the eight-thread rate shows the combined throughput.
BENCHMARK(BM_OutlinesSharedFace)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_OutlinesFacePerThread)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_FreeTypeDecompose);

// Characters per second through the simple fonts' per-character questions, on a TrueType subset
// (truetype-quartz-v13.pdf, Times-Roman) and a Type 1 subset (ccitt-pdftex-v14.pdf, CMR10).
struct SampleFont {
  // Declared before the font, so it is destroyed after it.
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<Core::SymbolFontResource> font;

  SampleFont(const char* sample, int object) {
    Core::DocumentServices services;
    // The font factory must be registered before the services are moved into the document, which
    // looks up the font below.
    services.resourceFactories[Core::ERK_Font] =
        Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(Core::SimpleFontConstructors()));
    document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    // Leaves `font` empty, which the benchmarks take as a missing sample.
    if (!document->Load(KeloTest::SamplePath(sample))) return;
    const Core::PDFObjectReference reference(object, 0);
    font = document->GetRepository()->GetResourceAs<Core::SymbolFontResource>(Core::ERK_Font, &reference);
  }
};

// Benchmarks receive this function rather than the font, so registering them at program start
// opens no document.
SampleFont& TrueTypeSample() {
  static SampleFont font("truetype-quartz-v13.pdf", 16);
  return font;
}

SampleFont& Type1Sample() {
  static SampleFont font("ccitt-pdftex-v14.pdf", 27);
  return font;
}

// 57 bytes repeated 16 times, so one pass over the text is 912 characters.
const std::string& ShownText() {
  static const std::string text = [] {
    std::string bytes;
    for (int round = 0; round < 16; ++round) bytes += "The quick brown fox jumps over the lazy dog, 0123456789. ";
    return bytes;
  }();
  return text;
}

template <class Ask>
void PerCharacter(benchmark::State& state, SampleFont& sample, Ask ask) {
  if (!sample.font) {
    state.SkipWithError("the sample is missing");
    return;
  }
  const std::string& text = ShownText();
  for (auto _ : state) {
    // Each code is a one-byte view into the text, so no string is built inside the timed loop.
    for (std::size_t i = 0; i < text.size(); ++i) ask(*sample.font, std::string_view(text).substr(i, 1));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SplitCodes(benchmark::State& state, SampleFont& (*sample)()) {
  if (!sample().font) {
    state.SkipWithError("the sample is missing");
    return;
  }
  // SplitCodes is static and gets only the text; the sample decides only whether the run takes
  // place.
  for (auto _ : state) benchmark::DoNotOptimize(Core::SimpleFontResource::SplitCodes(ShownText()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ShownText().size()));
}
// Whole strings into characters, each measured and moving the text matrix.
void BM_MakeChars(benchmark::State& state, SampleFont& (*sample)()) {
  if (!sample().font) {
    state.SkipWithError("the sample is missing");
    return;
  }
  Core::TextState text;
  text.font = Core::CCore_Font(sample().font, "F1");
  text.font.SetSize(10);
  for (auto _ : state) {
    // Made anew for each pass, because MakeChars advances the matrix; a reused one would carry the
    // position of the previous pass into the next.
    Math::Matrix matrix;
    Core::TextChars chars;
    sample().font->MakeChars(ShownText(), text, matrix, chars);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ShownText().size()));
}
void BM_GetWidth(benchmark::State& state, SampleFont& (*sample)()) {
  PerCharacter(state, sample(), [](auto& font, auto code) { benchmark::DoNotOptimize(font.GetWidth(code)); });
}
void BM_GetGlyphIndex(benchmark::State& state, SampleFont& (*sample)()) {
  PerCharacter(state, sample(), [](auto& font, auto code) { benchmark::DoNotOptimize(font.GetGlyphIndex(code)); });
}
void BM_GetUnicode(benchmark::State& state, SampleFont& (*sample)()) {
  PerCharacter(state, sample(), [](auto& font, auto code) { benchmark::DoNotOptimize(font.GetUnicode(code)); });
}

BENCHMARK_CAPTURE(BM_SplitCodes, TrueType, TrueTypeSample);
BENCHMARK_CAPTURE(BM_SplitCodes, Type1, Type1Sample);
BENCHMARK_CAPTURE(BM_MakeChars, TrueType, TrueTypeSample);
BENCHMARK_CAPTURE(BM_MakeChars, Type1, Type1Sample);
BENCHMARK_CAPTURE(BM_GetWidth, TrueType, TrueTypeSample);
BENCHMARK_CAPTURE(BM_GetWidth, Type1, Type1Sample);
BENCHMARK_CAPTURE(BM_GetGlyphIndex, TrueType, TrueTypeSample);
BENCHMARK_CAPTURE(BM_GetGlyphIndex, Type1, Type1Sample);
BENCHMARK_CAPTURE(BM_GetUnicode, TrueType, TrueTypeSample);
BENCHMARK_CAPTURE(BM_GetUnicode, Type1, Type1Sample);

}  // namespace

BENCHMARK_MAIN();
