#pragma once
// One press of the left button over page text: the press places the document's text caret in the
// phrase under the pointer, the moves extend its selection to the phrase under the pointer, the
// release ends the extension. The caret holds and shows the selection; this object only follows
// the pointer. A press beside the text starts the selection at the first phrase the drag reaches.
// GUI thread only.

#include "common/math/point.h"

namespace Core {
class CCaret;
class CPhrase;
class Document;
}  // namespace Core

namespace View {
class DocumentView;
}

namespace Tools {

class TextSelectionDrag {
 public:
  TextSelectionDrag(View::DocumentView& view, Core::Document& document);

  // Points in view client pixels. Each answers the cursor: 2 over text, else 0.
  int OnButtonDown(const Math::Point& point);
  int OnMove(bool leftDown, const Math::Point& point);
  int OnButtonUp(const Math::Point& point);

  // The press lay on text.
  bool StartedOnText() const { return start_.phrase != nullptr; }
  // Some text was reached: the caret holds a position placed by this drag.
  bool HasPlacedCaret() const { return placed_; }
  int GetStartPage() const { return start_.page; }

  // The phrase under a client point, with its page and the point in that page's space; no
  // phrase where no text lies, page -1 outside every page.
  struct Position {
    Math::Point point;
    int page = -1;
    Core::CPhrase* phrase = nullptr;
  };
  Position HitText(const Math::Point& point) const;

 private:
  Core::CCaret* Caret() const;
  // Moves the caret to the phrase at the position; extends the selection when `extend`.
  bool MoveCaret(const Position& at, bool extend);

  View::DocumentView& view_;
  Core::Document& document_;
  Position start_;
  Position current_;
  bool placed_ = false;
};

}  // namespace Tools
