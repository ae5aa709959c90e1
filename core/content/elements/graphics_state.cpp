/*
 * Reads an extended graphics state dictionary into typed fields and applies them to the drawing
 * parameters. DoLoad keeps a copy of the dictionary for saving, and ReadEntries fills the fields
 * and marks in presence_ which entries were found. ApplyToGraphicsState relies on those marks: a
 * dictionary holding just ca 0.5 changes the fill alpha and leaves the other parameters as they
 * were.
 */
#include "core/content/elements/graphics_state.h"

#include <array>
#include <string>

#include "core/content/elements/graphics_state_params.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The position of a name is the number stored in renderingIntent, so the order matters: Saturation
// is 2.
constexpr std::array<const char*, 4> kIntents = {"Perceptual", "RelativeColorimetric", "Saturation",
                                                 "AbsoluteColorimetric"};
// The position is the stored blend mode, which drawing later casts to Graphics::BlendMode, so the
// order has to match that enum: Normal is 0, Multiply 1, Luminosity 15.
constexpr std::array<const char*, 16> kBlendModes = {
    "Normal",    "Multiply",  "Screen",     "Overlay",   "Darken", "Lighten",    "ColorBurn", "ColorDodge",
    "HardLight", "SoftLight", "Difference", "Exclusion", "Hue",    "Saturation", "Color",     "Luminosity"};

// These helpers check the type before casting and accept null, so a lookup can be passed straight
// in and a missing or mistyped entry comes back as null. Integers and reals both count as numbers.
const PDFObjectNumber* Number(const PDFObject* value) {
  if (!value) return nullptr;
  const auto type = value->GetType();
  return type == EPOT_Int || type == EPOT_Real ? static_cast<const PDFObjectNumber*>(value) : nullptr;
}

const PDFObjectBool* Bool(const PDFObject* value) {
  return value && value->GetType() == EPOT_Bool ? static_cast<const PDFObjectBool*>(value) : nullptr;
}

const PDFObjectName* Name(const PDFObject* value) {
  return value && value->GetType() == EPOT_Name ? static_cast<const PDFObjectName*>(value) : nullptr;
}

const PDFObjectArray* Array(const PDFObject* value) {
  return value && value->GetType() == EPOT_Array ? static_cast<const PDFObjectArray*>(value) : nullptr;
}

}  // namespace

CGraphics_State::CGraphics_State() : Resource(ERK_ExtGState), entries_(std::make_unique<PDFObjectDictionary>()) {}

CGraphics_State::~CGraphics_State() = default;

void CGraphics_State::SetEntry(std::string_view key, std::unique_ptr<PDFObject> value) {
  // This changes the dictionary alone: the entry is written by DoSave, but the typed fields and
  // presence marks that ApplyToGraphicsState uses stay as they are.
  entries_->Set(key, std::move(value));
}

bool CGraphics_State::IsEmpty() const { return entries_->Size() == 0; }

void CGraphics_State::DoLoad(const PDFObject& object, Repository* repository) {
  // Any other object type leaves the entries and fields untouched.
  if (object.GetType() != EPOT_Dictionary) return;
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(object);
  // The copy keeps references as they were, while ReadEntries resolves them for the fields.
  entries_ = std::make_unique<PDFObjectDictionary>(dictionary);
  ReadEntries(dictionary, repository ? repository->GetPDFFile() : nullptr);
}

void CGraphics_State::ReadEntries(const PDFObjectDictionary& dictionary, IObjectSource* file) {
  // Clearing the marks is enough to retire the old values: the fields keep them, but they are not
  // applied without their mark.
  presence_ = 0;
  softMaskObject_.reset();
  auto get = [&](std::string_view key) -> const PDFObject* {
    const PDFObject* value = dictionary.Get(key);
    return value ? value->Resolve(file) : nullptr;
  };
  // LW, ML, LC and LJ count as present whatever their value is.
  auto lengthEntry = [&](std::string_view key, Entry bit, auto assign) {
    if (!dictionary.Get(key)) return;
    // For a value that is not a number, the field keeps what it held before, and that is what gets
    // applied.
    if (const auto* n = Number(get(key))) assign(*n);
    SetPresent(bit);
  };
  lengthEntry("LW", ELineWidth, [&](const PDFObjectNumber& n) { lineWidth = n.AsReal(); });
  lengthEntry("ML", EMiterLimit, [&](const PDFObjectNumber& n) { miterLimit = n.AsReal(); });
  lengthEntry("LC", ELineCap, [&](const PDFObjectNumber& n) { lineCap = static_cast<std::int32_t>(n.AsInteger()); });
  lengthEntry("LJ", ELineJoin, [&](const PDFObjectNumber& n) { lineJoin = static_cast<std::int32_t>(n.AsInteger()); });

  // The entry is a pair of lengths and phase: [[3 2] 1] gives dashes of 3 and gaps of 2, starting
  // at 1. An empty list of lengths still counts as present, so it replaces an earlier dash
  // pattern.
  if (const auto* dash = Array(get("D")); dash && dash->Size() > 1) {
    if (const auto* lengths = Array(dash->Get(0) ? dash->Get(0)->Resolve(file) : nullptr)) {
      dashArray.clear();
      for (std::size_t i = 0; i < lengths->Size(); ++i) {
        if (const auto* n = Number(lengths->Get(i))) dashArray.push_back(n->AsReal());
      }
      if (const auto* phase = Number(dash->Get(1))) dashPhase = phase->AsReal();
      SetPresent(EDash);
    }
  }
  if (const auto* intent = Name(get("RI"))) {
    for (std::size_t i = 0; i < kIntents.size(); ++i) {
      if (intent->GetName() == kIntents[i]) renderingIntent = static_cast<std::int32_t>(i);
    }
    SetPresent(ERenderingIntent);
  }
  auto boolEntry = [&](std::string_view key, Entry bit, bool& field) {
    if (const auto* b = Bool(get(key))) {
      field = b->GetValue();
      SetPresent(bit);
    }
  };
  // Keys differ by case alone here and for the alphas below: capitals are for stroking, small
  // letters for filling.
  boolEntry("OP", EStrokeOverprint, strokeOverprint);
  boolEntry("op", EFillOverprint, fillOverprint);
  auto realEntry = [&](std::string_view key, Entry bit, float& field) {
    if (const auto* n = Number(get(key))) {
      field = n->AsReal();
      SetPresent(bit);
    }
  };
  if (const auto* n = Number(get("OPM"))) {
    overprintMode = static_cast<std::int32_t>(n->AsInteger());
    SetPresent(EOverprintMode);
  }
  // Transfer, black generation and undercolour removal do not change on-screen drawing; their
  // presence is kept so the entries are known.
  if (dictionary.Get("BG2") || dictionary.Get("BG")) SetPresent(EBlackGeneration);
  if (dictionary.Get("UCR2") || dictionary.Get("UCR")) SetPresent(EUndercolorRemoval);
  if (dictionary.Get("TR2") || dictionary.Get("TR")) SetPresent(ETransfer);
  realEntry("FL", EFlatness, flatness);
  realEntry("SM", ESmoothness, smoothness);
  boolEntry("SA", EStrokeAdjustment, strokeAdjustment);
  if (const PDFObject* bm = get("BM")) {
    const PDFObjectName* name = Name(bm);
    // An array of modes is represented by its first item: [/Multiply /Darken] gives 1.
    if (const auto* array = Array(bm); array && array->Size() > 0) name = Name(array->Get(0));
    if (name) {
      // Normal is the fallback for a name not in the table, which is why the search starts at 1.
      blendMode = 0;
      for (std::size_t i = 1; i < kBlendModes.size(); ++i) {
        if (name->GetName() == kBlendModes[i]) blendMode = static_cast<std::int32_t>(i);
      }
      SetPresent(EBlendMode);
    }
  }
  if (const PDFObject* mask = dictionary.Get("SMask")) {
    // A name means that no mask applies: the entry is marked present while softMaskObject_ stays
    // null. Otherwise the resolved object is cloned, so this resource owns the mask description
    // itself.
    if (mask->GetType() != EPOT_Name) {
      if (const PDFObject* resolved = mask->Resolve(file)) softMaskObject_ = resolved->Clone();
    }
    SetPresent(ESoftMask);
  }
  realEntry("CA", EStrokeAlpha, strokeAlpha);
  realEntry("ca", EFillAlpha, fillAlpha);
  boolEntry("AIS", EAlphaIsShape, alphaIsShape);
}

void CGraphics_State::ApplyToGraphicsState(GraphicsStateParams& params) const {
  if (Has(ELineWidth)) params.lineWidth = lineWidth;
  if (Has(EMiterLimit)) params.miterLimit = miterLimit;
  if (Has(ELineCap)) params.lineCap = static_cast<Graphics::LineCap::Enum>(lineCap);
  if (Has(ELineJoin)) params.lineJoin = static_cast<Graphics::LineJoin::Enum>(lineJoin);
  if (Has(EDash)) {
    // Lengths and phase go together, so a new pattern never runs with the phase of the old one.
    params.EditExtras().dashArray = dashArray;
    params.EditExtras().dashPhase = dashPhase;
  }
  if (Has(ERenderingIntent)) params.renderingIntent = renderingIntent;
  if (Has(EStrokeOverprint)) params.EditExtras().strokeOverprint = strokeOverprint;
  if (Has(EFillOverprint)) params.EditExtras().fillOverprint = fillOverprint;
  if (Has(EOverprintMode)) params.EditExtras().overprintMode = overprintMode;
  if (Has(EFlatness)) params.EditExtras().flatness = flatness;
  if (Has(ESmoothness)) params.EditExtras().smoothness = smoothness;
  if (Has(EStrokeAdjustment)) params.EditExtras().strokeAdjustment = strokeAdjustment;
  if (Has(EBlendMode)) params.blendMode = blendMode;
  // Present without an object means that the current mask is removed. Reading through Extras first
  // avoids asking for editable extras when there is no mask to drop. A mask object that was loaded
  // is not installed here.
  if (Has(ESoftMask) && !softMaskObject_ && params.Extras().softMask) params.EditExtras().softMask.reset();
  if (Has(EStrokeAlpha)) params.strokeAlpha = strokeAlpha;
  if (Has(EFillAlpha)) params.fillAlpha = fillAlpha;
  if (Has(EAlphaIsShape)) params.EditExtras().alphaIsShape = alphaIsShape;
}

std::unique_ptr<PDFObject> CGraphics_State::DoSave(Repository*) {
  // Saving copies the dictionary instead of rebuilding it from the fields, so entries that
  // ReadEntries does not interpret are kept, and the caller owns a separate object.
  return std::make_unique<PDFObjectDictionary>(*entries_);
}

}  // namespace Core
