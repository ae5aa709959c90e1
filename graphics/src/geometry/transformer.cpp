#include "geometry/transformer.h"

#include <utility>

namespace Graphics {

Transformer::Transformer(const Matrix& matrix, std::shared_ptr<GeometrySink> target)
    : matrix_(matrix), target_(std::move(target)) {}

}  // namespace Graphics
