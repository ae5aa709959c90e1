#pragma once
// A small document with two embedded attachments, for the attachment tests: "a.txt" (content
// kAttachmentText, described) and one whose file name tries to leave its folder.

#include <string>

#include "testing/pdf_builder.h"

namespace Core::AttachmentFixture {

inline const std::string kAttachmentText = "hello attachment\n";
inline const std::string kHostileText = "not for /etc";

inline std::string DocumentBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 5 0 R >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "");
  pdf.AddObject(5, "<< /Names [(a.txt) 6 0 R (zz) 8 0 R] >>");
  pdf.AddObject(6, "<< /Type /Filespec /F (a.txt) /UF (a.txt) /EF << /F 7 0 R >> /Desc (first) >>");
  pdf.AddStream(7, "/Params << /Size 17 /ModDate (D:20200102030405+01'00') >>", kAttachmentText);
  pdf.AddObject(8, "<< /Type /Filespec /F (../../etc/pass\\001wd) /EF << /F 9 0 R >> >>");
  pdf.AddStream(9, "", kHostileText);
  pdf.AddXrefSection("/Size 10 /Root 1 0 R");
  return pdf.Bytes();
}

}  // namespace Core::AttachmentFixture
