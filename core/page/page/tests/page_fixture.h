#pragma once
// A small multi-page document for the page tests: pages turned by 90 and 270 degrees, one with
// UserUnit 2, none with an explicit CropBox but the turned one, and one whose content stream
// breaks off half way. Each page shows one line of text.

#include <memory>
#include <string>
#include <vector>

#include "core/content/resources/tests/test_kinds.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace PageTest {

// The pages of the fixture, by index.
enum FixturePage { kPlain = 0, kTurned90 = 1, kTurned270UserUnit2 = 2, kBroken = 3, kFixturePages = 4 };

inline std::string PageText(int index) { return "Fixture page " + std::to_string(index + 1); }

inline std::string FixtureBytes() {
  const std::vector<std::string> pageEntries = {
      "/MediaBox [0 0 612 792]",
      "/MediaBox [0 0 595 842] /CropBox [10 20 510 720] /Rotate 90",
      "/MediaBox [0 0 300 400] /Rotate 270 /UserUnit 2",
      "/MediaBox [0 0 612 792]",
  };
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < kFixturePages; ++i) kids += std::to_string(10 + 2 * i) + " 0 R ";
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kFixturePages) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int i = 0; i < kFixturePages; ++i) {
    const int number = 10 + 2 * i;
    pdf.AddObject(number, "<< /Type /Page /Parent 2 0 R " + pageEntries[static_cast<std::size_t>(i)] +
                              " /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(number + 1) +
                              " 0 R >>");
    std::string content = "BT /F1 12 Tf 20 40 Td (" + PageText(i) + ") Tj ET\n";
    // The broken page: a dictionary that never closes after its text.
    if (i == kBroken) content += "0 0 m 10 10 l S\n<< /Open [ (never closed\n";
    pdf.AddStream(number + 1, "", content);
  }
  pdf.AddXrefSection("/Size " + std::to_string(10 + 2 * kFixturePages) + " /Root 1 0 R");
  return pdf.Bytes();
}

// A document whose pages are Core::Page objects made with `support`.
// `colontitles`, when given, is the document's header/footer manager.
inline std::unique_ptr<KeloTest::OpenDocument> OpenWithPages(
    const std::filesystem::path& path, Core::PageSupport support = {},
    std::shared_ptr<Core::IDocumentColontitles> colontitles = nullptr) {
  Core::DocumentServices services;
  if (colontitles) services.createColontitles = [colontitles](Core::Document&) { return colontitles; };
  services.resourceFactories = Core::TestKinds::Factories();
  Core::PageSupport::Install(services, std::move(support));
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

inline Core::Page& PageOf(Core::Document& document, int index) {
  return static_cast<Core::Page&>(*document.GetPage(index));
}

}  // namespace PageTest
