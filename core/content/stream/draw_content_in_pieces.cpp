#include "core/content/stream/draw_content_in_pieces.h"

#include <algorithm>

#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/stream/content_stream_reader.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/page_element_sequence_builder.h"
#include "core/content/text/text_object.h"
#include "core/parsers/content_stream_parser.h"

namespace Core {

namespace {

// Ends the parse once the drawing is cancelled.
class Cancelled {};

std::size_t CountElements(const PageElementSequence& sequence) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* child = sequence.GetChild(i);
    if (child->IsMarkedContentGroup()) {
      count += 1 + CountElements(static_cast<const PageElementSequence&>(*child));
    } else if (child->GetKind() == EPEK_TextObject) {
      // A text object is as many as the strings it shows.
      count += static_cast<const TextObject*>(child)->GetPhrases().size();
    } else {
      ++count;
    }
  }
  return count;
}

template <class Content>
ContentPieces DrawInPieces(Content& content, std::size_t size, PageRepository& resources, const DrawContext& context,
                           const bool& cancel, std::size_t limit) {
  ContentPieces figures;
  if (size == 0) return figures;
  PageDecodingLimit::Scope budget(size);
  PageElementSequence unused;
  PageElementSequenceBuilder builder(unused, resources);
  builder.SetPieces(std::max<std::size_t>(limit, 1), [&](PageElementSequence& piece) {
    ++figures.pieces;
    figures.largestPiece = std::max(figures.largestPiece, CountElements(piece));
    piece.Draw(context, cancel);
    // Past the drawing's work budget nothing more would be drawn: the rest is not read either.
    if (cancel || DrawingWorkBudget::IsSpent()) throw Cancelled();
  });
  try {
    ContentStreamParser::Parse(content, builder);
    builder.Finish();
  } catch (const Cancelled&) {
    // Nothing more is drawn.
  } catch (const PageDecodingLimitExceeded&) {
    // The pieces drawn before the limit stay; the text that passed it is not shown.
  }
  return figures;
}

}  // namespace

ContentPieces DrawContentInPieces(std::string_view content, PageRepository& resources, const DrawContext& context,
                                  const bool& cancel, std::size_t limit) {
  return DrawInPieces(content, content.size(), resources, context, cancel, limit);
}

ContentPieces DrawContentInPieces(ContentStreamReader& content, PageRepository& resources, const DrawContext& context,
                                  const bool& cancel, std::size_t limit) {
  content.Restart();
  return DrawInPieces(content, content.Size(), resources, context, cancel, limit);
}

}  // namespace Core
