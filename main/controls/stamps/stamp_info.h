#pragma once
// The records of the stamps the gallery offers: a business stamp (one of the eighteen standard
// drawings, by index), and a custom or dynamic stamp stored by the user as a PDF file with a PNG
// thumbnail beside it. A stored stamp's document and thumbnail are read on first request and kept;
// its recursive lock guards both, so that the same thread may nest the operations. GUI thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace Core {
class Document;
}

namespace Graphics {
class Bitmap;
}

namespace Controls {

struct StampInfo {
  enum Kind : int { kBusiness = 0, kCustom = 1, kDynamic = 2 };

  StampInfo(int kind, std::wstring name, std::wstring filePath)
      : name(std::move(name)), filePath(std::move(filePath)), kind(kind) {}
  virtual ~StampInfo() = default;

  // For a stamp file, its PDF's title (empty until the file is opened).
  std::wstring name;
  // Empty for business stamps and stamps not saved yet.
  std::wstring filePath;
  int kind;
};

struct StampInfoBusiness : StampInfo {
  StampInfoBusiness(int index, std::wstring name) : StampInfo(kBusiness, std::move(name), L""), index(index) {}

  // 0 to 17 in the predefined stamp appearances.
  int index;
};

struct StampInfoCustom : StampInfo {
  // The thumbnail fits page 1 into this many pixels (the gallery item less 10 on every side).
  static constexpr int kThumbnailWidth = 172;
  static constexpr int kThumbnailHeight = 36;

  StampInfoCustom(int kind, std::wstring name, std::wstring filePath, std::wstring thumbnailPath)
      : StampInfo(kind, std::move(name), std::move(filePath)), thumbnailPath(std::move(thumbnailPath)) {}

  void Lock() { lock.lock(); }
  void Unlock() { lock.unlock(); }

  // The document, opened from the file path the first time (its title becomes the name); null
  // when there is none or it cannot be opened.
  std::shared_ptr<Core::Document> GetDocument();
  // Opens the file path; false (no document) when it cannot be read.
  bool LoadDocument();
  // The thumbnail, read from the thumbnail path the first time; null when there is none.
  std::shared_ptr<Graphics::Bitmap> GetThumbnail();
  bool LoadThumbnail();
  // Draws page 1 on white, fitted into 172 x 36 pixels at 96 dpi, and writes it to the thumbnail
  // path (replacing the file whole or not at all); false when there is nothing to draw or the
  // file cannot be written.
  bool RenderThumbnail();
  // Drops the document, deletes the PDF and the thumbnail (a file-system error stops silently),
  // and clears the thumbnail path and the further text; name and file path stay.
  void DeleteFiles();

  std::wstring thumbnailPath;
  std::shared_ptr<Core::Document> document;
  // Filled by the code that makes the record (the custom-stamp dialog, the stamp placement).
  std::wstring further;
  std::shared_ptr<Graphics::Bitmap> thumbnail;
  std::recursive_mutex lock;
};

struct StampInfoDynamic : StampInfoCustom {
  StampInfoDynamic(std::wstring name, std::wstring filePath, std::wstring thumbnailPath)
      : StampInfoCustom(kDynamic, std::move(name), std::move(filePath), std::move(thumbnailPath)) {}
};

// The names of the eighteen standard stamps by index (not translated).
const std::wstring& StandardStampName(int index);
constexpr int kStandardStampCount = 18;

}  // namespace Controls
