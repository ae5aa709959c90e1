#pragma once
// A phrase group of the text inside form XObjects: its phrases are measured through the placement
// of the forms around them, so that its bounds and ink rectangle lie on the page like those of
// the page's own text.

#include "core/analysis/text/phrases_store_wrapper.h"

namespace Core {

class FormPhrasesStoreWrapper : public PhrasesStoreWrapper {
 public:
  FormPhrasesStoreWrapper(int ordinal, const Math::Matrix& formMatrix)
      : PhrasesStoreWrapper(ordinal), formMatrix_(formMatrix) {}

  Math::Matrix GetPhraseToPage() const override { return formMatrix_; }
  const Math::Matrix& GetFormMatrix() const { return formMatrix_; }

 private:
  Math::Matrix formMatrix_;
};

}  // namespace Core
