/*
 * Indexes the markups by object number and generation, then looks up each reply's target in that
 * index and attaches the reply to it. Two passes are needed because a reply may come before its
 * target in the list.
 */
#include "core/annots/markup/markup_threads.h"

#include <cstdint>
#include <map>
#include <utility>

#include "core/annots/markup/markup_annotation.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

void LinkMarkupThreads(const std::vector<std::shared_ptr<Annotation>>& markups) {
  using Key = std::pair<std::int32_t, std::uint16_t>;
  std::map<Key, std::shared_ptr<MarkupAnnotation>> byReference;
  for (const auto& annotation : markups) {
    auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(annotation);
    // An annotation without a reference cannot be a target, yet may still reply. On duplicate
    // references emplace keeps the first.
    if (markup && markup->GetReference())
      byReference.emplace(Key{markup->GetReference()->GetNumber(), markup->GetReference()->GetGeneration()}, markup);
  }
  for (const auto& annotation : markups) {
    auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(annotation);
    if (!markup || !markup->GetInReplyTo()) continue;
    const PDFObjectReference& irt = *markup->GetInReplyTo();
    const auto target = byReference.find(Key{irt.GetNumber(), irt.GetGeneration()});
    // An unknown target, or one that is the annotation itself, makes no link.
    if (target == byReference.end() || target->second == markup) continue;
    if (markup->IsGroupMember()) {
      markup->SetGroupParent(target->second);
    } else {
      markup->SetReplyParent(target->second);
    }
  }
}

}  // namespace Core
