#pragma once
// What the edit group's commands share: their permission kinds, the selection and clipboard kinds
// they test, and the permission questions.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"

namespace EditCommands {

// Permission kinds.
inline constexpr unsigned kCopy = Command::Permission::kCopy;
inline constexpr unsigned kCut = Command::Permission::kCut;
inline constexpr unsigned kChangeContent = Command::Permission::kModifyContents;
inline constexpr unsigned kPaste = Command::Permission::kPaste;
inline constexpr unsigned kBringToFront = Command::Permission::kBringToFront;
inline constexpr unsigned kSendToBack = Command::Permission::kSendToBack;
inline constexpr unsigned kAnnotations = Command::Permission::kModifyAnnotations;
inline constexpr unsigned kFillForms = Command::Permission::kFillForms;
// Selection kinds (the transformer's bits).
inline constexpr unsigned kImageKind = 0x2;
inline constexpr unsigned kMultiKind = 0x8;
inline constexpr unsigned kCropKind = 0x10;
inline constexpr unsigned kFieldKind = 0x400;
// The clipboard's bitmap kind.
inline constexpr int kClipboardBitmap = 1;

// Save, undo, redo and the pastes: what a change of the clipboard or of the document touches.
#define KELO_EDIT_SAVE_UNDO_REDO CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo

// Asked with the permission notice when refused.
inline bool Allowed(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsAllowed(kind, true);
}

inline bool Offered(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsOffered(kind);
}

}  // namespace EditCommands
