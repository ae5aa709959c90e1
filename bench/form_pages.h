#pragma once
// The generated forms of the form benchmarks: text fields, each merged with its widget, 100 to a
// letter page in rows of four, with a value and a Helvetica DA. The form's default resources
// give Helv as Helvetica, so appearances can be built with the font the DA names.

#include <algorithm>
#include <string>

#include "testing/pdf_builder.h"

namespace FormBench {

constexpr int kPerPage = 100;

inline std::string FormPdf(int fields) {
  KeloTest::PdfBuilder pdf;
  const int pages = (fields + kPerPage - 1) / kPerPage;
  const int firstField = 10 + pages;
  std::string kids, all;
  for (int page = 0; page < pages; ++page) {
    std::string annots;
    for (int i = page * kPerPage; i < std::min(fields, (page + 1) * kPerPage); ++i) {
      const int number = firstField + i;
      const int row = i % kPerPage;
      const std::string rect = std::to_string(20 + (row % 4) * 140) + " " + std::to_string(20 + (row / 4) * 30) + " " +
                               std::to_string(150 + (row % 4) * 140) + " " + std::to_string(40 + (row / 4) * 30);
      pdf.AddObject(number, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (field" + std::to_string(i) + ") /V (value " +
                                std::to_string(i) + ") /Rect [" + rect + "] /P " + std::to_string(10 + page) +
                                " 0 R /DA (/Helv 10 Tf 0 g) >>");
      annots += std::to_string(number) + " 0 R ";
      all += std::to_string(number) + " 0 R ";
    }
    pdf.AddObject(10 + page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>");
    kids += std::to_string(10 + page) + " 0 R ";
  }
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 3 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  pdf.AddObject(3, "<< /Fields [" + all + "] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 4 0 R >> >> >>");
  pdf.AddObject(4, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddXrefSection("/Size " + std::to_string(firstField + fields) + " /Root 1 0 R");
  return pdf.Bytes();
}

}  // namespace FormBench
