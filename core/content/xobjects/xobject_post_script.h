#pragma once
// A PostScript XObject (Subtype PS): kept as the object it was read from and never drawn.

#include "core/content/images/xobject.h"
#include "core/document/document/resource_repository.h"

namespace Core {

class XObjectPostScript : public XObject {
 public:
  XObjectPostScript() = default;
  ~XObjectPostScript() override;

  // The XObject kind's factory for streams whose Subtype is PS; empty for anything else.
  static ResourceFactory Factory();

  std::int32_t GetSubtype() const override { return EXOS_PostScript; }
  void Draw(const DrawContext&, const GraphicsStateParams&, const bool&) override {}
  Math::Rectangle GetBBox() const override { return Math::Rectangle(); }
  Math::Tetragon GetTetragon() const override { return Math::Tetragon(); }

 protected:
  void DoLoad(const PDFObject&, Repository*) override {}
  // Its own reference: the file keeps the object it was loaded from.
  std::unique_ptr<PDFObject> DoSave(Repository*) override { return CloneReference(); }
  void DoUnload() override {}
};

}  // namespace Core
