#pragma once
// What a deferred form's first parse needs, taken while the form is loaded: the decoded bytes of
// its content and a copy of its Resources entry. A form loaded with its annotation would
// otherwise read its stream object from the file a second time when first drawn, since the
// objects read for loading are let go again. Only small content is kept, and all kept content
// together stays under one bound of bytes (kLimit) for the whole program; a form whose content is
// not kept reads its stream again, as before. The first parse takes the content, which gives its
// bytes back to the bound.
//
// Threads: Take and the destructor may be called from any thread; one instance is used by one
// thread at a time.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Core {

class PDFFile;
class PDFObject;
class PDFObjectStream;

class KeptFormContent {
 public:
  // The bound on all kept content, and on one form's stored and decoded bytes.
  static constexpr std::size_t kLimit = std::size_t{32} << 20;
  static constexpr std::size_t kMaxStoredBytes = std::size_t{16} << 10;
  static constexpr std::size_t kMaxDecodedBytes = std::size_t{64} << 10;

  // The stream's content and resources, or nothing when the content is large, cannot be read, or
  // would pass the bound.
  static std::unique_ptr<KeptFormContent> Take(const PDFObjectStream& stream, PDFFile* file);
  ~KeptFormContent();
  KeptFormContent(const KeptFormContent&) = delete;
  KeptFormContent& operator=(const KeptFormContent&) = delete;

  const std::string& GetContent() const { return content_; }
  // Null when the form has no Resources entry.
  const PDFObject* GetResources() const { return resources_.get(); }

  // What all kept content counts now.
  static std::size_t GetKeptBytes();

 private:
  KeptFormContent(std::string content, std::unique_ptr<PDFObject> resources, std::size_t counted);

  std::string content_;
  std::unique_ptr<PDFObject> resources_;
  std::size_t counted_;
};

}  // namespace Core
