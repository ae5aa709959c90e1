// Opening a file from arbitrary bytes as the reader does (header, cross-reference sections and
// streams, the rebuild by scanning, object streams, the security handler with the empty
// password), then resolving every object the table names and decoding every stream's data under
// the normal output ceilings. A stream that can be read in blocks is read so first, in blocks of
// a size its number picks, and must give what the whole decode gives.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/temp_files.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/filters/stream_decode_reader.h"
#include "core/objects/model/pdf_objects.h"

namespace {

using namespace Core;
namespace fs = std::filesystem;

// The reader opens files by path: one scratch file per process, rewritten for each input.
class ScratchFile {
 public:
  ScratchFile() : path_(Common::MakeTempFilePath(L".pdf")) {}
  ~ScratchFile() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const fs::path& Write(const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
  }

 private:
  fs::path path_;
};

// The numbers and generations the table holds now (a rebuild may replace the table while
// objects are read, so it is never walked while reading).
std::vector<PDFObjectReference> Listed(PDFFile& file, const std::set<std::int32_t>& done) {
  std::vector<PDFObjectReference> out;
  const CPDF_Xref_Table* table = file.GetXrefTable();
  if (!table) return out;
  for (const auto& [number, entry] : table->GetEntries()) {
    if (done.count(number) != 0) continue;
    out.emplace_back(number, entry.type == 1 ? entry.generation : std::uint16_t{0});
  }
  return out;
}

// The stream's data through the block reader, when it can be read so, against the whole decode.
void CompareBlockRead(PDFFile& file, PDFObjectStream& stream, std::int32_t number) {
  const auto reader = file.OpenDecodedReader(stream);
  if (!reader) return;
  const std::size_t block = 1 + static_cast<std::size_t>(number) % 4099;
  std::string blocks;
  std::vector<std::uint8_t> buffer(block);
  for (std::size_t got; (got = reader->Read(buffer.data(), block)) > 0;)
    blocks.append(reinterpret_cast<const char*>(buffer.data()), got);
  if (!reader->Succeeded()) return;
  std::string whole;
  if (!file.AppendDecodedData(stream, whole)) {
    std::fprintf(stderr, "object %d: read in blocks, but its whole decode failed\n", number);
    std::abort();
  }
  if (whole != blocks) {
    std::fprintf(stderr, "object %d: %zu bytes read in blocks, %zu decoded whole\n", number, blocks.size(),
                 whole.size());
    std::abort();
  }
}

void ReadEverything(PDFFile& file) {
  std::set<std::int32_t> done;
  // A rebuild while reading can list new objects: read those too, once.
  for (int round = 0; round < 2; ++round) {
    const std::vector<PDFObjectReference> references = Listed(file, done);
    if (references.empty()) return;
    for (const PDFObjectReference& reference : references) {
      done.insert(reference.GetNumber());
      try {
        PDFObject* object = file.LoadObjByRef(reference);
        if (object->GetType() != EPOT_Stream) continue;
        auto& stream = static_cast<PDFObjectStream&>(*object);
        CompareBlockRead(file, stream, reference.GetNumber());
        file.EnsureStreamLoaded(stream);
        stream.ReleaseData();
      } catch (const CCore_Exception&) {
        // Refused with the core's error: the next object is read all the same.
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ScratchFile scratch;
  const fs::path& path = scratch.Write(data, size);
  CriticalSection documentLock;
  PDFFile file(documentLock);
  try {
    file.Load(path);
    if (auto handler = file.GetSecurityHandler()) handler->AuthenticateUser(L"");
    ReadEverything(file);
  } catch (const CCore_Exception&) {
    // Refused with the core's error.
  } catch (const std::length_error&) {
    throw;  // a size nobody bounded
  } catch (const std::out_of_range&) {
    throw;  // an index nobody checked
  } catch (const std::logic_error&) {
    // The security handler refuses an Encrypt dictionary it cannot use.
  }
  return 0;
}
