#pragma once
// Memory taken from the system in whole pages and given back to it when freed, for blocks large
// enough that a heap would keep them after use (page bitmaps).

#include <cstddef>

namespace Platform {

// At least `bytes` of zeroed, writable memory aligned to a page, with large pages asked for where
// the system offers them; null when the system refuses.
void* MapPages(std::size_t bytes);
// Gives back what MapPages answered for the same `bytes`.
void UnmapPages(void* data, std::size_t bytes);
// Within a block that MapPages answered: the whole pages inside [data, data + bytes) go back to
// the system and read as zero until written again, and that part asks for no large pages any
// more (a page drawn a band at a time keeps only its band). False, with nothing done, when the
// system refuses.
bool DiscardPages(void* data, std::size_t bytes);
// The system's page size.
std::size_t PageSize();

}  // namespace Platform
