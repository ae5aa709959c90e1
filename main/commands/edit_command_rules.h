#pragma once
// What the edit group's commands share: their permission kinds, the selection and clipboard kinds
// they test, and the permission questions.

#include "main/command/command_ids.h"
#include "main/command/document_permissions.h"
#include "main/command/frame_accessors.h"

namespace EditCommands {

// Permission kinds.
inline constexpr unsigned kCopy = 6;
inline constexpr unsigned kCut = 7;
inline constexpr unsigned kChangeContent = 8;
inline constexpr unsigned kPaste = 9;
inline constexpr unsigned kBringToFront = 14;
inline constexpr unsigned kSendToBack = 15;
inline constexpr unsigned kAnnotations = 16;
inline constexpr unsigned kFillForms = 29;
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
  DocumentPermissions* permissions = GetActiveDocumentPermissions();
  return !permissions || permissions->IsAllowed(kind, true);
}

inline bool Offered(unsigned kind) {
  DocumentPermissions* permissions = GetActiveDocumentPermissions();
  return !permissions || permissions->IsOffered(kind);
}

}  // namespace EditCommands
