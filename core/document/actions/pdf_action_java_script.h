#pragma once
// JavaScript: a script, kept as text (running it belongs to the form's script engine).

#include <string>

#include "core/document/actions/pdf_action.h"

namespace Core {

class PDFActionJavaScript : public PDFAction {
 public:
  // JS as a string or a stream; a stream that cannot be decoded, or any other kind, leaves the
  // script empty.
  PDFActionJavaScript(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);
  PDFActionJavaScript(IObjectStore& file, CPDF_Root* catalog, std::wstring script);

  const std::wstring& GetScript() const { return script_; }
  void SetScript(std::wstring script) { script_ = std::move(script); }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "JS"}; }

 private:
  std::wstring script_;
};

}  // namespace Core
