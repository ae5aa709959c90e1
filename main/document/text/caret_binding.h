#pragma once
// Binds a document's caret to its page container for the scope of a run that types into pages,
// and detaches it afterwards. GUI thread only.

#include "core/text/caret.h"

namespace Documents {

class CaretBinding {
 public:
  explicit CaretBinding(Core::CCaret& caret) : caret_(caret) {
    if (caret_.GetBoundContainer()) caret_.Detach();
    caret_.BindPageContainer();
  }
  ~CaretBinding() { caret_.Detach(); }
  CaretBinding(const CaretBinding&) = delete;
  CaretBinding& operator=(const CaretBinding&) = delete;

 private:
  Core::CCaret& caret_;
};

}  // namespace Documents
