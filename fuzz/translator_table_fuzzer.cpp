// A translation table over arbitrary bytes (the tables are XML a translator edits): read, and
// looked up. The reader never raises for a table's content, so any exception is a fault.

#include <cstddef>
#include <cstdint>
#include <span>

#include "language_presenter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Translator::Detail::LanguagePresenter table(std::span<const std::uint8_t>(data, size));
  (void)table.Find(L"");
  (void)table.Find(L"Open");
  return 0;
}
