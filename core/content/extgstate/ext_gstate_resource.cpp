#include "core/content/extgstate/ext_gstate_resource.h"

#include "core/content/elements/graphics_state_params.h"
#include "core/content/images/xobject.h"
#include "core/content/xobjects/soft_mask.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/text_state.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

// The repository may be gone by now; it gave every font back when it let its resources go.
ExtGStateResource::~ExtGStateResource() = default;

void ExtGStateResource::DoLoad(const PDFObject& object, Repository* repository) {
  CGraphics_State::DoLoad(object, repository);
  if (object.GetType() != EPOT_Dictionary) return;
  text_.ReleaseFont(repository_);
  repository_ = repository;
  text_ = ExtGStateTextEntries::Read(static_cast<const PDFObjectDictionary&>(object), repository);
  if (text_.font) SetPresent(EFont);
  if (text_.knockout) SetPresent(ETextKnockout);
  if (GetSoftMaskObject()) {
    auto mask = std::make_shared<SoftMask>();
    mask->Load(static_cast<const PDFObjectDictionary&>(object).Get("SMask"), repository);
    softMask_ = std::move(mask);
  }
}

void ExtGStateResource::ApplyToGraphicsState(GraphicsStateParams& params) const {
  CGraphics_State::ApplyToGraphicsState(params);
  if (softMask_) params.EditExtras().softMask = softMask_->InForce(params.matrix);
}

void ExtGStateResource::DoUnload() {
  text_.ReleaseFont(repository_);
  // The mask's group was taken from the repository as one use; it goes back with the mask (taken
  // out first, as giving the group back may unload this state again).
  const std::shared_ptr<SoftMask> mask = std::move(softMask_);
  if (mask && mask->GetGroup() && repository_) repository_->ReleaseResource(mask->GetGroup());
  text_ = ExtGStateTextEntries();
}

void ExtGStateResource::ApplyToTextState(TextState& state) const { Core::ApplyToTextState(text_, state); }

ResourceFactory ExtGStateResource::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    if (object.GetType() != EPOT_Dictionary) return nullptr;
    auto state = std::make_shared<ExtGStateResource>();
    state->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
    return state;
  };
}

}  // namespace Core
