#pragma once
// The phrases some content shows, in content order, as a reader of its text meets them:
// inside marked content, inside the forms that "Do" draws (with the form's matrix and the
// transformation at the "Do"), and nowhere that drawing leaves out (marked content or a form
// whose optional content is hidden). Forms are walked through the content they parsed when they
// loaded; one that deferred its parse and holds no content is parsed for its text alone, and
// nothing of that is kept (XObjectForm::GetTextContent). Forms nest only as deep as drawing lets
// them, and one walk goes through at most XObjectForm::kMaxWalkedElements of their elements.
#include <functional>

#include "common/math/matrix.h"

namespace Core {

class CPhrase;
class PageElementSequence;

class PhraseWalker {
 public:
  // `toPage` maps the phrase's element space (its element matrix already applied) to the space
  // of the walked sequence: the identity for phrases of the sequence itself.
  using Visit = std::function<void(const CPhrase& phrase, const Math::Matrix& toPage)>;

  static void Walk(const PageElementSequence& sequence, const Visit& visit);
};

}  // namespace Core
