#pragma once
// URI: a resource to open, its bytes as the file gives them.

#include <string>

#include "core/document/actions/pdf_action.h"

namespace Core {

class PDFActionURI : public PDFAction {
 public:
  PDFActionURI(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded);
  PDFActionURI(IObjectStore& file, CPDF_Root* catalog, std::string uri);

  const std::string& GetURI() const { return uri_; }
  void SetURI(std::string uri) { uri_ = std::move(uri); }

 protected:
  void WriteEntries(PDFObjectDictionary& dictionary) const override;
  std::vector<std::string_view> ModelledKeys() const override { return {"S", "URI"}; }

 private:
  std::string uri_;
};

}  // namespace Core
