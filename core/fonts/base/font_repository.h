#pragma once
// The document's fonts: the factory that the document's repository calls for resources of kind
// Font. It owns the one FreeType library of the document's fonts; a font is made by the font
// factory on the first request of its object and loaded there, and the document's repository
// shares it for every later request of the same reference.

#include <memory>

#include "core/document/document/resource_repository.h"
#include "core/fonts/base/font_factory.h"

namespace Core {

class CFree_Type;
class FontResource;

class FontRepository {
 public:
  // Raises CFont_Exception when FreeType cannot start.
  explicit FontRepository(FontConstructors constructors);
  ~FontRepository();
  FontRepository(const FontRepository&) = delete;
  FontRepository& operator=(const FontRepository&) = delete;

  // Makes and loads the font of a resolved font object; `reference` is the one it was reached
  // through (null for a direct object). Errors of the factory and the load pass through.
  std::shared_ptr<FontResource> Create(Repository& repository, const PDFObject& object,
                                       const PDFObjectReference* reference);

  CFree_Type* GetFreeType() const { return freeType_.get(); }

  // The factory of kind Font for the document's repository; it keeps the font repository alive.
  static ResourceFactory MakeFactory(std::shared_ptr<FontRepository> fonts);

 private:
  FontConstructors constructors_;
  std::unique_ptr<CFree_Type> freeType_;
};

}  // namespace Core
