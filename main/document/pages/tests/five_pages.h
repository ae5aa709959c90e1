/*
 * Builds the PDF's bytes in memory under a fixed numbering: shared objects at 1 to 5, pages at
 * even numbers from 10 with their contents one above, and outline items from 30.
 */
#pragma once
// A five-page document for the page workers' tests: pages reading "Page 1" to "Page 5", an outline
// item "Chapter N" for each, and a text field "name" on page 2.

#include <string>

#include "testing/pdf_builder.h"

namespace KeloTest {

inline std::string FivePages() {
  // The /Count values, /Last 34 and /Size 35 are written out below, so a change of kPages must
  // change them too; an eleventh page would take number 30 from the first outline item.
  constexpr int kPages = 5;
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < kPages; ++i) kids += std::to_string(10 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R /AcroForm << /Fields [4 0 R] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count 5 >>");
  pdf.AddObject(3, "<< /Type /Outlines /First 30 0 R /Last 34 0 R /Count 5 >>");
  pdf.AddObject(4, "<< /FT /Tx /T (name) /V (Zoë) /Type /Annot /Subtype /Widget /Rect [72 600 272 620] /P 12 0 R >>");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int i = 0; i < kPages; ++i) {
    const int page = 10 + 2 * i;
    // Index 1 is object 12, the page that the field's /P names, so the two references agree.
    const std::string annots = i == 1 ? " /Annots [4 0 R]" : "";
    pdf.AddObject(page,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Resources << /Font << /F1 5 0 R >> >> "
                  "/Contents " +
                      std::to_string(page + 1) + " 0 R" + annots + " >>");
    pdf.AddStream(page + 1, "", "BT /F1 24 Tf 40 300 Td (Page " + std::to_string(i + 1) + ") Tj ET");
  }
  for (int i = 0; i < kPages; ++i) {
    std::string links = " /Parent 3 0 R";
    // The end items each lack one link: 30 has no /Prev and 34 has no /Next.
    if (i > 0) links += " /Prev " + std::to_string(30 + i - 1) + " 0 R";
    if (i < kPages - 1) links += " /Next " + std::to_string(30 + i + 1) + " 0 R";
    pdf.AddObject(30 + i, "<< /Title (Chapter " + std::to_string(i + 1) + ")" + links + " /Dest [" +
                              std::to_string(10 + 2 * i) + " 0 R /Fit] >>");
  }
  // /Size is one more than the highest object number, 34.
  pdf.AddXrefSection("/Size 35 /Root 1 0 R");
  return pdf.Bytes();
}

}  // namespace KeloTest
