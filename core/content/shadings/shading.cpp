/*
 * Creates shadings from document objects, reads their common entries and paints them. The factory
 * picks the kind by its number and loads it. For painting, Draw settles the area in the shading's
 * space, asks CreateBrush for a brush and fills that area. CreateBrush goes to the kind's
 * MakeBrush only when the cache has no brush for the target's transform.
 */
#include "core/content/shadings/shading.h"

#include <algorithm>
#include <stdexcept>

#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/content/shadings/shading_axial.h"
#include "core/content/shadings/shading_coons_patch.h"
#include "core/content/shadings/shading_free_gouraud.h"
#include "core/content/shadings/shading_function.h"
#include "core/content/shadings/shading_lattice_gouraud.h"
#include "core/content/shadings/shading_radial.h"
#include "core/content/shadings/shading_tensor_patch.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/brush.h"
#include "graphics/layer_parameters.h"
#include "graphics/render_target.h"

namespace Core {

Shading::Shading() : Resource(ERK_Shading) {}

Shading::~Shading() = default;

std::shared_ptr<Shading> Shading::Create(std::int32_t shadingType) {
  switch (shadingType) {
    case 1: return std::make_shared<ShadingFunction>();
    case 2: return std::make_shared<ShadingAxial>();
    case 3: return std::make_shared<ShadingRadial>();
    case 4: return std::make_shared<ShadingFreeGouraud>();
    case 5: return std::make_shared<ShadingLatticeGouraud>();
    case 6: return std::make_shared<ShadingCoonsPatch>();
    case 7: return std::make_shared<ShadingTensorPatch>();
    default: return nullptr;
  }
}

ResourceFactory Shading::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    const bool stream = object.GetType() == EPOT_Stream;
    // The type is settled here, before GetEntry and the kinds look for entries in the object.
    if (object.GetType() != EPOT_Dictionary && !stream) return nullptr;
    const PDFObject* type = PDFObjectLoad::GetEntry(object, "ShadingType");
    type = type ? type->Resolve(repository.GetPDFFile()) : nullptr;
    if (!type || type->GetType() != EPOT_Int) return nullptr;
    // Kept in 64 bits until the range check, so the cast for Create cannot turn a huge number into
    // a valid type.
    const std::int64_t number = static_cast<const PDFObjectInt&>(*type).GetValue();
    // The meshes keep their data in a stream; types 1 to 3 are read from either.
    if (number < 1 || number > 7 || (number >= 4 && !stream)) return nullptr;
    auto shading = Create(static_cast<std::int32_t>(number));
    try {
      // The reference itself is passed when there is one, not the object behind it, because DoSave
      // hands out a reference.
      shading->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
    } catch (const std::runtime_error&) {
      // The partly loaded shading is dropped here. Exceptions not derived from std::runtime_error,
      // such as std::bad_alloc, pass through to the caller.
      return nullptr;
    }
    return shading;
  };
}

IObjectSource* Shading::FileOf(Repository* repository) { return repository ? repository->GetPDFFile() : nullptr; }

// Resets every common field first, so a second load keeps nothing of the first, including brushes
// built from the old entries. The colour space has to be read before the background, whose Color
// is built on it. Entries of an unexpected type leave their defaults in place.
void Shading::DoLoad(const PDFObject& object, Repository* repository) {
  IObjectSource* file = FileOf(repository);
  colorSpace_.reset();
  background_.reset();
  hasBBox_ = false;
  antiAlias_ = false;
  bbox_ = Math::Rectangle();
  brushes_.Clear();

  if (const PDFObject* space = PDFObjectLoad::GetEntry(object, "ColorSpace")) {
    colorSpace_ = ColorSpace::Get(repository, space);
  } else {
    // Only a missing entry falls back to gray.
    colorSpace_ = ColorSpaceDeviceGray::Instance();
  }
  const PDFObject* background = PDFObjectLoad::GetEntry(object, "Background");
  background = background ? background->Resolve(file) : nullptr;
  if (background && background->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*background);
    std::vector<float> values;
    for (std::size_t i = 0; i < array.Size(); ++i) {
      // Unlike GetPDFObjectNumbers, this resolves references inside the array, so a component may
      // be an indirect number.
      const PDFObject* item = array.Get(i)->Resolve(file);
      if (item && (item->GetType() == EPOT_Int || item->GetType() == EPOT_Real))
        values.push_back(static_cast<const PDFObjectNumber&>(*item).AsReal());
    }
    // Without a colour space the values have no meaning, and the background stays null.
    if (colorSpace_) background_ = std::make_shared<Color>(colorSpace_, values);
  }
  const PDFObject* box = PDFObjectLoad::GetEntry(object, "BBox");
  box = box ? box->Resolve(file) : nullptr;
  if (box && box->GetType() == EPOT_Array) {
    try {
      bbox_ = static_cast<const PDFObjectArray&>(*box).GetRectangle(file);
      bbox_.Normalize();
      // Set last, so that an exception from GetRectangle leaves the shading without a BBox.
      hasBBox_ = true;
    } catch (const std::runtime_error&) {
      // A BBox that is no rectangle is ignored: the shading then covers what it is drawn into.
      bbox_ = Math::Rectangle();
    }
  }
  const PDFObject* antiAlias = PDFObjectLoad::GetEntry(object, "AntiAlias");
  antiAlias = antiAlias ? antiAlias->Resolve(file) : nullptr;
  if (antiAlias && antiAlias->GetType() == EPOT_Bool)
    antiAlias_ = static_cast<const PDFObjectBool&>(*antiAlias).GetValue();
}

std::unique_ptr<PDFObject> Shading::DoSave(Repository*) { return CloneReference(); }

// The colour space, background and BBox stay as they are; DoLoad resets them.
void Shading::DoUnload() { brushes_.Clear(); }

Math::Rectangle Shading::GetBounds() const { return hasBBox_ ? bbox_ : Math::Rectangle(); }

std::shared_ptr<Graphics::Brush> Shading::CreateBrush(const DrawContext& context, float smoothness) {
  const auto& target = context.GetTarget();
  if (!target) return nullptr;
  const BrushCache::Key key = BrushCache::MakeKey(target->GetTransform());
  // The transform alone is the key: while a brush is kept, a call with another clip or smoothness
  // gets the same one. Nothing is locked between Find and Store, so two workers may both miss and
  // build a brush each; each then returns its own.
  if (auto cached = brushes_.Find(key)) return cached;
  auto brush = MakeBrush(context, smoothness);
  brushes_.Store(key, brush);
  return brush;
}

// `cancel` is looked at once, before any work; setting it later does not stop the fill.
void Shading::Draw(const DrawContext& context, float smoothness, const bool& cancel, float opacity) {
  if (cancel) return;
  const auto& target = context.GetTarget();
  if (!target) return;
  Math::Rectangle area = context.GetClip();
  if (hasBBox_) {
    // The BBox replaces the clip as the area to fill; the two are not intersected here.
    area = bbox_;
  } else if (area.IsEmpty()) {
    // An empty clip means "draw everything": the whole target, seen from the shading's space.
    Math::Matrix toDevice;
    ToMathMatrix(toDevice, target->GetTransform());
    // A transform that flattens the plane has no inverse to map the target back with, so nothing
    // is painted.
    if (!IsInvertible(toDevice)) return;
    const Math::Rectangle device(0.0f, static_cast<float>(target->GetHeight()), static_cast<float>(target->GetWidth()),
                                 0.0f);
    // Under a plain scale of 2, a target of 800 x 600 pixels becomes an area of 400 x 300.
    area = TransformBounds(toDevice.GetInverse(), device);
  }
  // Done for all three sources of the area, before the emptiness test and before the edges are
  // handed to Rect.
  area.Normalize();
  if (area.IsEmpty()) return;
  auto brush = CreateBrush(context, smoothness);
  if (!brush) return;
  const Graphics::Rect<float> rect(area.left, area.bottom, area.right, area.top);
  // Full opacity needs no layer, so the common case fills directly.
  if (opacity >= 1.0f) {
    target->FillRectangle(rect, brush);
    return;
  }
  // The fill alpha applies to the shading as to any fill: one layer of it at that opacity (the
  // brush is shared, so its own opacity stays untouched).
  Graphics::LayerParameters layer;
  layer.bound = rect;
  // A negative opacity counts as 0; values of 1 and above have already returned.
  layer.opacity = std::max(opacity, 0.0f);
  layer.isolated = true;
  target->BeginLayer(layer);
  target->FillRectangle(rect, brush);
  // Closes the layer opened above; the fill has to lie between the two calls for the opacity to
  // apply to it.
  target->EndLayer();
}

}  // namespace Core
