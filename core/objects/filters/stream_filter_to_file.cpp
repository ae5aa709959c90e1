/*
 * Inflates a stream from its position in the PDF file block by block into an atomic output file.
 * The filter check comes first, so an unsuitable stream creates no output. Commit is the last
 * step, and each earlier return leaves the target unreplaced.
 */
#include "core/objects/filters/stream_filter_to_file.h"

#include <fstream>
#include <vector>

#include "core/objects/filters/flate_filter.h"
#include "core/objects/model/pdf_object_stream.h"
#include "platform/atomic_file.h"

namespace Core {
namespace {

// Accepts the name alone or an array holding just that name; a longer chain would need further
// decoding.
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
    // A short read at the end of the file still reports its bytes through gcount; later reads give
    // 0.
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

  // Through the atomic-write helper: a failure leaves an existing target as it was.
  Platform::AtomicFile out;
  if (out.Create(target) != Platform::Error::Success) return false;
  FileByteSource source(in);
  // The default arguments select predictor 1, which means no prediction.
  CFlate_Filter filter;
  filter.Reset(&source);
  std::vector<std::uint8_t> block(65536);
  std::size_t total = 0;
  for (;;) {
    const std::size_t got = filter.Read(block.data(), block.size());
    if (got == 0) break;
    // The limit is tested before writing, and total never exceeds maxOutput, so the subtraction
    // cannot wrap.
    if (got > maxOutput - total || out.Write(block.data(), got) != Platform::Error::Success) return false;
    total += got;
  }
  // Data that is not Flate at all inflates to nothing; a cut stream keeps what it gave.
  if (total == 0 && !filter.DataError().empty()) return false;
  return out.Commit() == Platform::Error::Success;
}

}  // namespace Core
