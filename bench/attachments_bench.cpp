// Attachments: extracting an embedded file (inflating it into a new file) and embedding a file
// into a saved document. The peer is poppler's `pdfdetach -save 1 -o OUT FILE` on the same
// file; set KELO_ATTACHMENT_PDF to a PDF whose first attachment is to be extracted (for example
// one made with `qpdf in.pdf --add-attachment big.bin -- out.pdf`), otherwise a 16 MB attachment
// is made and embedded by the engine itself. KELO_ATTACHMENT_FILE names the file that
// BM_EmbedAndSave embeds (the peer: `qpdf in.pdf --add-attachment FILE -- out.pdf`).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/document/document/document.h"
#include "core/document/files/embedded_file_manager.h"
#include "core/objects/write/save_context.h"

namespace {

namespace fs = std::filesystem;

class BenchDocument : public Core::Document {
 protected:
  bool RequestPassword() override { return true; }
};

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Half text, half noise: compresses about as well as office documents do.
std::string Content(std::size_t size) {
  std::string bytes;
  bytes.reserve(size);
  std::uint32_t state = 12345;
  while (bytes.size() < size) {
    state = state * 1103515245u + 12345u;
    if ((bytes.size() / 4096) % 2 == 0) {
      bytes += "The quick brown fox jumps over the lazy dog. ";
    } else {
      bytes += static_cast<char>(state >> 24);
    }
  }
  bytes.resize(size);
  return bytes;
}

const std::string kOnePage =
    "%PDF-1.7\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 "
    ">>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>\nendobj\ntrailer\n<< /Root 1 0 R "
    ">>\n%%EOF\n";

struct Fixture {
  fs::path folder;
  fs::path pdf;
  std::size_t size = 0;

  Fixture() {
    folder = fs::temp_directory_path() / ("kelo_attachments_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    if (const char* given = std::getenv("KELO_ATTACHMENT_PDF")) {
      pdf = given;
    } else {
      const std::string bytes = Content(16u << 20);
      Write(folder / "big.bin", bytes);
      Write(folder / "in.pdf", kOnePage);
      BenchDocument document;
      document.Load(folder / "in.pdf");
      auto& manager = *document.GetEmbeddedFileManager();
      manager.Add(L"big.bin", manager.CreateAttachment(folder / "big.bin"));
      Core::SaveContext context;
      document.SaveTo(folder / "attached.pdf", false, context);
      pdf = folder / "attached.pdf";
    }
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void BM_ExtractFirstAttachment(benchmark::State& state) {
  BenchDocument document;
  if (!document.Load(Files().pdf)) state.SkipWithError("cannot load");
  auto& manager = *document.GetEmbeddedFileManager();
  if (manager.GetNames().empty()) state.SkipWithError("no attachment");
  const auto embedded = manager.Find(manager.GetNames().front())->GetEmbeddedFile();
  const fs::path target = Files().folder / "extracted.bin";
  for (auto _ : state) {
    if (!embedded->ExtractTo(target, document.GetPDFFile())) state.SkipWithError("extraction failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(target)));
}
BENCHMARK(BM_ExtractFirstAttachment)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmbedAndSave(benchmark::State& state) {
  fs::path source = Files().folder / "embed.bin";
  if (const char* given = std::getenv("KELO_ATTACHMENT_FILE")) {
    source = given;
  } else {
    Write(source, Content(16u << 20));
  }
  Write(Files().folder / "page.pdf", kOnePage);
  for (auto _ : state) {
    BenchDocument document;
    document.Load(Files().folder / "page.pdf");
    auto& manager = *document.GetEmbeddedFileManager();
    manager.Add(L"embed.bin", manager.CreateAttachment(source));
    Core::SaveContext context;
    if (document.SaveTo(Files().folder / "embedded.pdf", false, context) != Core::Document::kSaved)
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(source)));
}
BENCHMARK(BM_EmbedAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
