#pragma once
// What the comment tool commands share: their permission kinds and the dependents every one of
// them refreshes, so that the tool commands' checked states follow the view's tool.

#include "main/command/actions/frame_accessors.h"
#include "main/command/permissions/document_permissions.h"

namespace CommentTools {

// Permission kinds.
inline constexpr unsigned kTextMarkup = 11;
inline constexpr unsigned kNotes = 16;
inline constexpr unsigned kLinks = 23;
inline constexpr unsigned kStamps = 24;
inline constexpr unsigned kShapes = 25;
inline constexpr unsigned kInk = 27;

inline bool Allowed(unsigned kind) {
  DocumentPermissions* permissions = GetActiveDocumentPermissions();
  return !permissions || permissions->IsAllowed(kind, true);
}

inline bool Offered(unsigned kind) {
  DocumentPermissions* permissions = GetActiveDocumentPermissions();
  return !permissions || permissions->IsOffered(kind);
}

}  // namespace CommentTools
