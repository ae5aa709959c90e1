/*
 * Makes an image's path act as a clip, both on a render target and in written content. On a
 * target, the image's matrix is multiplied onto the current transform, the path is built as
 * geometry in the image's own space, and the fill rule is set from the image's even-odd clip flag
 * before the geometry is used. In content, the matrix decides whether the path is written plain,
 * between a matrix and its inverse, or with its points already mapped.
 */
#include "core/content/elements/vector_clip_object.h"

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/transform_vector_visitor.h"
#include "core/content/elements/vector_image.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {
namespace {

constexpr std::uint32_t kClipShade = 0x33A00A0A;

void WriteMatrix(OutputBuffer& out, const Math::Matrix& matrix) {
  // Adding 0 turns the negative zeros of an inverse into plain ones ("-0.0000" reads badly).
  const auto m = matrix.GetElements();
  const Math::Matrix clean(m.a + 0.0f, m.b + 0.0f, m.c + 0.0f, m.d + 0.0f, m.e + 0.0f, m.f + 0.0f);
  out.WriteStdString(clean.ToContentString());
  out.WriteString(" cm\n");
}

}  // namespace

CVector_Clip_Object::CVector_Clip_Object(std::shared_ptr<VectorImage> image)
    : CClip_Object(EPath), image_(std::move(image)) {}

CVector_Clip_Object::~CVector_Clip_Object() = default;

Math::Rectangle CVector_Clip_Object::GetBoundingBox() { return image_ ? image_->GetBoundingRect() : Math::Rectangle(); }

// The transform is put back at the end, but the clip stays on the target for what is drawn next.
void CVector_Clip_Object::Apply(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !image_ || !target) return;
  const Graphics::Matrix saved = target->GetTransform();
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, image_->GetParams().matrix));
  const auto geometry = image_->BuildGeometry(target->GetTransform());
  geometry->SetFillRule(image_->IsClipEvenOdd() ? Graphics::FillRule::EvenOdd : Graphics::FillRule::NonZero);
  // The flag is a reference and may have changed while the geometry was built, so it is read
  // again; a cancelled call still reaches the restore below.
  if (!cancel) target->ClipGeometry(geometry, Graphics::CombineMode::Intersect);
  target->SetTransform(saved);
}

void CVector_Clip_Object::Draw(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !image_ || !target) return;
  Graphics::RenderStateGuard guard(target);
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, image_->GetParams().matrix));
  const auto geometry = image_->BuildGeometry(target->GetTransform());
  geometry->SetFillRule(image_->IsClipEvenOdd() ? Graphics::FillRule::EvenOdd : Graphics::FillRule::NonZero);
  target->FillGeometry(geometry, std::make_shared<Graphics::SolidBrush>(kClipShade));
}

// Without a path nothing is written, not even the clip operator.
void CVector_Clip_Object::Write(OutputBuffer& out, PageRepository&, PDFFile*) {
  if (!image_ || !image_->GetPath()) return;
  const Math::Matrix& matrix = image_->GetParams().matrix;
  if (IsExactIdentity(matrix)) {
    image_->GetPath()->Write(out);
  } else if (IsInvertible(matrix)) {
    WriteMatrix(out, matrix);
    image_->GetPath()->Write(out);
  } else {
    // No inverse would restore the matrix: write the path already in page space.
    TransformVectorVisitor visitor(matrix);
    image_->GetPath()->Accept(visitor);
    visitor.GetResult().Write(out);
    // The visitor receives elements, not the path's closed flag, so the close is added from the
    // source path.
    if (image_->GetPath()->IsClosed()) out.WriteString("h\n");
  }
  out.WriteString(image_->IsClipEvenOdd() ? "W* n\n" : "W n\n");
  // The matrix is undone by its inverse, as q and Q around the path would drop the new clip as
  // well. A matrix of 2 0 0 2 10 20 is followed by 0.5 0 0 0.5 -5 -10.
  if (!IsExactIdentity(matrix) && IsInvertible(matrix)) {
    const Math::Matrix inverse = matrix.GetInverse();
    if (!IsExactIdentity(inverse)) WriteMatrix(out, inverse);
  }
}

}  // namespace Core
