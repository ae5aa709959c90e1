#pragma once
// What the document targets share: bytes opened as a whole document (from a scratch file, as the
// reader opens files by path), page 1 drawn at a low resolution or its text extracted, and small
// one-page files assembled around a fuzzed object (a font program, a CMap, an image, a function).
// Every fault a hostile file can raise is caught: only crashes, sanitizer reports, hangs and
// runaway memory count.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/temp_files.h"
#include "core/analysis/text/form_text_elements_extractor.h"
#include "core/analysis/text/phrase_group_map.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/phrase.h"
#include "core/content/xobjects/phrase_walker.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/engine/engine_services.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/startup.h"
#include "testing/pdf_builder.h"

namespace KeloFuzz {

// One scratch file per process, rewritten for each input.
class ScratchPdf {
 public:
  ScratchPdf() : path_(Common::MakeTempFilePath(L".pdf")) {}
  ~ScratchPdf() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchPdf(const ScratchPdf&) = delete;
  ScratchPdf& operator=(const ScratchPdf&) = delete;

  const std::filesystem::path& Write(const void* data, std::size_t size) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
  }

 private:
  std::filesystem::path path_;
};

class FuzzDocument : public Core::Document {
 public:
  FuzzDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  // Encrypted files are tried with the empty password only.
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    return handler && handler->AuthenticateUser(L"");
  }
};

inline void StartGraphics() {
  static const bool started = [] {
    Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
    return true;
  }();
  (void)started;
}

// Draws page 1 on white at `dpi`, with its annotations when asked. Pages larger than a few
// million pixels at that resolution are drawn smaller: the drawing is what is fuzzed, not the
// bitmap's size.
inline void DrawFirstPage(Core::Document& document, int dpi, bool annotations) {
  if (document.GetPageCount() < 1) return;
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  float zoom = static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
  const auto size = page.GetRotatedSize();
  double width = std::ceil(static_cast<double>(size.x) * zoom / 100.0);
  double height = std::ceil(static_cast<double>(size.y) * zoom / 100.0);
  if (!(width >= 1 && height >= 1)) return;
  constexpr double kMaxPixels = 2e6;
  if (width * height > kMaxPixels) {
    const double shrink = std::sqrt(kMaxPixels / (width * height));
    zoom = static_cast<float>(zoom * shrink);
    width = std::max(1.0, std::floor(width * shrink));
    height = std::max(1.0, std::floor(height * shrink));
  }
  auto bitmap = std::make_shared<Graphics::Bitmap>(
      Graphics::Size<int>(static_cast<int>(width), static_cast<int>(height)), Graphics::PixelFormat::PARGB32,
      static_cast<float>(dpi), static_cast<float>(dpi));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  // As the program's renderer draws a page: within its work budget, counted from the start of the
  // drawing, and a page of very large content parsed as it is drawn, never loaded whole.
  page.DrawLoaded(
      [&] {
        const Core::DrawingWorkBudget work;
        page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, annotations);
      },
      annotations);
  target->EndPaint();
  page.DropRenderings();
  page.Unload();
}

// Page 1's content parsed, its phrases grouped as the text tools group them and every character
// mapped to its text. As the converters that group a page's text, the parse places at most
// kGroupedElements elements and shown strings (a page of millions keeps its first ones). Answers
// the number of bytes of text, so that nothing is optimised away.
constexpr std::size_t kGroupedElements = std::size_t{1} << 16;

inline std::size_t ExtractFirstPageText(Core::Document& document) {
  if (document.GetPageCount() < 1) return 0;
  Core::PdfPage& leaf = document.GetPage(0)->GetLeaf();
  Core::PageRepository resources(document.GetRepository());
  if (Core::CPDF_Dictionary* dictionary = leaf.GetResources()) {
    resources.LoadResources(dictionary->Get_Dictionary(&document.GetPDFFile()));
  }
  Core::PageElementSequence root;
  if (const Core::PDFObject* contents = leaf.GetContents()) {
    const Core::PageDecodingLimit::ElementCap cap(kGroupedElements);
    try {
      Core::ParseContentStream(root, *contents, resources);
    } catch (const Core::PageDecodingLimitExceeded&) {
      // The elements placed before the cap are grouped.
    }
  }
  Core::PhraseGroupMap map;
  Core::FormTextElementsExtractor(&map).Extract(root);
  std::size_t bytes = 0;
  Core::PhraseWalker::Walk(root, [&](const Core::CPhrase& phrase, const Math::Matrix&) {
    const Core::FontResource* font = phrase.GetTextState().font.GetFont().get();
    if (!font) return;
    for (const auto& c : phrase.GetChars()) bytes += font->GetUnicodeText(c.code).size();
  });
  return bytes;
}

// Opens the bytes as a document and runs `use` on it; every fault the file raises is caught.
template <typename Use>
void WithDocument(const void* data, std::size_t size, Use&& use) {
  StartGraphics();
  static ScratchPdf scratch;
  const std::filesystem::path& path = scratch.Write(data, size);
  try {
    FuzzDocument document;
    if (!document.Load(path)) return;
    use(document);
  } catch (const std::exception&) {
    // A refused or faulty file: what the reader is for.
  }
}

// A one-page file, 200 x 200, with `resources` (the text of its dictionary's entries), the
// content stream `content`, and the objects `objects` (number 5 onwards, each the whole text
// between "obj" and "endobj", or a stream: dictionary entries and data).
struct FuzzObject {
  FuzzObject() = default;
  // An object given by its text.
  FuzzObject(std::string text) : dictionary(std::move(text)) {}  // NOLINT: a table of objects reads best
  // A stream: its dictionary's entries and its data.
  FuzzObject(std::string entries, std::string bytes)
      : dictionary(std::move(entries)), data(std::move(bytes)), stream(true) {}

  std::string dictionary;
  std::string data;
  bool stream = false;
};

inline std::string OnePageFile(const std::string& resources, const std::string& content,
                               const std::vector<FuzzObject>& objects) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(
      3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << " + resources + " >> /Contents 4 0 R >>");
  pdf.AddStream(4, "", content);
  int number = 5;
  for (const FuzzObject& object : objects) {
    if (object.stream) {
      pdf.AddStream(number++, object.dictionary, object.data);
    } else {
      pdf.AddObject(number++, object.dictionary);
    }
  }
  pdf.AddXrefSection("/Size " + std::to_string(number) + " /Root 1 0 R");
  return pdf.Bytes();
}

}  // namespace KeloFuzz
