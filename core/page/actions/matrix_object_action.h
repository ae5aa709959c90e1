#pragma once
// Moves, scales or turns a painting element by giving it a new matrix; undo gives it back the old
// one. The builder sets both matrices after construction (both start as the identity). Undo and
// redo show the middle of the element's unit square under the matrix it gets.

#include "common/math/matrix.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class GraphicsObject;

class MatrixObjectAction : public RollableAction {
 public:
  // The element belongs to the page's content.
  MatrixObjectAction(GraphicsObject& element, int page) : RollableAction(0, page), element_(element) {}

  void SetMatrices(const Math::Matrix& oldMatrix, const Math::Matrix& newMatrix) {
    oldMatrix_ = oldMatrix;
    newMatrix_ = newMatrix;
  }
  const Math::Matrix& GetOldMatrix() const { return oldMatrix_; }
  const Math::Matrix& GetNewMatrix() const { return newMatrix_; }

  void Apply(Document* document) override { Change(document, newMatrix_); }
  void Revert(Document* document) override { Change(document, oldMatrix_); }
  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 protected:
  // Under the page's content lock, then the page is refreshed; nothing without the page.
  virtual void Change(Document* document, const Math::Matrix& matrix);
  GraphicsObject& GetElement() const { return element_; }

 private:
  GraphicsObject& element_;
  Math::Matrix oldMatrix_;
  Math::Matrix newMatrix_;
};

}  // namespace Core
