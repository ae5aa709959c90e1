#pragma once
// Draws content that is shown and never kept (a page drawn by a render worker without being
// loaded) in pieces: the parser fills a bounded run of elements, which is drawn and dropped before
// the next run is parsed. What the drawing holds at once is then bounded by the piece, however
// large the content is; the pixels are those of the whole content parsed and then drawn, as every
// element carries its own graphics state, clipping included.
#include <cstddef>
#include <string_view>

namespace Core {

class ContentStreamReader;
class DrawContext;
class PageRepository;

struct ContentPieces {
  // Elements and shown strings of one piece; a text object that clips stays whole.
  static constexpr std::size_t kDefaultLimit = 8192;

  std::size_t pieces = 0;
  // The most elements that one piece held: marked-content groups and what they hold, and a text
  // object as the strings it shows.
  std::size_t largestPiece = 0;
};

// Parses `content` (the gathered bytes of a page's streams, as GatherContent gives them) with the
// resources and draws it on the context while `cancel` is clear. Text past the page's decoding
// limit ends the drawing after the last whole piece, as it ends a parse.
ContentPieces DrawContentInPieces(std::string_view content, PageRepository& resources, const DrawContext& context,
                                  const bool& cancel, std::size_t limit = ContentPieces::kDefaultLimit);

// The same over content read a block at a time from its start (the reader is restarted), so
// that neither the content nor its elements are held whole; the pixels are those of the content
// gathered whole.
ContentPieces DrawContentInPieces(ContentStreamReader& content, PageRepository& resources, const DrawContext& context,
                                  const bool& cancel, std::size_t limit = ContentPieces::kDefaultLimit);

}  // namespace Core
