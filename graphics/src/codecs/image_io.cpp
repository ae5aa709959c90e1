/*
 * Turns files or memory into bitmaps and bitmaps into files, choosing the codec by content when
 * loading and by extension when saving. Loading matches the stream's first bytes against known
 * signatures, rewinds it and hands it to a decoder; the resulting rows and palette are copied into
 * a new Bitmap. Saving picks the encoder first, writes to a temporary path and commits it as the
 * last step. While decoding or encoding, Exception passes through and other standard exceptions
 * become out-of-memory, load or save errors.
 */
#include "codecs/image_io.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "codecs/codecs.h"
#include "graphics/exception.h"
#include "graphics/tiff_pages.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Graphics {

namespace {
std::wstring AsciiLower(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

enum class FileKind { Unknown, Png, Jpeg, Gif, Bmp, Tiff };

FileKind KindOf(const std::array<unsigned char, 8>& head, std::size_t length) {
  // The length is passed because a TIFF signature holds a zero byte, where a string comparison
  // would stop: "MM\0*" would match on its two letters alone. Input shorter than a signature
  // cannot match it, so the zeros filling the rest of head are not taken for content.
  auto starts = [&](const char* magic, std::size_t n) {
    return length >= n && std::memcmp(head.data(), magic, n) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return FileKind::Png;
  if (starts("\xff\xd8\xff", 3)) return FileKind::Jpeg;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return FileKind::Gif;
  if (starts("BM", 2)) return FileKind::Bmp;
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return FileKind::Tiff;
  return FileKind::Unknown;
}

// The image of an open stream; TIFF is read from `path`, and refused when there is none.
ImageData Decode(FilePointer file, const std::filesystem::path* path) {
  if (!file) ThrowFailedToLoad();
  std::array<unsigned char, 8> head{};
  const std::size_t length = std::fread(head.data(), 1, head.size(), file.get());
  // The decoders read from the start of the stream, so the bytes taken for the signature are given
  // back.
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) ThrowFailedToLoad();
  switch (KindOf(head, length)) {
    case FileKind::Png: return DecodePng(file.get());
    case FileKind::Jpeg: return DecodeJpeg(file.get());
    case FileKind::Gif: return DecodeGif(file.get());
    case FileKind::Bmp: return DecodeBmp(file.get());
    case FileKind::Tiff:
      if (!path) break;
      // TIFF is read through the path, so this stream is no longer needed and is closed first.
      file.reset();
      return DecodeTiff(*path);
    case FileKind::Unknown: break;
  }
  ThrowFailedToLoad();
}

// The decoder runs inside the try, so failures in it are translated too. A stated resolution
// counts only when both axes are positive: 300 x 0 loads at 96 x 96.
std::shared_ptr<Bitmap> Load(const std::function<ImageData()>& decode, bool keepResolution = false) {
  try {
    const ImageData image = decode();
    // A file that states no resolution counts as 96 dpi, the screen's.
    const bool stated = keepResolution && image.dpiX > 0.0f && image.dpiY > 0.0f;
    auto bitmap = NewShared<Bitmap>(Size<int>(image.width, image.height), image.format, stated ? image.dpiX : 96.0f,
                                    stated ? image.dpiY : 96.0f);
    bitmap->CopyFromMemory(nullptr, image.pixels.data(), image.stride, image.stride);
    if (!image.palette.empty()) {
      bitmap->SetPalette(
          std::make_shared<Palette>(image.palette.data(), static_cast<unsigned int>(image.palette.size())));
    }
    return bitmap;
  } catch (const Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base, which would report it as a failed load.
    ThrowOutOfMemory();
  } catch (const std::exception&) {
    ThrowFailedToLoad();
  }
}
}  // namespace

std::wstring ExtensionOfPath(const std::wstring& path) {
  const std::size_t dot = path.rfind(L'.');
  std::wstring extension = dot == std::wstring::npos ? path : path.substr(dot + 1);
  // The lowered copy serves only the comparison: "JPG" becomes "jpeg", while "PNG" keeps its case
  // and is lowered in SaveImageFile.
  if (AsciiLower(extension) == L"jpg") extension = L"jpeg";
  return extension;
}

void SaveImageFile(const BitmapSource& source, const std::wstring& path, const std::wstring& extension) {
  const Size<int> size = source.GetSize();
  if (size.width <= 0 || size.height <= 0) return;
  const std::wstring name = AsciiLower(extension);
  enum class Encoder { Png, Jpeg, Gif, Bmp, Tiff } encoder;
  if (name == L"png") {
    encoder = Encoder::Png;
  } else if (name == L"jpeg") {
    encoder = Encoder::Jpeg;
  } else if (name == L"gif") {
    encoder = Encoder::Gif;
  } else if (name == L"bmp") {
    encoder = Encoder::Bmp;
  } else if (name == L"tiff") {
    encoder = Encoder::Tiff;
  } else {
    // Raised before the temporary file is created, so an unknown extension leaves the disk
    // untouched.
    throw Exception(ErrorText::UnknownFileFormat);
  }
  try {
    // Through the atomic-write helper: the file is replaced only once complete, and a failure or
    // an exception leaves it as it was with no temporary file beside it.
    Platform::AtomicFile output;
    if (output.Create(Platform::ToPath(path)) != Platform::Error::Success) ThrowFailedToSave();
    if (encoder == Encoder::Tiff) {
      EncodeTiff(source, output.TemporaryPath());
    } else {
      FilePointer file(std::fopen(output.TemporaryPath().c_str(), "wb"));
      if (!file) ThrowFailedToSave();
      switch (encoder) {
        case Encoder::Png: EncodePng(source, file.get()); break;
        case Encoder::Jpeg: EncodeJpeg(source, file.get()); break;
        case Encoder::Gif: EncodeGif(source, file.get()); break;
        case Encoder::Bmp: EncodeBmp(source, file.get()); break;
        case Encoder::Tiff: break;
      }
      // Buffered bytes may fail to be written only now, so the flush and the error flag are
      // checked while the stream is still open.
      const bool written = std::fflush(file.get()) == 0 && !std::ferror(file.get());
      // release() keeps FileCloser from closing the stream a second time. The close stands first
      // in the condition, so it happens even after a failed flush.
      if (std::fclose(file.release()) != 0 || !written) ThrowFailedToSave();
    }
    if (output.Commit() != Platform::Error::Success) ThrowFailedToSave();
  } catch (const Exception&) {
    throw;
  } catch (const std::bad_alloc&) {
    ThrowOutOfMemory();
  } catch (const std::exception&) {
    // A name that cannot be a file name, and the like.
    ThrowFailedToSave();
  }
}

std::shared_ptr<Bitmap> LoadImageFile(const std::wstring& path, bool stated) {
  const std::filesystem::path file = Platform::ToPath(path);
  return Load([&] { return Decode(FilePointer(std::fopen(file.c_str(), "rb")), &file); }, stated);
}

int CountTiffPages(const std::wstring& path) {
  const std::filesystem::path file = Platform::ToPath(path);
  std::array<unsigned char, 8> head{};
  FilePointer stream(std::fopen(file.c_str(), "rb"));
  if (!stream) return 0;
  const std::size_t length = std::fread(head.data(), 1, head.size(), stream.get());
  // Other formats answer 0 here without reaching the TIFF reader.
  if (KindOf(head, length) != FileKind::Tiff) return 0;
  stream.reset();
  return CountTiffImages(file);
}

std::shared_ptr<Bitmap> LoadTiffPage(const std::wstring& path, int page) {
  const std::filesystem::path file = Platform::ToPath(path);
  // No signature check here: the TIFF decoder gets the path directly, and true keeps the page's
  // stated resolution.
  return Load([&] { return DecodeTiff(file, page); }, true);
}

std::shared_ptr<Bitmap> LoadImageMemory(const void* data, std::size_t size) {
  if (!data || size == 0) ThrowFailedToLoad();
  // The decoders read streams; a read-only stream over the caller's bytes copies nothing.
  return Load([&] { return Decode(FilePointer(::fmemopen(const_cast<void*>(data), size, "rb")), nullptr); });
}

}  // namespace Graphics
