/*
 * Clips to the glyph outlines of a text copied at construction, and writes that text out again as
 * clip-only text operators. Apply gathers the outlines into one geometry and touches the target
 * once, at its end, so an early return leaves the clip unchanged. Write walks the same phrases
 * with a state stack of its own.
 */
#include "core/content/text/phrase_clip_object.h"

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/text/text_object.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/writer_state_stack.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"

namespace Core {

CPhrase_Clip_Object::CPhrase_Clip_Object(const TextObject& text)
    : CClip_Object(EText), text_(std::make_shared<const TextObject>(text)) {}

CPhrase_Clip_Object::~CPhrase_Clip_Object() = default;

Math::Rectangle CPhrase_Clip_Object::GetBoundingBox() { return const_cast<TextObject&>(*text_).GetBoundingRect(); }

void CPhrase_Clip_Object::Apply(const DrawContext& context, const bool& cancel) {
  const auto& target = context.GetTarget();
  if (cancel || !target || text_->GetPhrases().empty()) return;
  auto clip = std::make_shared<Graphics::Geometry>();
  for (const auto& phrase : text_->GetPhrases()) {
    const auto& font = phrase->GetTextState().font.GetFont();
    if (!font || phrase->GetChars().empty()) continue;
    // One Type 3 phrase gives up the whole clip, outlines already gathered included; nothing has
    // reached the target yet.
    if (font->IsType3()) return;
    auto outline = font->GetPhraseOutline(*phrase);
    if (!outline) continue;
    Graphics::Matrix place;
    // The outline comes placed by the state's text matrix; the inverse takes that out first, else
    // it would count on top of the element matrix.
    ToGraphicsMatrix(place, phrase->GetTextState().textMatrix.GetInverse() * phrase->GetParams().matrix);
    outline->Transform(place, clip);
  }
  if (!cancel) target->ClipGeometry(clip, Graphics::CombineMode::Intersect);
}

void CPhrase_Clip_Object::Write(OutputBuffer& out, PageRepository& resources, PDFFile* file) {
  if (text_->GetPhrases().empty()) return;
  WriterStateStack stack;
  out.WriteString("BT\n");
  for (const auto& phrase : text_->GetPhrases()) {
    // A copy, so that mode 7 goes to the output and not into the held phrase.
    TextState state = phrase->GetTextState();
    state.renderMode = 7;
    state.Write(out, resources, stack, file);
    out.WriteStdString(phrase->GetParams().matrix.ToContentString());
    out.WriteString(" Tm\n");
    const auto& font = state.font.GetFont();
    std::string bytes = font ? font->JoinCodes(phrase->GetChars()) : std::string();
    out.WriteString("<");
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char b : bytes) {
      // High digit first: 0x4A gives "4A". The unsigned byte keeps both indices within 0 to 15.
      const char pair[2] = {kHex[b >> 4], kHex[b & 15]};
      out.Write(pair, 2);
    }
    out.WriteString(">Tj\n");
  }
  out.WriteString("ET\n");
  // Back to the default spacings and mode; the font stays selected, and the caller treats the
  // text state as unknown afterwards.
  TextState defaults;
  defaults.Write(out, resources, stack, file);
}

}  // namespace Core
