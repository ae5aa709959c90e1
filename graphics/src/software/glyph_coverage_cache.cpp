#include "graphics/glyph_coverage_cache.h"

#include "software/sw_coverage_cache.h"

namespace Graphics {

std::size_t GlyphCoverageCache::GetBytes() { return SwCoverageCache::Instance().GetBytes(); }

void GlyphCoverageCache::TrimTo(std::size_t bytes) { SwCoverageCache::Instance().TrimTo(bytes); }

}  // namespace Graphics
