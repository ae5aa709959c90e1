#include "core/content/xobjects/soft_mask.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/functions/function.h"
#include "core/content/images/xobject.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

namespace {

// The masks whose groups this thread is drawing, by their shared cache.
thread_local std::vector<const void*> rendering;

// Where the mask lies on one axis of the target: its first pixel, its length in pixels and the
// translation of the rendering matrix, from the group's device bounds starting at `low`, `length`
// pixels long, the device translation `e` and the target's extent.
struct Placement {
  float origin = 0;
  float length = 0;
  float translation = 0;
};

Placement Place(float low, float length, float e, float extent) {
  Placement p;
  if (extent >= length) {
    const float d = std::fmod(low + e, 1.0f) - low;
    if (e >= d) {
      p.origin = std::floor(e - d);
      p.translation = d;
      p.length = length;
    } else {
      p.origin = 0;
      p.translation = e;
      p.length = length + std::floor(e - d);
    }
  } else {
    p.origin = 0;
    p.length = extent;
    p.translation = std::floor(e);
  }
  return p;
}

}  // namespace

SoftMask::SoftMask() : cache_(std::make_shared<Cache>()) {}

SoftMask::~SoftMask() = default;

void SoftMask::SetGroup(std::shared_ptr<XObject> group) { group_ = std::move(group); }
void SoftMask::SetBackdrop(std::shared_ptr<Color> backdrop) { backdrop_ = std::move(backdrop); }
void SoftMask::SetTransfer(std::shared_ptr<Function> transfer) { transfer_ = std::move(transfer); }

void SoftMask::Load(const PDFObject* value, Repository* repository) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObject* resolved = value ? value->Resolve(file) : nullptr;
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resolved);
  if (const PDFObject* subtype = dictionary.Get("S")) {
    subtype = subtype->Resolve(file);
    luminosity_ =
        subtype && subtype->GetType() == EPOT_Name && static_cast<const PDFObjectName&>(*subtype).Is("Luminosity");
  }
  if (const PDFObject* group = dictionary.Get("G"); group && repository) {
    group_ = std::dynamic_pointer_cast<XObject>(repository->GetResource(ERK_XObject, group));
  }
  if (const PDFObject* backdrop = dictionary.Get("BC")) backdrop_ = Color::FromArray(backdrop, repository);
  if (const PDFObject* transfer = dictionary.Get("TR")) transfer_ = Function::Create(transfer, file);
}

std::unique_ptr<PDFObject> SoftMask::Save(Repository* repository) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  if (!group_ || !file) return nullptr;
  std::unique_ptr<PDFObject> group = group_->Save(repository);
  if (!group) return nullptr;
  // Content is written in its own base space, where the "gs" no longer stands under the matrix
  // that put the mask in force: a form around the group carries that matrix.
  if (!groupMatrix_.IsIdentity()) group = WrapGroup(std::move(group), repository);
  if (!group) return nullptr;
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  dictionary->Set("Type", std::make_unique<PDFObjectName>("Mask"));
  dictionary->Set("G", std::move(group));
  dictionary->Set("S", std::make_unique<PDFObjectName>(luminosity_ ? "Luminosity" : "Alpha"));
  if (backdrop_) {
    if (auto components = backdrop_->ToArray()) dictionary->Set("BC", std::move(components));
  }
  // The transfer function shapes the mask as much as the group does: it is written too.
  if (transfer_) {
    if (auto function = transfer_->Save(*file)) dictionary->Set("TR", std::move(function));
  }
  const auto reference = file->AddIndirectObject(dictionary);
  return reference ? std::make_unique<PDFObjectReference>(*reference) : nullptr;
}

std::unique_ptr<PDFObject> SoftMask::WrapGroup(std::unique_ptr<PDFObject> group, Repository* repository) const {
  PDFFile* file = repository->GetPDFFile();
  CMemory_Output_Buffer content;
  content.WriteString("q ");
  content.WriteStdString(groupMatrix_.ToContentString());
  content.WriteString(" cm /Fm0 Do Q");
  auto wrapper = std::make_shared<PDFObjectStream>(content.GetString());
  wrapper->Set("Type", std::make_unique<PDFObjectName>("XObject"));
  wrapper->Set("Subtype", std::make_unique<PDFObjectName>("Form"));
  wrapper->Set("BBox", std::make_unique<PDFObjectArray>(TransformBounds(groupMatrix_, group_->GetBBox())));
  auto attributes = std::make_unique<PDFObjectDictionary>();
  attributes->Set("S", std::make_unique<PDFObjectName>("Transparency"));
  if (const auto* form = dynamic_cast<const XObjectForm*>(group_.get()); form && form->GetGroup()) {
    const auto& record = *form->GetGroup();
    if (record.colorSpace) {
      if (auto space = record.colorSpace->Save(repository)) attributes->Set("CS", std::move(space));
    }
    if (record.isolated) attributes->Set("I", std::make_unique<PDFObjectBool>(true));
    if (record.knockout) attributes->Set("K", std::make_unique<PDFObjectBool>(true));
  }
  wrapper->Set("Group", std::move(attributes));
  auto xobjects = std::make_unique<PDFObjectDictionary>();
  xobjects->Set("Fm0", std::move(group));
  auto resources = std::make_unique<PDFObjectDictionary>();
  resources->Set("XObject", std::move(xobjects));
  wrapper->Set("Resources", std::move(resources));
  const auto reference = file->AddIndirectObject(wrapper);
  return reference ? std::make_unique<PDFObjectReference>(*reference) : nullptr;
}

std::shared_ptr<SoftMask> SoftMask::InForce(const Math::Matrix& groupMatrix) const {
  auto use = std::make_shared<SoftMask>();
  use->luminosity_ = luminosity_;
  use->group_ = group_;
  use->backdrop_ = backdrop_;
  use->transfer_ = transfer_;
  use->groupMatrix_ = groupMatrix;
  use->cache_ = cache_;
  return use;
}

std::size_t SoftMask::GetRenderCount() const {
  std::lock_guard guard(cache_->lock);
  return cache_->renders;
}

void SoftMask::Apply(const DrawContext& context, const GraphicsStateParams& params) {
  const auto& target = context.GetTarget();
  if (!group_ || !target) return;
  const auto size = target->GetSize();
  const float targetWidth = static_cast<float>(size.width), targetHeight = static_cast<float>(size.height);

  const Math::Matrix m = groupMatrix_ * context.GetTransform();
  const auto e = m.GetElements();
  // The group's device bounds, without translation, from all four corners.
  Math::Tetragon corners = group_->GetTetragon();
  Math::Matrix(e.a, e.b, e.c, e.d, 0, 0).TransformTetragon(corners);
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Math::Point& p : corners.q) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  minX -= 2, minY -= 2, maxX += 2, maxY += 2;
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return;
  const Placement x = Place(minX, std::ceil(maxX - minX), e.e, targetWidth);
  const Placement y = Place(minY, std::ceil(maxY - minY), e.f, targetHeight);
  Math::Rectangle area(x.origin, y.origin, x.origin + x.length, y.origin + y.length);
  area.Intersect(Math::Rectangle(0.0f, 0.0f, targetWidth, targetHeight));
  const Math::Matrix rendering(e.a, e.b, e.c, e.d, x.translation, y.translation);

  std::shared_ptr<Graphics::Bitmap> mask;
  try {
    mask = Rendered(rendering, area);
  } catch (const std::runtime_error&) {
    // The group cannot be drawn into a mask (it uses the mask itself): drawn without it.
    return;
  }
  if (!mask) {
    // Nothing of the group falls on the target: the mask hides everything.
    target->SetOpacityMask(std::make_shared<Graphics::SolidBrush>(0x00000000u), Graphics::SoftMaskType::Alpha);
    return;
  }
  auto brush = std::make_shared<Graphics::BitmapBrush>(mask);
  brush->SetTransform(Graphics::Matrix(1, 0, 0, 1, std::min(area.left, area.right), std::min(area.top, area.bottom)));
  brush->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
  const auto type = luminosity_ ? Graphics::SoftMaskType::Luminosity : Graphics::SoftMaskType::Alpha;
  if (params.alphaIsShape) {
    target->SetShapeMask(brush, type);
  } else {
    target->SetOpacityMask(brush, type);
  }
}

std::shared_ptr<Graphics::Bitmap> SoftMask::Rendered(const Math::Matrix& matrix, const Math::Rectangle& area) {
  const int width = static_cast<int>(std::fabs(area.right - area.left));
  const int height = static_cast<int>(std::fabs(area.top - area.bottom));
  if (width <= 0 || height <= 0) return nullptr;
  Cache& cache = *cache_;
  if (std::find(rendering.begin(), rendering.end(), &cache) != rendering.end()) {
    throw std::runtime_error("Error while drawing soft mask: its group uses the mask itself");
  }
  {
    std::lock_guard guard(cache.lock);
    for (auto it = cache.renderings.begin(); it != cache.renderings.end(); ++it) {
      if (it->matrix == matrix && it->area == area) {
        cache.renderings.splice(cache.renderings.begin(), cache.renderings, it);
        return cache.renderings.front().mask;
      }
    }
  }
  // Rendered outside the lock: a group may draw under other masks, which another thread may be
  // rendering with this one in their groups.
  rendering.push_back(&cache);
  std::shared_ptr<Graphics::Bitmap> mask;
  try {
    mask = Render(matrix, width, height);
  } catch (...) {
    rendering.pop_back();
    throw;
  }
  rendering.pop_back();
  std::lock_guard guard(cache.lock);
  cache.renderings.push_front(Rendering{matrix, area, mask});
  if (cache.renderings.size() > kCachedRenderings) cache.renderings.pop_back();
  ++cache.renders;
  return mask;
}

std::shared_ptr<Graphics::Bitmap> SoftMask::Render(const Math::Matrix& matrix, int width, int height) {
  auto colour = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(colour, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(backdrop_ ? (backdrop_->GetRGB(0) | 0xFF000000u) : 0u);
  Graphics::Matrix transform;
  target->SetTransform(ToGraphicsMatrix(transform, matrix));
  DrawContext context(target);
  context.SetScreen(false);
  if (IsInvertible(matrix)) {
    context.SetClip(TransformBounds(
        matrix.GetInverse(), Math::Rectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height))));
  }
  // The group draws at full opacity: the element's own alpha applies once, to the element.
  const GraphicsStateParams params;
  const bool cancel = false;
  std::exception_ptr failure;
  try {
    group_->Draw(context, params, cancel);
  } catch (...) {
    failure = std::current_exception();
  }
  target->EndPaint();
  if (failure) std::rethrow_exception(failure);

  auto mask = std::make_shared<Graphics::Bitmap>(
      Graphics::Size<int>(width, height), luminosity_ ? Graphics::PixelFormat::Gray8 : Graphics::PixelFormat::Alpha8,
      96.0f, 96.0f);
  mask->CopyFromBitmap(nullptr, colour, nullptr);
  if (transfer_) ApplyTransfer(*mask);
  return mask;
}

void SoftMask::ApplyTransfer(Graphics::Bitmap& mask) const {
  // One evaluation per byte value; an output that is missing or not a number keeps the value.
  std::uint8_t table[256];
  for (int v = 0; v < 256; ++v) {
    const std::vector<float> out = transfer_->Evaluate({static_cast<float>(v) / 255.0f});
    const float y = out.empty() || !std::isfinite(out[0]) ? static_cast<float>(v) / 255.0f : out[0];
    table[v] = static_cast<std::uint8_t>(std::clamp(y, 0.0f, 1.0f) * 255.0f);
  }
  const auto size = mask.GetSize();
  const Graphics::Rect<int> whole(0, 0, size.width, size.height);
  Graphics::LockedData data = mask.Lock(&whole, Graphics::LockMode::Write);
  for (int row = 0; row < size.height; ++row) {
    std::uint8_t* line = data.data + static_cast<std::ptrdiff_t>(row) * data.stride;
    for (int column = 0; column < size.width; ++column) line[column] = table[line[column]];
  }
  mask.Unlock();
}

}  // namespace Core
