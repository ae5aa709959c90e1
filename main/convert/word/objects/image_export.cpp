/*
 * Puts a picture shape into the main stream and stores its data as a media part of the own
 * package. Both functions keep one order: shape set up, media name taken, file put on disk, shape
 * pointed at the relationship id, part registered. A failure on the way skips the remaining links
 * of that chain. Export writes bytes held in memory, while ExportImageFile copies a file and then
 * removes the source.
 */
#include "main/convert/word/objects/image_export.h"

#include <fstream>
#include <system_error>

#include "common/files/file_locker.h"
#include "common/text_conversion.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/open_xml_document.h"
#include "main/convert/word/vml/vml_attribute_builder.h"
#include "main/convert/word/vml/vml_shapes.h"
#include "platform/wide_path.h"

namespace Converter::WordConverter {

namespace fs = std::filesystem;

void Export(GlobalContext& context, MainStream& stream, const unsigned char* bytes, std::size_t count,
            const ImagePlacement& placement, const std::shared_ptr<Preprocessing::LinkObject>& link, int zIndex) {
  VmlAttributeBuilder shape(stream.GetStream());
  SetupImageShape(shape, placement, link, zIndex);
  // The driven word processor's dialect embeds pictures as data; only the own package is written.
  if (!context.ownPackage || context.package == nullptr || bytes == nullptr || count == 0) return;
  const OpenXMLDocument::MediaName name = context.package->MakeMediaName(L".jpeg");
  std::ofstream media(name.fullPath, std::ios::binary | std::ios::trunc);
  media.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  // Flushing before the test brings out errors of bytes still buffered, so a full disk is noticed
  // before the shape refers to the part.
  media.flush();
  if (!media) return;
  media.close();
  if (GenerateImageForOpenXML(shape, name.relationshipId)) {
    context.package->AddImage(name.mediaName, name.fullPath, name.relationshipId);
  }
}

void ExportImageFile(GlobalContext& context, MainStream& stream, const fs::path& file, const ImagePlacement& placement,
                     const std::shared_ptr<Preprocessing::LinkObject>& link, int zIndex) {
  VmlAttributeBuilder shape(stream.GetStream());
  SetupImageShape(shape, placement, link, zIndex);
  if (!context.ownPackage || context.package == nullptr) return;
  // The extension keeps its dot, as the literal in Export does: "a.png" gives ".png".
  const OpenXMLDocument::MediaName name = context.package->MakeMediaName(Platform::FromPath(file.extension()));
  const std::wstring mediaPath = Platform::FromPath(name.fullPath);
  const std::wstring sourcePath = Platform::FromPath(file);
  if (context.fileLocker) context.fileLocker->LockForWriting(mediaPath);
  std::error_code error;
  fs::copy_file(file, name.fullPath, fs::copy_options::overwrite_existing, error);
  if (!error && GenerateImageForOpenXML(shape, name.relationshipId)) {
    context.package->AddImage(name.mediaName, name.fullPath, name.relationshipId);
  }
  // Both locks are given up before the removal, since a file still held may resist deletion.
  if (context.fileLocker) {
    context.fileLocker->Unlock(mediaPath);
    context.fileLocker->Unlock(sourcePath);
  }
  fs::remove(file, error);
}

}  // namespace Converter::WordConverter
