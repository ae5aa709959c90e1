#pragma once
// What the image group's commands share: their permission kinds, tools and dependents, and the
// test for a selected image (a drawing is not one).

#include <initializer_list>

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_images_port.h"

namespace ImageCommands {

// Permission kinds.
inline constexpr unsigned kCopy = Command::Permission::kCopy;
inline constexpr unsigned kModifyContents = Command::Permission::kModifyContents;
inline constexpr unsigned kInsertImage = Command::Permission::kInsertImage;
inline constexpr unsigned kChangeResolution = Command::Permission::kChangeResolution;
// The transformer kinds the commands test.
inline constexpr unsigned kImageKind = 0x2;
inline constexpr unsigned kCropKind = 0x10;

// Save, undo, redo.
#define KELO_IMAGE_SAVE_UNDO_REDO CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo

inline bool Allowed(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsAllowed(kind, true);
}

inline bool Offered(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsOffered(kind);
}

// A selected image (raster or inline), not a drawing.
inline bool HasSelectedImage(const Command::ViewImagesPort& view) {
  return view.IsTransformerSelected() && view.GetTransformerKind() == kImageKind && !view.IsVectorImageSelected();
}

}  // namespace ImageCommands
