#include "core/objects/filters/stream_filter_to_file.h"

#include <fstream>
#include <system_error>

#include "common/temp_files.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/model/pdf_object_stream.h"

namespace Core {
namespace {

bool IsPlainFlate(const PDFObjectStream& stream) {
  const StreamEntries& entries = stream.GetEntries();
  if (entries.filterName) return entries.filterName->Is("FlateDecode");
  if (entries.filterArray && entries.filterArray->Size() == 1) {
    const PDFObject* only = entries.filterArray->Get(0);
    return only->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(only)->Is("FlateDecode");
  }
  return false;
}

class FileByteSource : public IByteSource {
 public:
  explicit FileByteSource(std::ifstream& in) : in_(in) {}
  std::size_t Read(std::uint8_t* out, std::size_t count) override {
    in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in_.gcount());
  }

 private:
  std::ifstream& in_;
};

}  // namespace

bool InflateStreamToFile(const PDFObjectStream& stream, const std::filesystem::path& pdfFile,
                         const std::filesystem::path& target, std::size_t maxOutput) {
  if (!IsPlainFlate(stream)) return false;
  std::ifstream in(pdfFile, std::ios::binary);
  if (!in || !in.seekg(static_cast<std::streamoff>(stream.GetDataPosition()))) return false;

  // A name of its own beside the target, so the rename replaces the target in one step.
  std::filesystem::path temporary = target;
  temporary += L"." + Common::NewUniqueName() + L".part";
  bool ok = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    FileByteSource source(in);
    CFlate_Filter filter;
    filter.Reset(&source);
    std::uint8_t block[65536];
    std::size_t total = 0;
    ok = true;
    for (;;) {
      const std::size_t got = filter.Read(block, sizeof block);
      if (got == 0) break;
      if (got > maxOutput - total) {
        ok = false;
        break;
      }
      out.write(reinterpret_cast<const char*>(block), static_cast<std::streamsize>(got));
      total += got;
    }
    // Data that is not Flate at all inflates to nothing; a cut stream keeps what it gave.
    if (total == 0 && !filter.DataError().empty()) ok = false;
    out.close();
    ok = ok && out.good();
  }
  std::error_code ignored;
  if (ok) {
    std::filesystem::rename(temporary, target, ignored);
    if (ignored) ok = false;
  }
  if (!ok) std::filesystem::remove(temporary, ignored);
  return ok;
}

}  // namespace Core
