#pragma once
// The rubber band of the rectangle, circle, line and shape tools: a band on one page that keeps
// what it draws ("RECTANGLE", "CIRCLE", "LINE" or the name of a shape) until its button-up makes
// the annotation.

#include <string>
#include <utility>

#include "main/tools/view_selection.h"

namespace Tools {

class LineAnnotationSelection : public ViewSelection {
 public:
  LineAnnotationSelection(View::BaseDocumentView* view, std::wstring subtype)
      : ViewSelection(view), subtype_(std::move(subtype)) {}

  const std::wstring& GetSubtype() const { return subtype_; }

 private:
  std::wstring subtype_;
};

}  // namespace Tools
