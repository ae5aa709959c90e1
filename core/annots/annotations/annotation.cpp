/*
 * Reads an annotation's common entries into memory, writes them back and draws the current
 * appearance. Load fills the fields and remembers where the dictionary came from, either a
 * reference into the file or a copy of one held directly. Setters of written entries mostly go
 * through Touch, whose modified mark tells Save whether to rebuild the dictionary or pass on the
 * existing object. State name and appearance mode together select the appearance that Draw scales
 * onto the rectangle.
 */
#include "core/annots/annotations/annotation.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/localization/localization_manager.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The entries the base class reads and writes; a subtype without a class keeps every other one.
constexpr std::array<std::string_view, 10> kCommonKeys = {"AP", "AS", "Border", "C",  "Contents",
                                                          "F",  "M",  "NM",     "OC", "Rect"};

// A function-local static is built on first use, so the clock can be set or read even while other
// statics are still being initialised.
Annotation::Clock& ClockHook() {
  static Annotation::Clock clock;
  return clock;
}

}  // namespace

std::shared_ptr<PDFDate> Annotation::CurrentDate() {
  const Annotation::Clock& clock = ClockHook();
  // An installed clock is asked on each call and bypasses the cache below, so tests get exactly
  // the date they supply.
  if (clock) return std::make_shared<PDFDate>(clock());
  // The local time reads the time zone afresh each time, which a page of a hundred thousand
  // annotations would do twice for each: it is read once per second and time zone.
  struct Last {
    std::mutex lock;
    std::time_t second = -1;
    std::string zone;
    PDFDate date;
  };
  static Last last;
  const std::time_t second = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // The zone is part of the cache key: a change of TZ within the same second still makes the date
  // be read again.
  const char* zone = std::getenv("TZ");
  // The cached date is shared by all threads that create or change annotations, so comparing,
  // refreshing and copying it happen under one lock.
  std::lock_guard hold(last.lock);
  if (second != last.second || (zone ? zone : "") != last.zone) {
    last.date = PDFDate();
    last.second = second;
    last.zone = zone ? zone : "";
  }
  // Each caller gets its own copy, so changing one annotation's date object cannot alter another's
  // or the cached one.
  return std::make_shared<PDFDate>(last.date);
}

namespace {

// A number as a float; null (not a number) leaves `value` as it is.
void ReadNumber(const PDFObject* object, IObjectSource* file, float& value) {
  if (!object) return;
  if (const PDFObjectNumber* number = object->ToNumber(file)) value = number->AsReal();
}

struct DisplayName {
  std::int32_t kind;
  const wchar_t* key;
  const wchar_t* english;
};

constexpr DisplayName kDisplayNames[] = {
    {Annotation::kText, L"IDS_FORM_PROPERTIES_TEXT", L"Text"},
    {Annotation::kTextMarkup, L"IDS_FORM_PROPERTIES_HIGHLIGHT", L"Highlight"},
    {Annotation::kLink, L"IDS_ANNOT_PROPERTIES_LINK", L"Link"},
    {Annotation::kPopup, L"IDS_PROPERTIES_PANE_POPUP", L"Popup"},
    {Annotation::kWidget, L"IDS_PROPERTIES_PANE_WIDGET", L"Widget"},
    {Annotation::kStamp, L"IDS_ANNOT_PROPERTIES_STAMP", L"Stamp"},
    {Annotation::kInk, L"IDS_ANNOT_PROPERTIES_INK", L"Ink"},
    {Annotation::kLine, L"IDS_ANNOT_PROPERTIES_LINE", L"Line"},
    {Annotation::kPolyline, L"IDS_PROPERTIES_PANE_RECTANGLE", L"Rectangle"},
    {Annotation::kSquare, L"IDS_PROPERTIES_PANE_RECTANGLE", L"Rectangle"},
    {Annotation::kCircle, L"IDS_PROPERTIES_PANE_OVAL", L"Oval"},
    {Annotation::kCaret, L"IDS_ANNOT_PROPERTIES_CARET", L"Caret"},
};
// Trap networks and the subtypes without a class of their own.
constexpr DisplayName kGenericName = {Annotation::kOther, L"IDS_ANNOT_PROPERTIES_ANNOTATION", L"Annotation"};

// The element of `state` in a map. A lone appearance without states is drawn whatever state AS
// names: AS picks among states only where there are some.
AppearanceDictionary::Element ForState(const AppearanceDictionary::StateMap& map, const std::string& state) {
  // With the states On and Off, the name Yes finds nothing and the result is null. With a single
  // entry under the empty name, Yes still gets that entry.
  if (const auto found = map.find(state); found != map.end()) return found->second;
  if (map.size() == 1 && map.begin()->first.empty()) return map.begin()->second;
  return nullptr;
}

}  // namespace

void Annotation::SetClock(Clock clock) { ClockHook() = std::move(clock); }

// The border starts as a default record, not null, so a new annotation is written with a Border
// entry as well.
Annotation::Annotation(Repository* repository, std::int32_t kind)
    : repository_(repository), kind_(kind), date_(CurrentDate()), border_(std::make_shared<BorderProps>()) {}

Annotation::~Annotation() = default;

void Annotation::Touch() {
  date_ = CurrentDate();
  modified_ = true;
}

// Exactly one of reference_ and direct_ is set here, and Save later decides by them where the
// annotation is written. The fields are assigned directly and not through the setters, because
// reading must not set the modified mark.
bool Annotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  PDFFile* file = repository_ ? repository_->GetPDFFile() : nullptr;
  reference_ = reference ? CloneAs(*reference) : nullptr;
  direct_ = reference ? nullptr : CloneAs(dictionary);
  if (const PDFObject* subtype = dictionary.Get("Subtype")) {
    subtype = subtype->Resolve(file);
    if (subtype && subtype->GetType() == EPOT_Name) subtype_ = static_cast<const PDFObjectName&>(*subtype).GetName();
  }

  const PDFObject* rect = dictionary.Get("Rect");
  rect = rect ? rect->Resolve(file) : nullptr;
  // Without a Rect array the rest is left unread; only the source and the subtype have been stored
  // by then.
  if (!rect || rect->GetType() != EPOT_Array) return false;
  rect_ = static_cast<const PDFObjectArray&>(*rect).GetRectangle(file);
  // Maps the unit square onto the rectangle. A Rect of [30 30 50 40] gives (20, 0, 0, 10, 30, 30),
  // which takes (1, 1) to (50, 40).
  matrix_ = Math::Matrix(rect_.GetWidth(), 0.0f, 0.0f, rect_.GetHeight(), rect_.left, rect_.bottom);

  if (const PDFObject* contents = dictionary.Get("Contents")) {
    contents = contents->Resolve(file);
    // An empty text creates no record, but if there is one already it is stored, so that it
    // replaces the earlier text. NM below follows the same rule.
    if (contents && (contents->GetType() == EPOT_Literal || contents->GetType() == EPOT_HexString))
      if (std::wstring text = static_cast<const PDFObjectString&>(*contents).GetUnicodeText(); !text.empty() || texts_)
        MakeTexts().contents = std::move(text);
  }
  if (const PDFObject* name = dictionary.Get("NM")) {
    name = name->Resolve(file);
    if (name && (name->GetType() == EPOT_Literal || name->GetType() == EPOT_HexString))
      if (std::string bytes = static_cast<const PDFObjectString&>(*name).GetBytes(); !bytes.empty() || texts_)
        MakeTexts().name = std::move(bytes);
  }
  // A missing M, or one that resolves to nothing, becomes the current time. An M of another type
  // than a string leaves the date as it was.
  const PDFObject* date = dictionary.Get("M");
  date = date ? date->Resolve(file) : nullptr;
  if (!date) {
    date_ = CurrentDate();
  } else if (date->GetType() == EPOT_Literal || date->GetType() == EPOT_HexString) {
    date_ = std::make_shared<PDFDate>(static_cast<const PDFObjectString&>(*date).GetBytes());
  }
  // An F that is not a number reads as absent.
  flags_ = 0;
  if (const PDFObject* flags = dictionary.Get("F")) {
    // The cast through the unsigned type keeps the low 32 bits, so a value with the top bit set
    // keeps its bit pattern.
    if (const PDFObjectNumber* number = flags->ToNumber(file))
      flags_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(number->AsInteger()));
  }
  // AS has to be read before AP, because choosing the normal appearance below looks up the state
  // name. A string is accepted in place of a name.
  if (const PDFObject* state = dictionary.Get("AS")) {
    state = state->Resolve(file);
    if (state && state->GetType() == EPOT_Name)
      SetAppearanceStateName(static_cast<const PDFObjectName&>(*state).GetName());
    if (state && (state->GetType() == EPOT_Literal || state->GetType() == EPOT_HexString))
      SetAppearanceStateName(static_cast<const PDFObjectString&>(*state).GetBytes());
  }
  if (const PDFObject* appearance = dictionary.Get("AP")) {
    appearances_.Load(*appearance, repository_);
    appearance_ = ForState(appearances_.GetNormalMap(), StateName());
  }
  if (const PDFObject* border = dictionary.Get("Border")) LoadBorder(*border);
  if (const PDFObject* color = dictionary.Get("C")) color_ = Color::FromArray(color->Resolve(file), repository_);
  if (const PDFObject* oc = dictionary.Get("OC")) {
    // The member is assigned only once Load has returned, so an exception from it leaves the
    // previous membership in place.
    auto membership = std::make_shared<OCMembership>();
    membership->Load(oc, repository_);
    membership_ = std::move(membership);
  }
  return true;
}

// Reads the width and dashes of a Border array: [0 0 2 [3 1]] gives width 2 and dashes 3 and 1. A
// new record is made first, because the old one may be shared with other holders.
void Annotation::LoadBorder(const PDFObject& object) {
  border_ = std::make_shared<BorderProps>();
  PDFFile* file = repository_ ? repository_->GetPDFFile() : nullptr;
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Array) return;
  const auto& array = static_cast<const PDFObjectArray&>(*resolved);
  // With fewer than three elements there is no width, and the defaults stand.
  if (array.Size() <= 2) return;
  ReadNumber(array.Get(2), file, border_->width);
  // Dashes are read only from an array of exactly four elements; a longer one still gives its
  // width.
  if (array.Size() != 4) return;
  const PDFObject* dashes = array.Get(3)->Resolve(file);
  if (!dashes || dashes->GetType() != EPOT_Array) return;
  const auto& lengths = static_cast<const PDFObjectArray&>(*dashes);
  for (std::size_t i = 0; i < lengths.Size(); ++i) {
    // Entries that are not numbers are skipped, and the remaining lengths move up.
    if (const PDFObjectNumber* number = lengths.Get(i)->ToNumber(file)) border_->dashes.push_back(number->AsReal());
  }
}

// Empty values are left out rather than written empty. Save removes the old common entries before
// it merges this dictionary, so what is missing here disappears from the file. Load reads the
// absence back the same way: flags of 0 write no F, and a missing F gives 0.
std::unique_ptr<PDFObjectDictionary> Annotation::BuildDictionary() {
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  dictionary->Set("Rect", std::make_unique<PDFObjectArray>(rect_));
  if (texts_ && !texts_->contents.empty())
    dictionary->Set("Contents", std::make_unique<PDFObjectLiteral>(std::wstring_view(texts_->contents)));
  if (texts_ && !texts_->name.empty()) dictionary->Set("NM", std::make_unique<PDFObjectLiteral>(texts_->name));
  if (date_) dictionary->Set("M", *date_->ToPDFObject());
  if (flags_ != 0) dictionary->Set("F", std::make_unique<PDFObjectInt>(flags_));
  if (color_) {
    if (std::unique_ptr<PDFObjectArray> components = color_->ToArray()) dictionary->Set("C", std::move(components));
  }
  if (texts_ && !texts_->stateName.empty()) dictionary->Set("AS", std::make_unique<PDFObjectName>(texts_->stateName));
  dictionary->Set("AP", appearances_.Save(repository_));
  if (border_) {
    // Reals, so that a width such as 1.5 survives.
    auto border = std::make_unique<PDFObjectArray>();
    // The first two elements, the corner radii, are not kept by LoadBorder and are written as 0.
    border->Add(std::make_unique<PDFObjectInt>(0));
    border->Add(std::make_unique<PDFObjectInt>(0));
    border->Add(std::make_unique<PDFObjectReal>(border_->width));
    if (!border_->dashes.empty()) {
      auto dashes = std::make_unique<PDFObjectArray>();
      for (const float length : border_->dashes) dashes->Add(std::make_unique<PDFObjectReal>(length));
      border->Add(std::move(dashes));
    }
    dictionary->Set("Border", std::move(border));
  }
  if (membership_) {
    if (std::unique_ptr<PDFObjectReference> oc = membership_->WriteObject(repository_))
      dictionary->Set("OC", std::move(oc));
  }
  return dictionary;
}

// The result belongs to this object or to the file, so callers must not free it. The file's
// current object comes first; the retained copy serves only when the file no longer has a
// dictionary under that reference.
const PDFObjectDictionary* Annotation::GetSourceDictionary() const {
  if (direct_) return direct_.get();
  PDFFile* file = repository_ ? repository_->GetPDFFile() : nullptr;
  if (!reference_ || !file) return nullptr;
  const PDFObject* object = file->LoadObjByRef(*reference_);
  if (object && object->GetType() == EPOT_Dictionary) return static_cast<const PDFObjectDictionary*>(object);
  return retained_.get();
}

// Must run while the file still has the object, since afterwards there is nothing to copy. The
// first copy is kept on repeated calls, and a directly held dictionary needs none because direct_
// is already a copy.
void Annotation::RetainSource() {
  if (retained_ || direct_) return;
  if (const PDFObjectDictionary* source = GetSourceDictionary()) retained_ = CloneAs(*source);
}

std::unique_ptr<PDFObjectReference> Annotation::WriteObject(std::shared_ptr<PDFObjectDictionary> dictionary) {
  PDFFile* file = repository_ ? repository_->GetPDFFile() : nullptr;
  if (!file) throw std::logic_error("Core::Annotation::WriteObject: the annotation has no file to write to");
  if (reference_) {
    // Writing under the same object number keeps other references to this annotation valid.
    file->SetIndirectObject(std::move(dictionary), reference_->GetNumber());
  } else {
    reference_ = CloneAs(*file->AddIndirectObject(std::move(dictionary)));
  }
  return CloneAs(*reference_);
}

// Picks one of four ways: pass on the reference, pass on the direct dictionary, rewrite a dropped
// object from the retained copy, or rebuild the dictionary. A new annotation has neither reference
// nor direct dictionary, so it is rebuilt even when its modified mark is clear.
std::unique_ptr<PDFObject> Annotation::Save(PDFObjectArray* array, const PDFObjectReference*) {
  std::unique_ptr<PDFObject> result;
  PDFFile* file = repository_ ? repository_->GetPDFFile() : nullptr;
  // Left out of an earlier save while deleted: the object, and forms only it used, are written
  // again from memory.
  const bool vanished = reference_ && retained_ && file && !file->HasObject(*reference_);
  if (vanished) {
    // All three maps are visited, since a form may be used by the rollover or down appearance
    // alone.
    for (const AppearanceDictionary::StateMap* map :
         {&appearances_.GetNormalMap(), &appearances_.GetRolloverMap(), &appearances_.GetDownMap()}) {
      for (const auto& entry : *map) {
        if (auto form = std::dynamic_pointer_cast<XObjectForm>(entry.second ? entry.second->GetXObject() : nullptr))
          form->MarkChanged();
      }
    }
  }
  if (!modified_ && reference_ && !vanished) {
    result = reference_->Clone();
  } else if (!modified_ && direct_) {
    result = direct_->Clone();
  } else if (!modified_ && vanished) {
    // Works on a copy, so the retained dictionary is still there if the annotation is deleted and
    // restored again.
    auto dictionary = std::make_shared<PDFObjectDictionary>(*retained_);
    if (!appearances_.IsEmpty()) dictionary->Set("AP", appearances_.Save(repository_));
    result = WriteObject(std::move(dictionary));
  } else {
    auto dictionary = std::make_shared<PDFObjectDictionary>();
    // Starting from the source carries over entries this class does not know, such as Subtype or
    // those of a kind without a class.
    const PDFObjectDictionary* source = GetSourceDictionary();
    if (source) {
      for (const auto& [key, value] : *source) dictionary->Set(key, *value);
    } else {
      dictionary->Set("Type", std::make_unique<PDFObjectName>("Annot"));
    }
    // The source has an AP but no appearance was loaded from it: the old entry is kept, as the
    // empty one from BuildDictionary would replace it.
    const bool keepSourceAppearance = source && appearances_.IsEmpty() && source->Get("AP");
    for (const std::string_view key : kCommonKeys) {
      if (key == "AP" && keepSourceAppearance) continue;
      // Removing the old entries first lets cleared values vanish. If the contents were emptied,
      // BuildDictionary writes no Contents, and without this step the old text would remain.
      dictionary->Detach(key);
    }
    std::unique_ptr<PDFObjectDictionary> common = BuildDictionary();
    if (keepSourceAppearance) common->Detach("AP");
    for (const auto& [key, value] : *common) dictionary->Set(key, *value);
    // Refreshing direct_ matters because the next unmodified save clones it and
    // GetSourceDictionary answers it.
    if (direct_ && !reference_) {
      // Held directly by the array, it stays there.
      direct_ = CloneAs(*dictionary);
      result = dictionary->Clone();
    } else {
      result = WriteObject(std::move(dictionary));
    }
    // Cleared only after the write, so an exception on the way leaves the annotation marked for
    // the next save.
    modified_ = false;
  }
  if (array && result) array->Add(result->Clone());
  return result;
}

void Annotation::SetAppearanceMode(std::int32_t mode) {
  appearanceMode_ = mode;
  // Looked up anew on each call, which is how a changed state name takes effect. The normal
  // appearance is also the fallback for the other two modes.
  const AppearanceDictionary::Element normal = ForState(appearances_.GetNormalMap(), StateName());
  if (mode == kNormal) {
    appearance_ = normal;
  } else if (mode == kRollover) {
    appearance_ = ForState(appearances_.GetRolloverMap(), StateName());
    if (!appearance_) appearance_ = normal;
  } else if (mode == kDown) {
    appearance_ = ForState(appearances_.GetDownMap(), StateName());
    if (!appearance_) appearance_ = normal;
  }
}

// The matrix is derived from the rectangle and has to change with it; one set through SetMatrix is
// overwritten here.
void Annotation::SetRect(const Math::Rectangle& rect) {
  rect_ = rect;
  matrix_ = Math::Matrix(rect_.GetWidth(), 0.0f, 0.0f, rect_.GetHeight(), rect_.left, rect_.bottom);
  Touch();
}

void Annotation::SetColor(std::uint32_t packed) {
  // For 0x00FF8000 the red is 0, the green 128 / 255, about 0.502, and the blue 1. The top byte is
  // ignored.
  const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f; };
  color_ = Color::CreateRGB(channel(0), channel(8), channel(16));
  Touch();
}

void Annotation::SetFlags(std::int32_t flags) {
  // Setting equal flags changes neither the date nor the modified mark, so it causes no rewrite.
  if (flags == flags_) return;
  flags_ = flags;
  Touch();
}

void Annotation::SetName(const std::string& name) {
  if (!name.empty() || texts_) MakeTexts().name = name;
  Touch();
}

// Showing clears both Hidden and NoView, while hiding sets only Hidden. Flags of 36 (Print and
// NoView) become 4 when shown and 6 when hidden again, so NoView does not come back.
void Annotation::SetVisible(bool visible) {
  if (visible) {
    flags_ &= ~kHiddenOrNoView;
  } else {
    flags_ |= kHidden;
  }
}

std::wstring Annotation::GetDisplayName() const {
  const DisplayName* entry = &kGenericName;
  for (const DisplayName& name : kDisplayNames) {
    if (name.kind == kind_) entry = &name;
  }
  std::wstring text = Common::LocalizationManager::Instance().LoadString(entry->key);
  // The English name stands in when the localised string is empty.
  return text.empty() ? std::wstring(entry->english) : text;
}

void Annotation::Draw(const DrawContext& context, bool force) {
  if (appearance_) DrawAppearance(context, *appearance_, force, std::nullopt);
}

void Annotation::DrawAppearance(const DrawContext& context, const RasterImage& appearance, bool force,
                                std::optional<float> opacity) const {
  DrawAppearance(context, appearance, rect_, force, opacity);
}

// Only appearances backed by a form are drawn; others are silently skipped, as is a form whose box
// is too small to divide by.
void Annotation::DrawAppearance(const DrawContext& context, const RasterImage& appearance,
                                const Math::Rectangle& placement, bool force, std::optional<float> opacity) const {
  const std::shared_ptr<XObject> xobject = appearance.GetXObject();
  if (!std::dynamic_pointer_cast<XObjectForm>(xobject)) return;
  Math::Rectangle box = xobject->GetBBox();
  // Puts the corners in order first, so a box given the wrong way round is not rejected below for
  // a negative width or height.
  box.Normalize();
  if (box.GetWidth() < 0.0001f || box.GetHeight() < 0.0001f) return;
  Math::Matrix m;
  // The call made last acts first on a point: the box corner moves to the origin, is scaled in
  // percent, then moves to the placement. With a box from 10 to 20 and a placement from 30 to 50,
  // the scale is 200 percent and x = 15 goes to 5, 10 and then 40.
  m.Translate(placement.left, placement.bottom, true);
  m.Scale(placement.GetWidth() / box.GetWidth() * 100.0f, placement.GetHeight() / box.GetHeight() * 100.0f, true);
  m.Translate(-box.left, -box.bottom, true);
  // Drawn through a copy of the element: drawing leaves the annotation as it was, and the element
  // may be shared (the note icons are the document's) and drawn elsewhere.
  GraphicsStateParams params = appearance.GetParams();
  params.matrix = m;
  if (opacity) {
    params.strokeAlpha = *opacity;
    params.fillAlpha = *opacity;
  }
  // Comes after the given opacity on purpose of order: for a forced hidden annotation the half
  // opacity replaces it.
  if (force && !IsVisible()) {
    params.strokeAlpha = 0.5f;
    params.fillAlpha = 0.5f;
  }
  // The clip is the box carried through the same matrix, so it covers the placement in the
  // caller's coordinates.
  Math::Rectangle clip = box;
  m.TransformRectangle(clip);
  // The appearance is clipped to its box: in a band of rows it misses it paints nothing.
  if (context.GetTarget() && LiesOutsideWrittenRows(*context.GetTarget(), clip)) return;
  RasterImage element(appearance.GetName(), xobject, params);
  // The clip is set on a child context, so the caller's own clip stays as it was for the next
  // annotation.
  DrawContext child = DrawContext::CreateChild(context);
  child.SetClip(clip);
  const bool cancel = false;
  element.Draw(child, cancel);
}

void Annotation::DrawIfVisible(const DrawContext& context, bool force) {
  // Forcing overrides the flags only; hidden optional content still stops the drawing on the next
  // line. A print job goes by the print flag and not by NoView.
  if (!force && !(context.IsPrinting() ? IsPrinted() : IsVisible())) return;
  if (membership_ && !membership_->IsVisible()) return;
  Draw(context, force);
}

void Annotation::InvalidateAppearanceCache() {
  if (!appearance_) return;
  if (const std::shared_ptr<XObject> xobject = appearance_->GetXObject()) xobject->DropCache();
}

std::shared_ptr<Color> Annotation::MakeDefaultShapeColor() { return Color::CreateRGB(0.301f, 0.509f, 0.721f); }

const std::string& Annotation::GetName() const {
  // The result is a reference, so the case without a record needs a string that outlives the call.
  // GetContents and StateName do the same.
  static const std::string none;
  return texts_ ? texts_->name : none;
}

const std::wstring& Annotation::GetContents() const {
  static const std::wstring none;
  return texts_ ? texts_->contents : none;
}

const std::string& Annotation::StateName() const {
  static const std::string none;
  return texts_ ? texts_->stateName : none;
}

void Annotation::SetAppearanceStateName(const std::string& name) {
  // Load uses this too, so it leaves the date and the modified mark alone.
  if (!name.empty() || texts_) MakeTexts().stateName = name;
}

Annotation::Texts& Annotation::MakeTexts() {
  // Once made, the record stays for the life of the annotation, so later calls change it in place.
  if (!texts_) texts_ = std::make_unique<Texts>();
  return *texts_;
}

}  // namespace Core
