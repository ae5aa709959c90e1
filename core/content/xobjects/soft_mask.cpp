#include "core/content/xobjects/soft_mask.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/functions/function.h"
#include "core/content/images/xobject.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

namespace {

// The masks whose groups this thread is drawing, by their shared cache.
thread_local std::vector<const void*> rendering;

// Renderings made inside another mask's group, kept in their caches only until the outermost
// rendering is done: after it they would only be used again under the same outer rendering,
// which its own cache already holds. A deep nest of masks then holds one rendering per level
// while it draws, not one per level for good.
struct NestedRendering {
  std::weak_ptr<void> cache;
  std::shared_ptr<Graphics::Bitmap> mask;
};
thread_local std::vector<NestedRendering> nested;

// The device bounds of a group's corners under `m`; false when they are not finite.
bool DeviceBounds(Math::Tetragon corners, const Math::Matrix& m, Math::Rectangle& bounds) {
  m.TransformTetragon(corners);
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Math::Point& p : corners.q) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return false;
  bounds = Math::Rectangle(minX, minY, maxX, maxY);
  return true;
}

// A whole-pixel device rectangle: x0, y0 inclusive, x1, y1 exclusive.
struct PixelArea {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelArea&) const = default;
  void Limit(const PixelArea& other) {
    x0 = std::max(x0, other.x0);
    y0 = std::max(y0, other.y0);
    x1 = std::min(x1, other.x1);
    y1 = std::min(y1, other.y1);
  }
};

// The pixels a device rectangle touches, grown by `margin` pixels on every side.
PixelArea Pixels(const Math::Rectangle& rect, float margin) {
  return PixelArea{
      std::floor(std::min(rect.left, rect.right) - margin), std::floor(std::min(rect.top, rect.bottom) - margin),
      std::ceil(std::max(rect.left, rect.right) + margin), std::ceil(std::max(rect.top, rect.bottom) + margin)};
}

// Rec. 601 luminosity of 0x..RRGGBB, as the imaging library's grey conversion weighs it.
std::uint8_t Luminosity(std::uint32_t rgb) {
  return static_cast<std::uint8_t>((151u * ((rgb >> 8) & 0xFF) + 77u * ((rgb >> 16) & 0xFF) + 28u * (rgb & 0xFF)) >> 8);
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
  const Math::Matrix device = context.GetTransform();
  const Math::Matrix m = groupMatrix_ * device;
  Math::Rectangle bounds;
  if (!DeviceBounds(group_->GetTetragon(), m, bounds)) return;

  // The mask covers the group's device bounds and two pixels more (backdrop all round, which
  // the clamped brush repeats beyond), within the target and the current clip: a mask drawn
  // only where the element can reach.
  PixelArea area = Pixels(bounds, 2);
  area.Limit(PixelArea{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
  const PixelArea unclipped = area;
  Math::Rectangle clip = context.GetClip();
  if (params.clipping) {
    const Math::Rectangle box = params.clipping->GetBoundingBox();
    if (clip.IsEmpty()) {
      clip = box;
    } else if (!box.IsEmpty()) {
      clip.Intersect(box);
    }
  }
  if (!clip.IsEmpty()) area.Limit(Pixels(TransformBounds(device, clip), 1));
  if (area.IsEmpty()) {
    // Nothing of the group falls where the element can paint: the backdrop's value everywhere.
    target->SetOpacityMask(std::make_shared<Graphics::SolidBrush>(OutsideValue()), Graphics::SoftMaskType::Alpha);
    return;
  }
  const auto e = m.GetElements();
  const Math::Matrix rendering(e.a, e.b, e.c, e.d, e.e - area.x0, e.f - area.y0);

  std::shared_ptr<Graphics::Bitmap> mask;
  try {
    mask = Rendered(rendering, Math::Rectangle(area.x0, area.y0, area.x1, area.y1));
  } catch (const std::runtime_error&) {
    // The group cannot be drawn into a mask (it uses the mask itself): drawn without it.
    return;
  }
  if (!mask) return;
  if (!(area == unclipped)) {
    // Beyond a mask cut short by the clip the brush would repeat its edge: the element is held
    // to the mask's pixels, which the clip's own pixels lie within anyway.
    const Graphics::Matrix saved = target->GetTransform();
    target->SetTransform(Graphics::Matrix());
    auto rectangle = std::make_shared<Graphics::Geometry>();
    rectangle->Rectangle(Graphics::Rect<float>(area.x0, area.y0, area.x1, area.y1));
    target->ClipGeometry(std::move(rectangle), Graphics::CombineMode::Intersect);
    target->SetTransform(saved);
  }
  auto brush = std::make_shared<Graphics::BitmapBrush>(mask);
  brush->SetTransform(Graphics::Matrix(1, 0, 0, 1, area.x0, area.y0));
  brush->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
  const auto type = luminosity_ ? Graphics::SoftMaskType::Luminosity : Graphics::SoftMaskType::Alpha;
  if (params.Extras().alphaIsShape) {
    target->SetShapeMask(brush, type);
  } else {
    target->SetOpacityMask(brush, type);
  }
}

std::uint32_t SoftMask::OutsideValue() const {
  // An alpha mask is 0 where its group paints nothing; a luminosity mask is the backdrop's
  // luminosity there (black when none is given). Both go through the transfer function.
  std::uint8_t value = luminosity_ && backdrop_ ? Luminosity(backdrop_->GetRGB(0)) : 0;
  if (transfer_) {
    const std::vector<float> out = transfer_->Evaluate({static_cast<float>(value) / 255.0f});
    if (!out.empty() && std::isfinite(out[0]))
      value = static_cast<std::uint8_t>(std::clamp(out[0], 0.0f, 1.0f) * 255.0f);
  }
  return static_cast<std::uint32_t>(value) << 24;
}

std::shared_ptr<Graphics::Bitmap> SoftMask::Rendered(const Math::Matrix& matrix, const Math::Rectangle& area) {
  const int width = static_cast<int>(std::fabs(area.right - area.left));
  const int height = static_cast<int>(std::fabs(area.top - area.bottom));
  if (width <= 0 || height <= 0) return nullptr;
  Cache& cache = *cache_;
  if (std::find(rendering.begin(), rendering.end(), &cache) != rendering.end()) {
    throw CResources_Exception(ObjectError::CannotLoad,
                               "Error while drawing soft mask: its group uses the mask itself");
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
    if (rendering.empty()) ForgetNestedRenderings();
    throw;
  }
  rendering.pop_back();
  {
    std::lock_guard guard(cache.lock);
    cache.renderings.push_front(Rendering{matrix, area, mask});
    if (cache.renderings.size() > kCachedRenderings) cache.renderings.pop_back();
    ++cache.renders;
  }
  if (rendering.empty()) {
    ForgetNestedRenderings();
  } else {
    nested.push_back(NestedRendering{cache_, mask});
  }
  return mask;
}

void SoftMask::ForgetNestedRenderings() {
  for (const NestedRendering& made : nested) {
    const auto cache = std::static_pointer_cast<Cache>(made.cache.lock());
    if (!cache) continue;
    std::lock_guard guard(cache->lock);
    cache->renderings.remove_if([&](const Rendering& kept) { return kept.mask == made.mask; });
  }
  nested.clear();
}

std::shared_ptr<Graphics::Bitmap> SoftMask::Render(const Math::Matrix& matrix, int width, int height) {
  auto colour = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(colour, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  // A luminosity mask is the group composited over its backdrop, an opaque colour (black when
  // none is given): what the group paints with alpha lets the backdrop through. An alpha mask
  // is the group's own alpha; its backdrop does not count.
  const std::uint32_t backdrop = luminosity_ ? (backdrop_ ? backdrop_->GetRGB(0) : 0u) | 0xFF000000u : 0u;
  target->Clear(backdrop);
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
  // On this target of its own the group needs no layer (which would hold four more buffers of
  // the mask's size for every mask nested in its group); a knockout group keeps it. The box
  // clips where it does not lie along the pixel grid; along it, the parts of the margin the
  // content strays into are put back to the backdrop afterwards.
  auto* form = dynamic_cast<XObjectForm*>(group_.get());
  const bool direct = form && !(form->GetGroup() && form->GetGroup()->knockout);
  const auto e = (form ? form->GetMatrix() * matrix : matrix).GetElements();
  const bool aligned = e.b == 0 && e.c == 0;
  std::exception_ptr failure;
  try {
    if (direct) {
      form->DrawContentOnly(context, !aligned, cancel);
    } else {
      group_->Draw(context, params, cancel);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  target->EndPaint();
  if (failure) std::rethrow_exception(failure);
  if (direct && aligned) ResetMargin(*colour, matrix, backdrop);

  auto mask = std::make_shared<Graphics::Bitmap>(
      Graphics::Size<int>(width, height), luminosity_ ? Graphics::PixelFormat::Gray8 : Graphics::PixelFormat::Alpha8,
      96.0f, 96.0f);
  mask->CopyFromBitmap(nullptr, colour, nullptr);
  colour.reset();
  if (transfer_) ApplyTransfer(*mask);
  return mask;
}

void SoftMask::ResetMargin(Graphics::Bitmap& colour, const Math::Matrix& matrix, std::uint32_t backdrop) const {
  Math::Rectangle bounds;
  if (!DeviceBounds(group_->GetTetragon(), matrix, bounds)) return;
  const auto size = colour.GetSize();
  // Pixels the box covers at least half of stay, as the box's own clip would keep them.
  const auto edge = [](float v, int limit) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, static_cast<float>(limit))));
  };
  const int x0 = edge(bounds.left, size.width), x1 = std::max(x0, edge(bounds.right, size.width));
  const int y0 = edge(std::min(bounds.top, bounds.bottom), size.height);
  const int y1 = std::max(y0, edge(std::max(bounds.top, bounds.bottom), size.height));
  const Graphics::Rect<int> strips[] = {
      {0, 0, size.width, y0}, {0, y1, size.width, size.height}, {0, y0, x0, y1}, {x1, y0, size.width, y1}};
  for (const auto& strip : strips) {
    if (strip.right > strip.left && strip.bottom > strip.top) colour.ColorFill(&strip, backdrop);
  }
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
