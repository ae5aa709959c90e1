#pragma once
// The caret (subtype Caret): a plain markup marking where text is to be inserted, drawn from the
// appearance its file gives. RD and Sy are not read; a rewritten caret keeps them as loaded.

#include "core/annots/markup/markup_annotation.h"

namespace Core {

class CaretAnnotation : public MarkupAnnotation {
 public:
  explicit CaretAnnotation(Repository* repository) : MarkupAnnotation(repository, kCaret) {}

 protected:
  void WriteOwnEntries(PDFObjectDictionary& dictionary) override;
  std::vector<std::string_view> OwnKeys() const override { return {"Subtype"}; }
};

}  // namespace Core
