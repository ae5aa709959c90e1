#pragma once
// The caret as an edit found it or left it: the page set bound on the calling thread, the anchor
// and the position.

#include "core/text/caret.h"
#include "core/text/text_position.h"

namespace Core {

struct CaretState {
  const PageContainer* container = nullptr;
  TextPosition anchor;
  TextPosition position;

  static CaretState Of(const CCaret& caret) {
    return CaretState{caret.GetBoundContainer(), caret.GetAnchor(), caret.GetPosition()};
  }
};

}  // namespace Core
