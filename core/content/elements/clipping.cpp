#include "core/content/elements/clipping.h"

#include "core/content/elements/clip_object.h"

namespace Core {

CClipping::~CClipping() = default;

std::shared_ptr<CClipping> CClipping::With(const std::shared_ptr<CClipping>& base, std::shared_ptr<CClip_Object> clip) {
  auto list = base ? std::make_shared<CClipping>(*base) : std::make_shared<CClipping>();
  list->AddClip(std::move(clip));
  return list;
}

void CClipping::AddClip(std::shared_ptr<CClip_Object> clip) {
  if (clip) clips_.push_back(std::move(clip));
}

Math::Rectangle CClipping::GetBoundingBox() const {
  Math::Rectangle box;
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    Math::Rectangle next = clips_[i]->GetBoundingBox();
    next.Normalize();
    if (i == 0) {
      box = next;
    } else {
      box.Intersect(next);
    }
  }
  return box;
}

void CClipping::Apply(const DrawContext& context, const bool& cancel) const {
  for (const auto& clip : clips_) {
    if (cancel) return;
    clip->Apply(context, cancel);
  }
}

void CClipping::Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) const {
  for (const auto& clip : clips_) clip->Write(out, resources, file);
}

void CClipping::DrawClips(const DrawContext& context) const {
  const bool never = false;
  for (const auto& clip : clips_) clip->Draw(context, never);
}

}  // namespace Core
