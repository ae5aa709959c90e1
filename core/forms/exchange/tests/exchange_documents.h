#pragma once
// What the form-data tests share: a form of the cases that matter for export (values of every
// kind, a parent with kids, flags 8 and 4, text in UTF-16, names that need encoding, a required
// signature field, an empty required field) and a record of what the form told the user.

#include <string>
#include <vector>

#include "core/forms/exchange/form_messages.h"
#include "core/forms/fields/tests/form_documents.h"
#include "testing/scratch_folder.h"

namespace ExchangeTest {

struct RecordedMessages : Core::IFormMessages {
  void ShowRequiredFieldEmpty(const std::wstring& fullName) override { emptyRequired.push_back(fullName); }
  std::vector<std::wstring> emptyRequired;
};

// Field 30 ("req") is required and empty: select it away to export the rest.
// Every terminal field is merged with its widget on the one page, as other readers expect.
inline std::string ExchangeForm() {
  using FormTest::Widget;
  return FormTest::FormFile("/Fields [5 0 R 6 0 R 7 0 R 10 0 R 12 0 R 13 0 R 14 0 R 15 0 R 30 0 R]",
                            "5 0 R 6 0 R 8 0 R 9 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 30 0 R",
                            {
                                {5, Widget("/FT /Tx /T (a) /V (x)")},
                                {6, FormTest::CheckWidget("Yes", "/FT /Btn /T (b) /V /Yes /AS /Yes")},
                                {7, "<< /T (p) /Kids [8 0 R 9 0 R] >>"},
                                {8, Widget("/FT /Tx /T (q) /Parent 7 0 R /V (1)")},
                                {9, Widget("/FT /Tx /T (r) /Parent 7 0 R /V (2)")},
                                {10, "<< /T (hidden) /Ff 8 /Kids [11 0 R] >>"},
                                {11, Widget("/FT /Tx /T (k) /Parent 10 0 R /V (secret)")},
                                {12, Widget("/FT /Tx /T (four) /Ff 4 /V (shown)")},
                                {13, Widget("/FT /Tx /T <FEFF0418043C044F> /V <FEFF00E9D83DDE00>")},
                                {14, Widget("/FT /Tx /T (x&y= z) /V (a&b=c d)")},
                                {15, Widget("/FT /Sig /T (sig) /Ff 2")},
                                {30, Widget("/FT /Tx /T (req) /Ff 2")},
                                {99, FormTest::kAppearance},
                            });
}

inline Core::FieldReference ByName(const std::wstring& name) { return {nullptr, name, true}; }

struct FormFixture {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;

  FormFixture() {
    document = FormTest::OpenBytes(folder / "form.pdf", ExchangeForm());
    if (document) FormTest::LoadAllAnnotations(*document);
  }
  Core::AcroForm& Form() { return FormTest::FormOf(*document); }
};

}  // namespace ExchangeTest
