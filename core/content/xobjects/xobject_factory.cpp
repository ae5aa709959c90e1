/*
 * Asks three factories in turn and returns the first resource made; a null from one passes the
 * object to the next.
 */
#include "core/content/xobjects/xobject_factory.h"

#include "core/content/images/xobject_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/content/xobjects/xobject_post_script.h"

namespace Core {

ResourceFactory MakeXObjectFactory() {
  return [image = XObjectImage::Factory(), postScript = XObjectPostScript::Factory(), form = XObjectForm::Factory()](
             Repository& repository, const PDFObject& object,
             const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    for (const ResourceFactory* factory : {&image, &postScript, &form}) {
      if (auto made = (*factory)(repository, object, reference)) return made;
    }
    // The form factory refuses Image, Alpha and PS itself, so such a stream declined earlier ends
    // as null, not as a form.
    return nullptr;
  };
}

}  // namespace Core
