#include "main/document/pdf_document.h"

#include "core/objects/crypt/pdf_file_security.h"
#include "main/dialogs/dialog_text.h"
#include "main/document/document_ui.h"

PDFDocument::PDFDocument(DocumentUi& ui) : ui_(ui) {}

bool PDFDocument::IsModified() const {
  if (viewRotation_ && viewRotation_() != 0) return true;
  return unsavedNew_ || modified_;
}

void PDFDocument::SetPathName(const std::filesystem::path& path) {
  pathName_ = path;
  if (!path.empty()) title_ = FileStem(path);
}

std::wstring PDFDocument::DisplayName() const {
  if (!pathName_.empty()) return FileStem(pathName_);
  if (!title_.empty()) return title_;
  return DialogTextById(61443, L"Untitled");
}

bool PDFDocument::RequestPassword() {
  const auto handler = GetPDFFile().GetSecurityHandler();
  if (!IsEncrypted() || !handler || handler->AuthenticateUser(L"")) return true;
  const std::wstring prompt =
      FormatText(DialogText(L"IDS_DOC_PROTECTED_OPEN_PSWD", L"The document \"%1%\" is protected. Enter the password:"),
                 GetFilePath().filename().wstring());
  // A wrong password is not reported: the prompt comes back until the right one or Cancel.
  while (const auto password = ui_.AskPassword(prompt))
    if (handler->AuthenticateUser(*password)) return true;
  return false;
}

std::wstring FileStem(const std::filesystem::path& path) { return path.filename().stem().wstring(); }

std::wstring FormatText(std::wstring text, const std::wstring& argument) {
  for (std::size_t at = text.find(L"%1%"); at != std::wstring::npos; at = text.find(L"%1%", at + argument.size()))
    text.replace(at, 3, argument);
  return text;
}
