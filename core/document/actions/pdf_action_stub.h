#pragma once
// The kinds kept without fields of their own (Thread, Sound, Movie, Rendition, Trans, GoTo3DView):
// written back, they carry their loaded entries over unchanged.

#include "core/document/actions/pdf_action.h"

namespace Core {

class PDFActionStub : public PDFAction {
 public:
  PDFActionStub(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded, Kind kind)
      : PDFAction(file, catalog, &loaded, kind) {}
};

}  // namespace Core
