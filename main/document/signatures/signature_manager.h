#pragma once
// The user's stored signatures: for each, NAME.pdf (one page drawing the look of a signature
// field) and NAME.png (its preview) in the ImportedSignatures folder of the program's data. NAME
// comes from the field's full name, made safe as a file name, with "(n)" added while NAME.pdf or
// NAME.png is taken. Entries are ordered by path; files are never deleted here. GUI thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Core {
class Document;
class FormField;
class SignatureWidgetAnnotation;
}  // namespace Core
namespace Math {
class Rectangle;
}
namespace Graphics {
class Bitmap;
}

namespace Documents {

class SignatureManager {
 public:
  struct Entry {
    // The picture beside the PDF; empty when there is none.
    std::filesystem::path preview;
    // The preview as loaded by the first gallery item that drew it.
    std::shared_ptr<Graphics::Bitmap> bitmap;
    // The stored document, loaded on first request.
    std::shared_ptr<Core::Document> document;
  };

  // The side of the square a preview is fitted into, less its margin on each side, in pixels.
  static constexpr int kPreviewBox = 200, kPreviewMargin = 10;

  // Lists `folder` (the program's ImportedSignatures folder when empty; no folder: no entries).
  explicit SignatureManager(std::filesystem::path folder = {});

  // Lists the folder again: every "*.pdf" (the extension exactly so) with its ".png" when there.
  void Load();
  const std::map<std::filesystem::path, Entry>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  Entry* Find(const std::filesystem::path& pdf);
  // The stored document; null when the path is no entry or does not load (tried again next time).
  std::shared_ptr<Core::Document> GetDocument(const std::filesystem::path& pdf);

  // Stores the look of the field's first widget (its normal appearance) from `source`; the new
  // PDF's path, empty when nothing was stored.
  std::filesystem::path Import(Core::Document& source, Core::FormField& field);

  // A new widget of `field` over `rect` (page space of `target`) that shows the stored page as its
  // picture, fitted inside its edge; the caller puts it on its page. Null when the entry does not
  // load.
  std::shared_ptr<Core::SignatureWidgetAnnotation> PlaceSignature(const std::filesystem::path& pdf,
                                                                  Core::Document& target, Core::FormField& field,
                                                                  const Math::Rectangle& rect);
  // The stored document's first field's name (when it has one) and tooltip given to `field`;
  // false when the stored document holds no field.
  bool CopyFieldFromStored(const std::filesystem::path& pdf, Core::FormField& field);

  // The first free base (a path without extension) for a field's full name.
  std::filesystem::path MakeFileBase(const std::wstring& fullName) const;
  // A field name as a file name that stays inside the folder: no path separators, no "..", no
  // control characters; "Signature" when nothing is left.
  static std::wstring SafeFileName(const std::wstring& fullName);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace Documents
