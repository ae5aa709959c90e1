#pragma once
// An external graphics state (ExtGState) resource as the graphics-state writer makes it: the
// entries set on it are written as a direct dictionary. Loading a state from a file and applying
// its entries to drawing are not handled here yet.
#include <memory>
#include <string_view>

#include "core/content/resources/resource.h"
#include "core/objects/model/pdf_object_dictionary.h"

namespace Core {

class CGraphics_State : public Resource {
 public:
  CGraphics_State();
  ~CGraphics_State() override;

  void SetEntry(std::string_view key, std::unique_ptr<PDFObject> value);
  bool IsEmpty() const;
  const PDFObjectDictionary& GetDictionary() const { return *entries_; }

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  // A copy of the entries as a direct dictionary.
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override {}

 private:
  std::unique_ptr<PDFObjectDictionary> entries_;
};

}  // namespace Core
