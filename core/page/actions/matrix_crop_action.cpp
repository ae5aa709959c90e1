/*
 * Hands the matrix of either direction to CropToMatrix under the page's content lock.
 */
#include "core/page/actions/matrix_crop_action.h"

#include "core/page/actions/action_page.h"

namespace Core {

void MatrixCropAction::Change(Document* document, const Math::Matrix& matrix) {
  ChangeContent(document, page_, [&](PageElementSequence&) { GetElement().CropToMatrix(matrix); });
}

}  // namespace Core
