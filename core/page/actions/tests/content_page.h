#pragma once
// The page the content action tests work on: one 200 x 200 page whose content has one element
// of each kind the actions touch, at fixed top-level indexes, opened with the real content
// parser, fonts, colour spaces and image XObjects. The page's state is what a save writes of it:
// its content stream and the samples of its image XObject and the XObject's soft mask.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "testing/drawing_services.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace ContentPage {

// Top-level indexes of the page's elements.
enum Element : std::size_t {
  kArtifact = 0,  // a BMC "Artifact" group holding a grey band
  kSquare = 1,  // a red square (vector image)
  kText = 2,  // a text object of two phrases
  kPicture = 3,  // an 8 x 8 RGB image XObject with an 8 x 8 soft mask
  kInline = 4,  // a 4 x 4 grey inline image
  kClipped = 5,  // a blue band clipped to a rectangle
  kElements = 6,
};

inline std::string Hex(const std::vector<unsigned char>& bytes) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out + ">";
}

inline std::string Bytes() {
  std::vector<unsigned char> colours, alpha, grey;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      colours.insert(colours.end(), {static_cast<unsigned char>(x * 32), static_cast<unsigned char>(y * 32), 200});
      alpha.push_back(static_cast<unsigned char>(x < 6 ? 255 : 0));
    }
  }
  for (int i = 0; i < 16; ++i) grey.push_back(static_cast<unsigned char>(i * 16));
  const std::string content =
      "/Artifact BMC 0.9 g 0 0 200 30 re f EMC\n"
      "1 0 0 rg 20 120 100 60 re f\n"
      "BT /F1 14 Tf 20 90 Td (First) Tj 60 0 Td (Second) Tj ET\n"
      "q 60 0 0 60 110 110 cm /Im0 Do Q\n"
      "q 40 0 0 40 120 40 cm BI /W 4 /H 4 /BPC 8 /CS /G /F /AHx ID " +
      Hex(grey) +
      " EI Q\n"
      "q 10 40 130 30 re W n 0 0 1 rg 0 45 150 20 re f Q\n";
  const std::string imageHex = Hex(colours), alphaHex = Hex(alpha);
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> "
                "/XObject << /Im0 6 0 R >> >> /Contents 4 0 R >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddStream(6,
                "/Type /XObject /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                "/SMask 7 0 R /Filter /AHx",
                imageHex);
  pdf.AddStream(7,
                "/Type /XObject /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceGray "
                "/Filter /AHx",
                alphaHex);
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  return pdf.Bytes();
}

inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(KeloTest::DrawingServices());
  document->Load(path);
  auto& page = static_cast<Core::Page&>(*document->GetPage(0));
  page.Load();
  return document;
}

inline Core::Page& PageOf(Core::Document& document) { return static_cast<Core::Page&>(*document.GetPage(0)); }

// The element at a top-level index.
template <class Kind = Core::PageElement>
Kind& ElementOf(Core::Document& document, std::size_t index) {
  Core::Page::ContentLock lock(PageOf(document));
  return dynamic_cast<Kind&>(*lock.GetContent().GetChild(index));
}

inline std::string Samples(const std::shared_ptr<Core::Image>& image) {
  if (!image) return "none";
  std::ostringstream out;
  out << image->GetWidth() << "x" << image->GetHeight() << ":";
  const auto* data = image->GetData(Core::Image::kRead);
  out << std::string(reinterpret_cast<const char*>(data), image->GetDataSize());
  return out.str();
}

// What a save writes of the page: its content stream, then the image XObject's samples and its
// mask's (while the XObject is at its index).
inline std::string State(Core::Document& document) {
  Core::Page& page = PageOf(document);
  Core::CMemory_Output_Buffer out(1024);
  std::string images;
  {
    Core::Page::ContentLock lock(page);
    Core::GraphicsStateStack written;
    lock.GetContent().Write(out, page.GetRepository(), written, &document.GetPDFFile());
    written.WriteEnd(out);
    for (std::size_t i = 0; i < lock.GetContent().GetCount(); ++i) {
      auto* raster = dynamic_cast<Core::RasterImage*>(lock.GetContent().GetChild(i));
      auto xobject = raster ? std::dynamic_pointer_cast<Core::XObjectImage>(raster->GetXObject()) : nullptr;
      if (!xobject) continue;
      auto mask = std::dynamic_pointer_cast<Core::XObjectImage>(xobject->GetSoftMask());
      images += "\nimage " + Samples(xobject->GetImage()) + "\nmask " + Samples(mask ? mask->GetImage() : nullptr);
    }
  }
  return out.GetString() + images;
}

}  // namespace ContentPage
