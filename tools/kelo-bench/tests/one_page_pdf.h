#pragma once
// A one-page PDF with a blue square, for the tests that save or write through kelo-bench.

#include <string>

#include "testing/pdf_builder.h"

namespace KeloBenchTest {

inline std::string OnePagePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "0 0 1 rg 10 10 100 100 re f");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

}  // namespace KeloBenchTest
