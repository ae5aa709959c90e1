#pragma once
// Empty letter pages with annotations for the annotation benchmarks: a document made with the
// resource kinds and page support that annotations need, opened over a file of such pages.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/document/document.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/page/page_support.h"
#include "testing/drawing_services.h"
#include "testing/pdf_builder.h"

namespace AnnotationBench {

class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

inline Core::DocumentServices Services() {
  Core::PageSupport support;
  support.createAnnotations = Core::AnnotationsManager::PageFactory();
  Core::DocumentServices services = KeloTest::DrawingServices(std::move(support));
  services.createPredefinedAppStreams = Core::PredefinedAppStreamsMan::Factory();
  return services;
}

// `pages` empty letter pages, each with an empty Annots array of its own.
inline std::string PagesPdf(int pages) {
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < pages; ++i) {
    const int page = 10 + 2 * i;
    pdf.AddObject(
        page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots " + std::to_string(page + 1) + " 0 R >>");
    pdf.AddObject(page + 1, "[]");
    kids += std::to_string(page) + " 0 R ";
  }
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  pdf.AddXrefSection("/Size " + std::to_string(10 + 2 * pages) + " /Root 1 0 R");
  return pdf.Bytes();
}

inline std::unique_ptr<BenchDocument> OpenPages(const std::filesystem::path& path, int pages) {
  std::ofstream(path, std::ios::binary) << PagesPdf(pages);
  auto document = std::make_unique<BenchDocument>(Services());
  if (!document->Load(path)) return nullptr;
  return document;
}

}  // namespace AnnotationBench
