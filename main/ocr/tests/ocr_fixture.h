#pragma once
// Documents for the recognition tests, written in the test and opened with the whole engine:
// 400 x 400 pages over one set of resources (Helvetica /F1; an 8 x 8 grey image /Im0, the same
// with a soft mask /Im1 and with a stencil mask /Im2; forms /Fm0 to /Fm5 from the caller).

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace OcrTest {

// Object numbers: forms /FmN are 20 + N.
inline std::filesystem::path WritePages(const std::filesystem::path& path, const std::vector<std::string>& contents,
                                        const std::map<int, std::string>& forms = {}, int rotate = 0) {
  KeloTest::PdfBuilder pdf;
  const int count = static_cast<int>(contents.size());
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(40 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  std::string formNames;
  for (const auto& [n, content] : forms)
    formNames += " /Fm" + std::to_string(n) + " " + std::to_string(20 + n) + " 0 R";
  const std::string resources =
      "<< /Font << /F1 3 0 R >> /XObject << /Im0 5 0 R /Im1 6 0 R /Im2 7 0 R" + formNames + " >> >>";
  pdf.AddObject(4, resources);
  const std::string grey =
      "/Type /XObject /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceGray";
  pdf.AddStream(5, grey, std::string(64, '\x40'));
  pdf.AddStream(6, grey + " /SMask 8 0 R", std::string(64, '\x40'));
  pdf.AddStream(7, grey + " /Mask 9 0 R", std::string(64, '\x40'));
  pdf.AddStream(8, "/Type /XObject /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceGray",
                std::string(64, '\xFF'));
  pdf.AddStream(9, "/Type /XObject /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 1 /ImageMask true",
                std::string(8, '\x0F'));
  for (const auto& [n, content] : forms) {
    pdf.AddStream(20 + n, "/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Resources 4 0 R", content);
  }
  for (int i = 0; i < count; ++i) {
    pdf.AddObject(40 + 2 * i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Rotate " + std::to_string(rotate) +
                                  " /Resources 4 0 R /Contents " + std::to_string(41 + 2 * i) + " 0 R >>");
    pdf.AddStream(41 + 2 * i, "", contents[static_cast<std::size_t>(i)]);
  }
  pdf.AddXrefSection("/Size " + std::to_string(41 + 2 * count) + " /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  document->Load(path);
  return document;
}

inline Core::Page& LoadedPage(Core::Document& document, int index) {
  auto& page = dynamic_cast<Core::Page&>(*document.GetPage(index));
  page.EnsureLoaded();
  return page;
}

// The top-level elements of the page that draw an XObject, in content order.
inline std::vector<Core::RasterImage*> XObjectUses(Core::Page& page) {
  std::vector<Core::RasterImage*> uses;
  Core::Page::ContentLock lock(page);
  for (std::size_t i = 0; i < lock.GetContent().GetCount(); ++i) {
    if (auto* use = dynamic_cast<Core::RasterImage*>(lock.GetContent().GetChild(i))) uses.push_back(use);
  }
  return uses;
}

}  // namespace OcrTest
