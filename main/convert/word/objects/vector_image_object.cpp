/*
 * Collects the outline of one drawing as a list of path commands and hands it, with the painting
 * parameters, to the vector image writer. The list's order is the outline's order.
 * SetGraphicsParameters must run before Write, and TransformPaths after the last command is added,
 * as it reaches only commands already in the list.
 */
#include "main/convert/word/objects/vector_image_object.h"

#include <cmath>

#include "main/convert/word/objects/vector_image_writer.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"

namespace Converter::WordConverter {

void VectorImageObject::Write(GlobalContext& context, int layer) {
  // parameters_ stays null until SetGraphicsParameters runs; until then nothing is written.
  if (context.mainStream == nullptr || !parameters_) return;
  VectorDrawing drawing{
      paths_,         parameters_, &context.mainStream->GetStream(), placement_.flipped, placement_.rotation,
      GetHyperlink(), layer};
  WriteVectorImage(drawing);
}

void VectorImageObject::AddBegin(const Math::Point& p) { paths_.push_back(std::make_shared<PathBegin>(p)); }

void VectorImageObject::AddLine(const Math::Point& from, const Math::Point& to) {
  paths_.push_back(std::make_shared<PathLine>(from, to));
}

void VectorImageObject::AddCCurve(const Math::Point& from, const Math::Point& c1, const Math::Point& c2,
                                  const Math::Point& to) {
  paths_.push_back(std::make_shared<PathCCurve>(from, c1, c2, to));
}

void VectorImageObject::AddVCurve(const Math::Point& from, const Math::Point& c2, const Math::Point& to) {
  paths_.push_back(std::make_shared<PathVCurve>(from, c2, to));
}

void VectorImageObject::AddYCurve(const Math::Point& from, const Math::Point& c1, const Math::Point& to) {
  paths_.push_back(std::make_shared<PathYCurve>(from, c1, to));
}

void VectorImageObject::AddClose() { paths_.push_back(std::make_shared<PathClose>()); }

void VectorImageObject::AddRect(float x, float y, float width, float height) {
  paths_.push_back(std::make_shared<PathRect>(x, y, width, height));
}

void VectorImageObject::ReplaceTrailingBegin(const Math::Point& p) {
  // Only a move at the very end is swapped; after a line or in an empty list nothing changes.
  if (!paths_.empty() && paths_.back()->GetType() == Path::kBegin) paths_.back() = std::make_shared<PathBegin>(p);
}

void VectorImageObject::SetGraphicsParameters(const Core::GraphicsStateParams& state, std::int32_t paintOperation) {
  auto parameters = std::make_shared<GraphicsParametrs>();
  // A length under the matrix: the width scaled by the mean of the matrix's two scales.
  const Math::MatrixElements m = state.matrix.GetElements();
  // The determinant is the area factor and its root the length factor: a = 2, d = 8, b = c = 0
  // gives 4, so a width of 1.5 becomes 6. fabs keeps a mirroring matrix, whose determinant is
  // negative, from giving NaN.
  const double scale = std::sqrt(std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c));
  parameters->lineWidth = static_cast<float>(state.lineWidth * scale);
  parameters->state = state;
  parameters->paintOperation = paintOperation;
  parameters_ = std::move(parameters);
}

void VectorImageObject::TransformPaths(const Math::Matrix& pageTransform, const Math::Matrix& elementMatrix) {
  // Changes the commands in place, so a second call would map them twice.
  for (const auto& path : paths_) path->Transform(pageTransform, elementMatrix);
}

}  // namespace Converter::WordConverter
