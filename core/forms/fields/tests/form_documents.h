#pragma once
// What the form tests share: documents whose pages read their annotations and whose form is the
// interactive form, opened from a path or from bytes built in the test, and small form files
// built object by object.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/annots/annotations/tests/annotation_documents.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "testing/pdf_builder.h"

namespace FormTest {

inline Core::DocumentServices Services() {
  Core::DocumentServices services = AnnotationTest::Services();
  services.createForm = Core::AcroForm::Factory();
  return services;
}

// Null when the file does not open.
inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(Services());
  if (!document->Load(path)) return nullptr;
  return document;
}

inline std::unique_ptr<KeloTest::OpenDocument> OpenBytes(const std::filesystem::path& path, const std::string& bytes) {
  KeloTest::WriteFile(path, bytes);
  return Open(path);
}

inline Core::AcroForm& FormOf(Core::Document& document) {
  return dynamic_cast<Core::AcroForm&>(*document.GetAcroForm());
}

// Every page's annotations read, so that every widget is bound to its field.
inline void LoadAllAnnotations(Core::Document& document) {
  for (int index = 0; index < document.GetPageCount(); ++index) AnnotationTest::ManagerOf(document, index);
}

// A one-page file: catalog 1, pages 2, page 3 with the widgets `annots` (text of an array's
// inside), AcroForm 4 with `acroForm` (entries), and the further objects by number.
inline std::string FormFile(const std::string& acroForm, const std::string& annots,
                            const std::map<int, std::string>& objects) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + annots + "] >>");
  pdf.AddObject(4, "<< " + acroForm + " >>");
  int size = 5;
  for (const auto& [number, body] : objects) {
    pdf.AddObject(number, body);
    size = std::max(size, number + 1);
  }
  pdf.AddXrefSection("/Size " + std::to_string(size) + " /Root 1 0 R");
  return pdf.Bytes();
}

// A widget dictionary of page 3 at object `number` (text of its entries besides the widget keys).
inline std::string Widget(const std::string& entries) {
  return "<< /Type /Annot /Subtype /Widget /Rect [10 10 50 30] /P 3 0 R " + entries + " >>";
}

// An empty appearance form, for the states of button widgets.
inline const std::string kAppearance =
    "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream";

// A check-box widget whose on-state is `on`, drawn by the form 99 (kAppearance).
inline std::string CheckWidget(const std::string& on, const std::string& entries) {
  return Widget("/AP << /N << /" + on + " 99 0 R /Off 99 0 R >> >> " + entries);
}

}  // namespace FormTest
