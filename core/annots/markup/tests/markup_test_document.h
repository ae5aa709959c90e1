#pragma once
// What the markup tests share: a document whose pages load their annotations through the
// annotation manager (with the markup classes) and carry the built-in note icons, a one-page
// file made of readable object lines, and the page's manager.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace KeloTest {

// With the Type 1 and TrueType fonts, so that page text draws.
inline Core::DocumentServices MarkupServices() {
  Core::DocumentServices services = XObjectServices(Core::SimpleFontConstructors());
  Core::PageSupport support;
  support.createAnnotations = Core::AnnotationsManager::PageFactory();
  Core::PageSupport::Install(services, std::move(support));
  services.createPredefinedAppStreams = Core::PredefinedAppStreamsMan::Factory();
  return services;
}

// Objects 1 catalog, 2 pages, 3 the page (200 × 200, Annots 4 0 R), 4 the Annots array listing
// `annots`; the bodies given are objects 5, 6...
inline std::string MarkupPdf(const std::string& annots, const std::vector<std::string>& bodies,
                             const std::string& pageExtra = {}) {
  std::vector<std::string> all = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots 4 0 R " + pageExtra + ">>", "[" + annots + "]"};
  all.insert(all.end(), bodies.begin(), bodies.end());
  return BuildPdf(all);
}

class MarkupDocument {
 public:
  MarkupDocument() : document_(std::make_unique<OpenDocument>(MarkupServices())) {}

  bool Open(const std::filesystem::path& path) {
    document_ = std::make_unique<OpenDocument>(MarkupServices());
    return document_->Load(path);
  }
  bool OpenText(const std::filesystem::path& path, const std::string& bytes) {
    WriteFile(path, bytes);
    return Open(path);
  }
  Core::Page& GetPage(int index = 0) { return static_cast<Core::Page&>(*document_->GetPage(index)); }
  Core::AnnotationsManager& Manager(int index = 0) {
    Core::Page& page = GetPage(index);
    page.Load();
    return static_cast<Core::AnnotationsManager&>(page.GetAnnotations());
  }
  // Saves and opens the saved file in its place.
  bool SaveAndReopen(const std::filesystem::path& path) {
    Core::SaveContext context;
    if (document_->Save(path, false, context) != Core::Document::kSaved) return false;
    return Open(path);
  }
  bool SaveAs(const std::filesystem::path& path) {
    Core::SaveContext context;
    return document_->Save(path, false, context) == Core::Document::kSaved;
  }
  OpenDocument& Get() { return *document_; }
  Core::Repository* Repository() { return document_->GetRepository().get(); }

 private:
  std::unique_ptr<OpenDocument> document_;
};

// The first page of `document`, `width` by `height` points, drawn with its annotations on white at
// `dpi`.
inline PageImage DrawMarkupPage(MarkupDocument& document, float width, float height, int dpi) {
  auto& page = document.GetPage();
  page.Load();
  const float zoom =
      static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
  const int pixelsWide = static_cast<int>(std::ceil(width * dpi / 72.0 - 0.01));
  const int pixelsHigh = static_cast<int>(std::ceil(height * dpi / 72.0 - 0.01));
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(pixelsWide, pixelsHigh), Graphics::PixelFormat::PARGB32,
                                         static_cast<float>(dpi), static_cast<float>(dpi));
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  page.DrawPage(target, zoom, 0.0f, Math::Matrix(), true, true, true);
  target->EndPaint();
  return ToPageImage(bitmap);
}

// pdftoppm's rendering of the first page of `pdf` at `dpi`, with or without annotations, written
// to `stem`.png.
inline PageImage PdftoppmPage(const std::filesystem::path& pdf, int dpi, bool annotations,
                              const std::filesystem::path& stem) {
  std::vector<std::string> arguments = {"-png", "-r", std::to_string(dpi), "-singlefile"};
  if (!annotations) arguments.push_back("-hide-annotations");
  arguments.insert(arguments.end(), {pdf.string(), stem.string()});
  const auto result = RunTool("pdftoppm", arguments);
  EXPECT_TRUE(result.Succeeded()) << result;
  return LoadPageImage(stem.string() + ".png");
}

}  // namespace KeloTest
