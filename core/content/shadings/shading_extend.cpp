/*
 * Reads the two extend flags, leaving false whichever the array does not supply.
 */
#include "core/content/shadings/shading_extend.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

void ReadExtend(const PDFObject* value, IObjectSource* file, bool& start, bool& end) {
  start = end = false;
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  bool* flags[] = {&start, &end};
  std::size_t next = 0;
  // Items that are not booleans are passed over without using up a flag: [5 true] sets start to
  // true and leaves end false.
  for (std::size_t i = 0; i < array.Size() && next < 2; ++i) {
    const PDFObject* item = array.Get(i)->Resolve(file);
    if (item && item->GetType() == EPOT_Bool) *flags[next++] = static_cast<const PDFObjectBool&>(*item).GetValue();
  }
}

}  // namespace Core
