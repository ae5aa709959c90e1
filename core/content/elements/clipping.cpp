/*
 * Keeps clips as a chain of nodes, each holding its own clips and a count of how many it takes
 * from its base. Single lookups walk the chain, while box, apply, draw and write first flatten it
 * with Clips, so they see the clips in the order added.
 */
#include "core/content/elements/clipping.h"

#include <stdexcept>

#include "core/content/elements/clip_object.h"

namespace Core {

CClipping::~CClipping() {
  // Each node this list alone holds is taken apart here, so a long chain never recurses.
  std::shared_ptr<const CClipping> next = std::move(base_);
  // A count of 1 means only this local holds the node. Its base is moved out before it is
  // released; the loop stops at a node someone else still holds.
  while (next && next.use_count() == 1) {
    std::shared_ptr<const CClipping> after = std::move(const_cast<CClipping&>(*next).base_);
    next = std::move(after);
  }
}

std::shared_ptr<CClipping> CClipping::With(const std::shared_ptr<CClipping>& base, std::shared_ptr<CClip_Object> clip) {
  auto list = std::make_shared<CClipping>();
  if (base && base->GetCount() > 0) {
    list->base_ = base;
    list->baseCount_ = base->GetCount();
  }
  list->AddClip(std::move(clip));
  return list;
}

void CClipping::AddClip(std::shared_ptr<CClip_Object> clip) {
  if (clip) clips_.push_back(std::move(clip));
}

const std::shared_ptr<CClip_Object>& CClipping::GetClip(std::size_t index) const {
  if (index >= GetCount()) throw std::out_of_range("clip index");
  const CClipping* node = this;
  while (index < node->baseCount_) node = node->base_.get();
  // With 3 clips in the base and 1 here, index 3 is this node's clip 0, while index 1 moves on to
  // the base.
  return node->clips_[index - node->baseCount_];
}

std::vector<std::shared_ptr<CClip_Object>> CClipping::Clips() const {
  std::vector<std::shared_ptr<CClip_Object>> clips(GetCount());
  // From the end back: each node fills its own clips, up to the count the next one took of it.
  std::size_t end = clips.size();
  for (const CClipping* node = this; node; node = node->base_.get()) {
    // For that same list, end is 4 and slot 3 is filled first; end then becomes 3, so clips added
    // to the base later are left out.
    for (std::size_t i = end - node->baseCount_; i-- > 0;) clips[node->baseCount_ + i] = node->clips_[i];
    end = node->baseCount_;
  }
  return clips;
}

Math::Rectangle CClipping::GetBoundingBox() const {
  Math::Rectangle box;
  bool first = true;
  for (const auto& clip : Clips()) {
    Math::Rectangle next = clip->GetBoundingBox();
    next.Normalize();
    // The first box is taken as it is, since intersecting with the default box would lose it.
    if (first) {
      box = next;
      first = false;
    } else {
      box.Intersect(next);
    }
  }
  return box;
}

void CClipping::Apply(const DrawContext& context, const bool& cancel) const {
  for (const auto& clip : Clips()) {
    if (cancel) return;
    clip->Apply(context, cancel);
  }
}

void CClipping::Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) const {
  for (const auto& clip : Clips()) clip->Write(out, resources, file);
}

void CClipping::DrawClips(const DrawContext& context) const {
  const bool never = false;
  for (const auto& clip : Clips()) clip->Draw(context, never);
}

}  // namespace Core
