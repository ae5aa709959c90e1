/*
 * Joins class choice, construction and loading into one call and wraps that call as a callback; no
 * font is remembered here, so two calls make two fonts.
 */
#include "core/fonts/base/font_repository.h"

#include "core/document/document/repository.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/faces/free_type.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

FontRepository::FontRepository(FontConstructors constructors)
    : constructors_(std::move(constructors)), freeType_(std::make_unique<CFree_Type>()) {}

// Defined here, where CFree_Type is a complete type, because the unique_ptr member must be able to
// delete it.
FontRepository::~FontRepository() = default;

std::shared_ptr<FontResource> FontRepository::Create(Repository& repository, const PDFObject& object,
                                                     const PDFObjectReference* reference) {
  auto font = CreateFontResource(repository, freeType_.get(), object, constructors_);
  // When a reference is given, the font is loaded through it, although its class was chosen from
  // the resolved object.
  font->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
  return font;
}

ResourceFactory FontRepository::MakeFactory(std::shared_ptr<FontRepository> fonts) {
  return [fonts = std::move(fonts)](Repository& repository, const PDFObject& object,
                                    const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    return fonts->Create(repository, object, reference);
  };
}

}  // namespace Core
