// The XML archives of the service records (client settings, conversion settings and contexts,
// session ids, the previewer switch) over arbitrary bytes, as another process or an old install
// may have stored them. A text that reads is written again, and that text must read back to the
// same record (compared by its text, as the records have no equality of their own).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/conversion/archive_error.h"
#include "common/conversion/xml_archive.h"

namespace {

template <typename Record>
void RoundTrip(std::string_view text, const char* kind) {
  Record record;
  try {
    Common::FromXmlArchive(text, record);
  } catch (const Common::Conversion::ArchiveError&) {
    return;
  }
  const std::string written = Common::ToXmlArchive(record);
  Record again;
  try {
    Common::FromXmlArchive(written, again);
  } catch (const Common::Conversion::ArchiveError& error) {
    std::fprintf(stderr, "%s: the written archive does not read back: %s\n%s\n", kind, error.what(), written.c_str());
    std::abort();
  }
  if (Common::ToXmlArchive(again) != written) {
    std::fprintf(stderr, "%s: the written archive reads back as another record\n%s\n", kind, written.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the record, so that each one's fields are reached from its own seeds.
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: RoundTrip<Common::Conversion::ClientSettings>(text, "client settings"); break;
    case 1: RoundTrip<Common::Conversion::ConversionSettings>(text, "conversion settings"); break;
    case 2: RoundTrip<Common::Conversion::ConversionContext>(text, "conversion context"); break;
    case 3: RoundTrip<Common::SessionIdContext>(text, "session id"); break;
    default: RoundTrip<Common::Aidwarden::PreviewerSwitcherContext>(text, "previewer switch"); break;
  }
  return 0;
}
