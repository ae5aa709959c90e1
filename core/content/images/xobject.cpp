#include "core/content/images/xobject.h"

namespace Core {

XObject::~XObject() = default;

}  // namespace Core
