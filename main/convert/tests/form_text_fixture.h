#pragma once
// A page for the conversions of text drawn through forms: its content is the caller's, with
// Helvetica as /F1, Helvetica whose codes 1 and 2 are its fi and fl (a ToUnicode map gives two
// letters each) as /F2, a form of text as /Fm1, a form that draws /Fm1 moved as /Fm2 and a form in
// /F2 as /Fm3.

#include <filesystem>
#include <string>

#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace ConverterFixtures {

inline std::filesystem::path WriteFormTextPage(const std::filesystem::path& path, const std::string& content) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  const std::string fonts = "/Font << /F1 5 0 R /F2 6 0 R >>";
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << " + fonts +
                       " /XObject << /Fm1 8 0 R /Fm2 9 0 R /Fm3 10 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(6,
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding /WinAnsiEncoding "
                "/Differences [1 /fi /fl] >> /ToUnicode 7 0 R >>");
  pdf.AddStream(7, "",
                "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Ligatures def "
                "1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfchar <01> <00660069> <02> <0066006C> "
                "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end");
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 400 100] /Resources << " + fonts;
  pdf.AddStream(8, form + " >>", "BT /F1 10 Tf 0 0 Td (words inside a form) Tj ET");
  pdf.AddStream(9, form + " /XObject << /Fm1 8 0 R >> >> /Matrix [1 0 0 1 0 20]", "q 1 0 0 1 100 200 cm /Fm1 Do Q");
  pdf.AddStream(10, form + " >>", "BT /F2 10 Tf 0 0 Td (a \001le to \002oat) Tj ET");
  pdf.AddXrefSection("/Size 11 /Root 1 0 R");
  KeloTest::WriteFile(path, pdf.Bytes());
  return path;
}

// The page with every case at once: text of the page, a form, the form at twice the size and
// again moved, inside a clip that shows it, a form inside a form, ligatures on the page and in a
// form.
inline std::string EveryFormTextCase() {
  return "BT /F1 12 Tf 72 740 Td (the page line) Tj ET\n"
         "q 1 0 0 1 72 660 cm /Fm1 Do Q\n"
         "q 2 0 0 2 72 600 cm /Fm1 Do Q q 1 0 0 1 320 560 cm /Fm1 Do Q\n"
         "q 60 490 300 40 re W n 1 0 0 1 72 500 cm /Fm1 Do Q\n"
         "/Fm2 Do\n"
         "BT /F2 12 Tf 72 200 Td (de\001ne the \002ow) Tj ET q 1 0 0 1 72 120 cm /Fm3 Do Q\n";
}

}  // namespace ConverterFixtures
