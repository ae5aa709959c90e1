#pragma once
// The factory of the XObject kind for a document's repository: image streams (Subtype Image or
// Alpha) become image XObjects, Subtype PS PostScript XObjects, and every other stream (Subtype
// Form, missing or unknown) a form XObject.

#include "core/document/document/resource_repository.h"

namespace Core {

ResourceFactory MakeXObjectFactory();

}  // namespace Core
