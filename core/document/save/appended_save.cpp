/*
 * Both answers combine the optimised-save switch, shared by the whole program, with a temporary
 * FileWriter's view of the file.
 */
#include "core/document/save/appended_save.h"

#include "core/document/save/optimized_save_manager.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/signed_signature_fields.h"

namespace Core {

// Signed fields are looked for only once both other conditions hold.
bool AppendedSave::Applies(PDFFile& file) {
  return !OptimizedSaveManager::Instance().Active && FileWriter(file).CanAppend() && SignedSignatureFields::Exist(file);
}

bool AppendedSave::CanFollow(PDFFile& file) {
  return !OptimizedSaveManager::Instance().Active && FileWriter(file).KeepsSecurity();
}

}  // namespace Core
