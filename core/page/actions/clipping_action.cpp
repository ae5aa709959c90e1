/*
 * Edits the target's clipping by setting a newly built list in place of the old one; Change picks
 * Add or Remove and runs it under the page's content lock.
 */
#include "core/page/actions/clipping_action.h"

#include "core/content/elements/clipping.h"
#include "core/page/actions/action_page.h"
#include "core/page/actions/clipping_target.h"

namespace Core {

ClippingAction::ClippingAction(int mode, PageElement& target, std::shared_ptr<CClip_Object> clip, int page,
                               const Math::Rectangle& rect)
    : RollableAction(mode, page), target_(target), clip_(std::move(clip)), rect_(rect) {}

void ClippingAction::Change(Document* document, bool add) {
  ChangeContent(document, page_, [&](PageElementSequence&) { add ? Add() : Remove(); });
}

void ClippingAction::Add() { SetClipping(target_, CClipping::With(GetClipping(target_), clip_)); }

void ClippingAction::Remove() {
  const std::shared_ptr<CClipping> current = GetClipping(target_);
  if (!current) return;
  // A new list without the first entry holding the clip object; other holders keep the old one.
  auto rest = std::make_shared<CClipping>();
  bool found = false;
  for (const auto& clip : current->Clips()) {
    // With clips A, B, A and A held, the rest is B, A: a clip present twice loses one entry per
    // removal.
    if (!found && clip == clip_) {
      found = true;
      continue;
    }
    rest->AddClip(clip);
  }
  // Without a match the element keeps its present list object, not an equal copy.
  if (!found) return;
  SetClipping(target_, rest->GetCount() ? rest : nullptr);
}

ActionLocation ClippingAction::Location() const { return ActionLocation{page_, RectangleCentre(rect_)}; }

}  // namespace Core
