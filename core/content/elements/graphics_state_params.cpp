/*
 * Turns a graphics state into brushes and stroke parameters for drawing, and into content-stream
 * operators for saving. Both brush getters go through BrushOf, which joins a colour or pattern
 * with an alpha. Write pops the state last written and settles the clipping first, because closing
 * a q brings an older state back into force. It then emits operators for values that differ from
 * that state and pushes a copy of this one for the next element. Seldom-set values sit in a block
 * that copies share until EditExtras splits it.
 */
#include "core/content/elements/graphics_state_params.h"

#include <cmath>

#include "core/content/color/color.h"
#include "core/content/elements/clip_object.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/soft_mask_services.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/pattern_services.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_bool.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_number.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {
namespace {

// The blend mode code is the index, so the order matters: 1 is Multiply and 15 is Luminosity. The
// range check in Write has to match the number of names here.
constexpr const char* kBlendModes[] = {"Normal",    "Multiply",   "Screen",    "Overlay",   "Darken",     "Lighten",
                                       "ColorBurn", "ColorDodge", "HardLight", "SoftLight", "Difference", "Exclusion",
                                       "Hue",       "Saturation", "Color",     "Luminosity"};

// Compares by value, so separate objects of equal colour cause no operator. Two missing colours
// are equal; a missing and a present one differ.
bool SameColor(const std::shared_ptr<Color>& a, const std::shared_ptr<Color>& b) {
  if (!a || !b) return !a && !b;
  return a->Equals(b);
}

// The alpha as a byte, truncated; out-of-range alphas are held to 0..1.
std::uint32_t AlphaByte(float alpha) {
  // The negated test also sends NaN to 0, which the cast below could not convert. An alpha of 0.5
  // gives 127.5 and so 127.
  if (!(alpha > 0)) return 0;
  if (alpha >= 1) return 255;
  return static_cast<std::uint32_t>(alpha * 255.0f);
}

// Tries the pattern's own brush first and falls back to a solid one, so the result is never null.
// The fallback for a coloured pattern is black, since rgb stays 0.
std::shared_ptr<Graphics::Brush> BrushOf(const std::shared_ptr<Color>& color, float alpha, const DrawContext& context,
                                         const Math::Matrix& elementMatrix, const Math::Matrix& adjustment,
                                         bool clipToPattern) {
  // The alpha takes the top byte above the RGB: 0.5 becomes 0x7F000000.
  const std::uint32_t alphaByte = AlphaByte(alpha) << 24;
  if (color && color->IsPattern()) {
    // An uncoloured pattern paints its underlying colour, a coloured one its own cell.
    std::uint32_t rgb = 0;
    if (color->IsUncoloredPattern()) {
      if (const auto underlying = color->GetUnderlyingColor()) rgb = underlying->GetRGB(0) & 0xFFFFFFu;
    }
    auto* pattern = dynamic_cast<PatternServices*>(color->GetPattern().get());
    const auto& target = context.GetTarget();
    if (pattern && target) {
      // The pattern is laid out in the base space: the element matrix comes off the transform
      // and the visible area goes back into that space.
      Math::Matrix matrix = elementMatrix;
      // The adjustment is taken out of the element matrix; one that is the identity or has no
      // inverse is ignored.
      if (!adjustment.IsIdentity() && IsInvertible(adjustment)) matrix = adjustment.GetInverse() * matrix;
      if (IsInvertible(matrix)) {
        // The transform is changed only while the pattern builds its brush, and has to be put back
        // before the caller paints.
        const Graphics::Matrix saved = target->GetTransform();
        Graphics::Matrix inverse;
        target->MultiplyTransform(ToGraphicsMatrix(inverse, matrix.GetInverse()));
        // A copy, so that the mapped clip does not replace the one in the caller's context.
        DrawContext base = context;
        if (!context.GetClip().IsEmpty()) base.SetClip(TransformBounds(matrix, context.GetClip()));
        auto brush = pattern->CreateBrush(base, alphaByte | rgb);
        // Has to come before the transform is restored, because the painted area is given in the
        // base space.
        if (clipToPattern) pattern->ClipToPaintedArea(base);
        target->SetTransform(saved);
        if (brush) return brush;
      }
    }
    return std::make_shared<Graphics::SolidBrush>(alphaByte | rgb);
  }
  // The mask drops the colour's top byte, so the opacity comes from the alpha alone.
  if (color) return std::make_shared<Graphics::SolidBrush>(alphaByte | (color->GetRGB(0) & 0xFFFFFFu));
  return std::make_shared<Graphics::SolidBrush>(alphaByte);
}

void WriteNumber(OutputBuffer& out, float value, const char* op) {
  out.WriteReal(value);
  out.WriteString(op);
}

// Black in DeviceGray, one for the process: colours do not change once made, and every element
// of every page starts with it (a page of many annotations holds several states each).
const std::shared_ptr<Color>& DefaultColor() {
  static const std::shared_ptr<Color> black = Color::CreateGray(0);
  return black;
}

}  // namespace

GraphicsStateParams::GraphicsStateParams() : fillColor(DefaultColor()), strokeColor(DefaultColor()) {}

GraphicsStateParams::~GraphicsStateParams() = default;

const GraphicsStateExtras& GraphicsStateParams::DefaultExtras() {
  static const GraphicsStateExtras defaults;
  return defaults;
}

// Copy on write: no block yet means a new one with defaults, a shared block is cloned, and a block
// held by this state alone is edited in place. Do not keep the reference across a copy of the
// state, since a later write through it would change both copies.
GraphicsStateExtras& GraphicsStateParams::EditExtras() {
  if (!extras_) {
    extras_ = std::make_shared<GraphicsStateExtras>();
  } else if (extras_.use_count() != 1) {
    extras_ = std::make_shared<GraphicsStateExtras>(*extras_);
  }
  return *extras_;
}

void GraphicsStateParams::GetFillBrush(std::shared_ptr<Graphics::Brush>& out, const DrawContext& context,
                                       const Math::Matrix& adjustment, bool clipToPattern) const {
  out = BrushOf(fillColor, fillAlpha, context, matrix, adjustment, clipToPattern);
}

void GraphicsStateParams::GetStrokeBrush(std::shared_ptr<Graphics::Brush>& out, const DrawContext& context,
                                         const Math::Matrix& adjustment, bool clipToPattern) const {
  out = BrushOf(strokeColor, strokeAlpha, context, matrix, adjustment, clipToPattern);
}

Graphics::StrokeParameters GraphicsStateParams::GetStrokeParameters() const {
  Graphics::StrokeParameters parameters;
  parameters.lineJoin = lineJoin;
  parameters.lineCap = lineCap;
  parameters.miterLimit = miterLimit;
  parameters.dashes = Extras().dashArray.Values();
  // PDF repeats the dash array in a cycle, so an odd one swaps dashes and gaps on each round.
  // Doubling it spells out both rounds: 1 2 3 becomes 1 2 3 1 2 3.
  if (Extras().dashArray.size() % 2 == 1)
    parameters.dashes.insert(parameters.dashes.end(), Extras().dashArray.begin(), Extras().dashArray.end());
  parameters.dashOffset = Extras().dashPhase;
  return parameters;
}

namespace {

// A text clip is written as text in render mode 7, which leaves the text state (font, mode)
// different from what was recorded: the text state counts as unknown after it.
bool HasTextClip(const CClipping& clipping) {
  for (const auto& clip : clipping.Clips())
    if (clip->GetClipKind() == CClip_Object::EText) return true;
  return false;
}

}  // namespace

// The top of the stack is the state last written, and an entry below it is the state to return to
// after a Q. A first element with a clipping finds the stack empty, writes q, pushes the empty
// entry and then itself, which leaves two entries and one open q.
void GraphicsStateParams::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written,
                                PDFFile*) const {
  // The entry that held the previous state; it receives this state at the end.
  GraphicsStateEntry entry = written.Pop();
  const GraphicsStateParams* previous = entry.graphics.get();

  const CClipping* previousClipping = previous ? previous->clipping.get() : nullptr;
  // Clippings are compared by pointer here, so an equal clipping held in another object is written
  // again.
  if (previousClipping && !clipping) {
    out.WriteString("Q\n");
    entry = written.Pop();
    // The assignment above destroyed the state this pointed to, so it is taken again from the
    // restored entry.
    previous = entry.graphics.get();
  } else if (previousClipping && clipping && previousClipping != clipping.get()) {
    out.WriteString("Q\nq\n");
    const bool outer = !written.IsEmpty();
    entry = written.Pop();
    // The outer state goes back as a copy because the new q saves it again; the entry in hand is
    // what the comparison below starts from.
    if (outer) written.Push(entry);
    previous = entry.graphics.get();
    clipping->Write(out, resources, nullptr);
    if (HasTextClip(*clipping)) entry.text.reset();
  } else if (!previousClipping && clipping) {
    out.WriteString("q\n");
    // Pushes a copy, so previous still points into the entry in hand. Resetting the text below
    // leaves the saved copy's text state alone, which is right again after the Q.
    written.Push(entry);
    clipping->Write(out, resources, nullptr);
    if (HasTextClip(*clipping)) entry.text.reset();
  }

  // With nothing written before, the PDF defaults are in force, so a line width of 1 needs no
  // operator.
  static const GraphicsStateParams kDefaults;
  const GraphicsStateParams& base = previous ? *previous : kDefaults;

  if (!SameColor(fillColor, base.fillColor) && fillColor) fillColor->Write(out, true, &resources);
  if (!SameColor(strokeColor, base.strokeColor) && strokeColor) strokeColor->Write(out, false, &resources);
  if (lineWidth != base.lineWidth) WriteNumber(out, lineWidth, " w\n");
  if (miterLimit != base.miterLimit) WriteNumber(out, miterLimit, " M\n");
  if (lineCap != base.lineCap) {
    out.WriteInteger(lineCap);
    out.WriteString(" J\n");
  }
  if (lineJoin != base.lineJoin) {
    out.WriteInteger(lineJoin);
    out.WriteString(" j\n");
  }
  // Array and phase share one operator, so a change in either writes both. An empty array gives a
  // solid line.
  if (Extras().dashPhase != base.Extras().dashPhase || Extras().dashArray != base.Extras().dashArray) {
    out.WriteString("[");
    for (const float dash : Extras().dashArray) {
      out.WriteReal(dash);
      out.WriteString(" ");
    }
    out.WriteString("]");
    WriteNumber(out, Extras().dashPhase, " d\n");
  }
  if (renderingIntent != base.renderingIntent) {
    switch (renderingIntent) {
      // Either ending is white space, which is all the next token needs.
      case 0: out.WriteString(previous ? "/Perceptual ri " : "/Perceptual ri\n"); break;
      case 1: out.WriteString("/RelativeColorimetric ri\n"); break;
      case 2: out.WriteString("/Saturation ri\n"); break;
      case 3: out.WriteString("/AbsoluteColorimetric ri\n"); break;
      default: break;
    }
  }
  if (Extras().flatness != base.Extras().flatness) WriteNumber(out, Extras().flatness, " i\n");

  // Gathers the changed values that are set through an ExtGState, so that one gs applies them
  // together.
  auto state = std::make_shared<CGraphics_State>();
  if (Extras().strokeAdjustment != base.Extras().strokeAdjustment)
    state->SetEntry("SA", std::make_unique<PDFObjectBool>(Extras().strokeAdjustment));
  // A code outside the table writes no entry.
  if (blendMode != base.blendMode && blendMode >= 0 && blendMode < 16) {
    state->SetEntry("BM", std::make_unique<PDFObjectName>(kBlendModes[blendMode]));
  }
  // Masks are compared by pointer. Removing one needs an explicit None, as leaving the entry out
  // would keep the old mask in force.
  if (Extras().softMask != base.Extras().softMask) {
    if (!Extras().softMask) {
      state->SetEntry("SMask", std::make_unique<PDFObjectName>("None"));
    } else if (auto saved = Extras().softMask->Save(resources.GetStore())) {
      state->SetEntry("SMask", std::move(saved));
    }
  }
  if (strokeAlpha != base.strokeAlpha) state->SetEntry("CA", std::make_unique<PDFObjectReal>(strokeAlpha));
  if (fillAlpha != base.fillAlpha) state->SetEntry("ca", std::make_unique<PDFObjectReal>(fillAlpha));
  if (Extras().alphaIsShape != base.Extras().alphaIsShape)
    state->SetEntry("AIS", std::make_unique<PDFObjectBool>(Extras().alphaIsShape));
  if (Extras().strokeOverprint != base.Extras().strokeOverprint)
    state->SetEntry("OP", std::make_unique<PDFObjectBool>(Extras().strokeOverprint));
  if (Extras().fillOverprint != base.Extras().fillOverprint)
    state->SetEntry("op", std::make_unique<PDFObjectBool>(Extras().fillOverprint));
  if (Extras().overprintMode != base.Extras().overprintMode)
    state->SetEntry("OPM", std::make_unique<PDFObjectInt>(Extras().overprintMode));
  // Without a previous state, values from 0.009 to 0.011 count as the default 0.01; otherwise the
  // comparison is exact.
  const bool smoothnessChanged = previous ? Extras().smoothness != previous->Extras().smoothness
                                          : (Extras().smoothness < 0.009f || Extras().smoothness > 0.011f);
  if (smoothnessChanged) state->SetEntry("SM", std::make_unique<PDFObjectReal>(Extras().smoothness));
  // No changed entry means neither a resource nor a gs.
  if (!state->IsEmpty()) {
    PDFObjectName::WriteName(out, resources.AddResource(state));
    out.WriteString(" gs\n");
  }

  // The copy shares the extras block, so a later EditExtras on the element splits it off and
  // leaves this record as written.
  entry.graphics = std::make_unique<GraphicsStateParams>(*this);
  written.Push(std::move(entry));
}

}  // namespace Core
