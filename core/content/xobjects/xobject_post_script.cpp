/*
 * Recognises PostScript XObject streams for the repository and makes an object with nothing to
 * draw or read, which saves itself as a clone of its reference.
 */
#include "core/content/xobjects/xobject_post_script.h"

#include <stdexcept>

#include "core/objects/model/pdf_objects.h"

namespace Core {

XObjectPostScript::~XObjectPostScript() = default;

ResourceFactory XObjectPostScript::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    if (object.GetType() != EPOT_Stream) return nullptr;
    const PDFObject* subtype = static_cast<const PDFObjectStream&>(object).Get("Subtype");
    if (!subtype || subtype->GetType() != EPOT_Name || !static_cast<const PDFObjectName&>(*subtype).Is("PS")) {
      return nullptr;
    }
    auto xobject = std::make_shared<XObjectPostScript>();
    // An indirect stream is loaded through its reference, the thing DoSave later clones; a direct
    // one has only the object itself to load from.
    xobject->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
    return xobject;
  };
}

}  // namespace Core
