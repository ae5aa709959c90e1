#pragma once
// What the comment tool commands share: their permission kinds and the dependents every one of
// them refreshes, so that the tool commands' checked states follow the view's tool.

#include "main/command/actions/frame_accessors.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"

namespace CommentTools {

// Permission kinds.
inline constexpr unsigned kTextMarkup = Command::Permission::kChangeFonts;
inline constexpr unsigned kNotes = Command::Permission::kModifyAnnotations;
inline constexpr unsigned kLinks = Command::Permission::kModifyLinks;
inline constexpr unsigned kStamps = Command::Permission::kModifyStamps;
inline constexpr unsigned kShapes = Command::Permission::kModifyShapes;
inline constexpr unsigned kInk = Command::Permission::kModifyInk;

inline bool Allowed(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsAllowed(kind, true);
}

inline bool Offered(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsOffered(kind);
}

}  // namespace CommentTools
