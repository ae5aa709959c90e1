/*
 * Reads a form widget's dictionary into members, lets setters change them, and builds the
 * dictionary again for saving. Entries of MK without a member of their own, such as the icons read
 * and the icon fit, live on in a private copy of MK that the getters consult and BuildDictionary
 * starts from. Most setters of visible properties end in Restyle, which marks the change and
 * renews the appearance. Text appearance and field flags involve the form field as well, and
 * GetField may give none, so each use checks it first.
 */
#include "core/annots/annotations/widget_annotation.h"

#include <algorithm>
#include <cmath>

#include "core/annots/annotations/border_style.h"
#include "core/annots/widgets/default_appearance_text.h"
#include "core/content/color/color.h"
#include "core/content/images/xobject.h"
#include "core/content/resources/page_repository.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/document/document/resource_kind.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"

namespace Core {

namespace {

// The index is the highlight mode held in highlight_, both when loading and when saving, so the
// order must match the mode numbers.
constexpr const char* kHighlightNames[] = {"N", "I", "O", "P", "T"};

// MK's key of the normal (0), rollover (1) and down (2) icon.
const char* IconKey(std::int32_t kind) { return kind == 1 ? "RI" : kind == 2 ? "IX" : "I"; }

// Gives null for a missing entry, for a reference that leads nowhere and for another type, so
// callers can pass the result of Get without checking it.
const PDFObjectDictionary* AsDictionary(const PDFObject* object, IObjectSource* file) {
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  return resolved && resolved->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(resolved)
                                                            : nullptr;
}

// Accepts both ways of writing a string, literal and hexadecimal; names and other types give null.
const PDFObjectString* AsString(const PDFObject* object, IObjectSource* file) {
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  if (!resolved || (resolved->GetType() != EPOT_Literal && resolved->GetType() != EPOT_HexString)) return nullptr;
  return static_cast<const PDFObjectString*>(resolved);
}

}  // namespace

WidgetAnnotation::WidgetAnnotation(Repository* repository) : Annotation(repository, kWidget) {}

WidgetAnnotation::~WidgetAnnotation() = default;

// The base class goes first and its failure ends the load. A malformed H, BS or DA just leaves the
// default in place, but an MK that is not a dictionary fails the whole annotation.
bool WidgetAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!Annotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  if (const PDFObject* h = dictionary.Get("H")) {
    const PDFObject* resolved = h->Resolve(file);
    std::string name;
    if (resolved && resolved->GetType() == EPOT_Name) name = static_cast<const PDFObjectName&>(*resolved).GetName();
    // H is also accepted as a string. A value that matches none of the five names leaves
    // highlight_ as it was.
    if (const PDFObjectString* text = AsString(resolved, file)) name = text->GetBytes();
    for (std::int32_t mode = 0; mode < 5; ++mode) {
      if (name == kHighlightNames[mode]) highlight_ = mode;
    }
  }
  if (const PDFObject* mk = dictionary.Get("MK")) {
    if (!LoadCharacteristics(*mk)) return false;
  }
  if (const PDFObjectDictionary* bs = AsDictionary(dictionary.Get("BS"), file)) {
    auto style = std::make_shared<BorderStyle>();
    if (style->Load(*bs, file)) borderStyle_ = std::move(style);
  }
  if (const PDFObjectString* da = AsString(dictionary.Get("DA"), file)) defaultAppearance_ = da->GetBytes();
  return true;
}

bool WidgetAnnotation::LoadCharacteristics(const PDFObject& object) {
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const PDFObjectDictionary* mk = AsDictionary(&object, file);
  if (!mk) return false;
  // Keeps the whole of MK, not only the values read below: GetIcon, the icon fit getters and
  // BuildDictionary work from this copy later.
  characteristics_ = CloneAs(*mk);
  if (const PDFObject* r = mk->Get("R")) {
    // R may be a real and is rounded to the nearest whole degree, so 89.6 becomes 90.
    if (const PDFObjectNumber* number = r->ToNumber(file))
      rotation_ = static_cast<std::int32_t>(std::lround(number->AsReal()));
  }
  if (const PDFObject* bc = mk->Get("BC")) borderColor_ = Color::FromArray(bc, GetRepository());
  if (const PDFObject* bg = mk->Get("BG")) backgroundColor_ = Color::FromArray(bg, GetRepository());
  if (const PDFObjectString* ca = AsString(mk->Get("CA"), file)) caption_ = ca->GetUnicodeText();
  if (const PDFObjectString* rc = AsString(mk->Get("RC"), file)) rolloverCaption_ = rc->GetUnicodeText();
  if (const PDFObjectString* ac = AsString(mk->Get("AC"), file)) downCaption_ = ac->GetUnicodeText();
  if (const PDFObject* tp = mk->Get("TP")) {
    const PDFObject* resolved = tp->Resolve(file);
    // Only an integer counts here; a real leaves textPosition_ unchanged.
    if (resolved && resolved->GetType() == EPOT_Int)
      textPosition_ = static_cast<std::int32_t>(static_cast<const PDFObjectNumber&>(*resolved).AsInteger());
  }
  return true;
}

std::unique_ptr<PDFObjectDictionary> WidgetAnnotation::BuildDictionary() {
  std::unique_ptr<PDFObjectDictionary> dictionary = Annotation::BuildDictionary();
  dictionary->Set("Type", std::make_unique<PDFObjectName>("Annot"));
  dictionary->Set("Subtype", std::make_unique<PDFObjectName>("Widget"));
  // Invert is the default for H in PDF and is not written. The bounds keep a mode set from outside
  // the table from indexing it.
  if (highlight_ != kInvert && highlight_ >= 0 && highlight_ < 5)
    dictionary->Set("H", std::make_unique<PDFObjectName>(kHighlightNames[highlight_]));
  // The entries read stay (icons, icon fit); the modelled ones are written from memory.
  auto mk = characteristics_ ? CloneAs(*characteristics_) : std::make_unique<PDFObjectDictionary>();
  // Taken out first so that a value reset to its default disappears. A caption read as "OK" and
  // then set to an empty text would otherwise be saved as "OK" again.
  for (const char* key : {"R", "BC", "BG", "CA", "RC", "AC", "TP"}) mk->Detach(key);
  if (rotation_ != 0) mk->Set("R", std::make_unique<PDFObjectInt>(rotation_));
  if (borderColor_) {
    if (auto array = borderColor_->ToArray()) mk->Set("BC", std::move(array));
  }
  if (backgroundColor_) {
    if (auto array = backgroundColor_->ToArray()) mk->Set("BG", std::move(array));
  }
  if (!caption_.empty()) mk->Set("CA", std::make_unique<PDFObjectLiteral>(std::wstring_view(caption_)));
  if (!rolloverCaption_.empty()) mk->Set("RC", std::make_unique<PDFObjectLiteral>(std::wstring_view(rolloverCaption_)));
  if (!downCaption_.empty()) mk->Set("AC", std::make_unique<PDFObjectLiteral>(std::wstring_view(downCaption_)));
  if (textPosition_ != 0) mk->Set("TP", std::make_unique<PDFObjectInt>(textPosition_));
  // Only icons assigned through SetIcon are touched; the others stay as they are in the copy. A
  // slot set to null has its key removed and nothing put back.
  for (std::int32_t kind = kNormalIcon; kind <= kDownIcon; ++kind) {
    if (!icons_[kind].set) continue;
    mk->Detach(IconKey(kind));
    if (!icons_[kind].icon) continue;
    std::unique_ptr<PDFObject> saved = icons_[kind].icon->Save(GetRepository());
    if (!saved) continue;
    // Ties the number the icon was saved under to the instance in memory, which the repository
    // then knows as that object.
    if (GetRepository() && saved->GetType() == EPOT_Reference)
      GetRepository()->RegisterResource(
          icons_[kind].icon, static_cast<std::uint32_t>(static_cast<PDFObjectReference&>(*saved).GetNumber()));
    mk->Set(IconKey(kind), std::move(saved));
  }
  dictionary->Set("MK", std::move(mk));
  if (!activationScript_.empty()) {
    auto action = std::make_unique<PDFObjectDictionary>();
    action->Set("S", std::make_unique<PDFObjectName>("JavaScript"));
    action->Set("JS", std::make_unique<PDFObjectLiteral>(std::wstring_view(activationScript_)));
    dictionary->Set("A", std::move(action));
  }
  // Starts from a copy of the AA that was read, so triggers nobody edited survive. Each edited key
  // is removed and set again from its tree; a tree without a root dictionary leaves that trigger
  // out.
  if (!editedTriggers_.empty()) {
    auto actions = std::make_unique<PDFObjectDictionary>();
    const PDFObjectDictionary* source = GetSourceDictionary();
    PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
    if (const PDFObject* entry = source ? source->Get("AA") : nullptr) {
      const PDFObject* resolved = entry->Resolve(file);
      if (resolved && resolved->GetType() == EPOT_Dictionary)
        actions = CloneAs(static_cast<const PDFObjectDictionary&>(*resolved));
    }
    for (const auto& [key, tree] : editedTriggers_) {
      actions->Detach(key);
      if (std::shared_ptr<PDFObjectReference> root = tree->GetRootDictionary()) actions->Set(key, *root);
    }
    dictionary->Set("AA", std::move(actions));
  }
  if (borderStyle_) dictionary->Set("BS", borderStyle_->Save());
  if (!defaultAppearance_.empty()) dictionary->Set("DA", std::make_unique<PDFObjectLiteral>(defaultAppearance_));
  return dictionary;
}

void WidgetAnnotation::SetRect(const Math::Rectangle& rect) {
  // The old rectangle must be taken before the base class overwrites it, as the sizes are compared
  // below.
  const Math::Rectangle old = GetRect();
  Annotation::SetRect(rect);
  if (!GetField()) return;
  const auto near = [](float a, float b) { return b - 0.05f < a && a < b + 0.05f; };
  // A pure move keeps the appearance; only a change of size renews it. The margin is 0.05 in each
  // direction, so going from 100 to 100.04 wide counts as unchanged and 100.1 does not.
  if (near(old.GetWidth(), rect.GetWidth()) && near(old.GetHeight(), rect.GetHeight())) return;
  UpdateAppearance();
}

float WidgetAnnotation::GetEffectiveBorderWidth() const {
  // Without a border colour of any kind there is no border; the entries stay as read.
  if (!borderColor_ && !GetColor()) return 0.0f;
  // BS takes precedence over the older Border entry when both are present.
  if (borderStyle_) return borderStyle_->GetWidth();
  if (GetBorder()) return GetBorder()->width;
  return 0.0f;
}

std::int32_t WidgetAnnotation::GetBorderStyle() const {
  if (borderStyle_) return borderStyle_->GetStyle();
  // Without BS, a Border with dashes counts as dashed (1) and one without as solid (0).
  return GetBorder() && !GetBorder()->dashes.empty() ? 1 : 0;
}

std::shared_ptr<XObject> WidgetAnnotation::GetIcon(std::int32_t kind) const {
  if (kind != kRolloverIcon && kind != kDownIcon) kind = kNormalIcon;
  // A set slot answers even when it holds null, so an icon that was removed does not come back
  // from MK.
  if (icons_[kind].set) return icons_[kind].icon;
  Repository* repository = GetRepository();
  if (!characteristics_ || !repository) return nullptr;
  const char* key = IconKey(kind);
  const PDFObject* icon = characteristics_->Get(key);
  if (!icon) return nullptr;
  return repository->GetResourceAs<XObject>(ERK_XObject, icon);
}

void WidgetAnnotation::SetIcon(std::int32_t kind, std::shared_ptr<XObject> icon) {
  // The kind is used as an index into icons_ here, so an unknown one is refused, while GetIcon
  // treats it as the normal icon.
  if (kind != kNormalIcon && kind != kRolloverIcon && kind != kDownIcon) return;
  // Compares with what GetIcon would return, set or read from MK. Passing null where there is no
  // icon therefore changes nothing.
  if (GetIcon(kind) == icon) return;
  icons_[kind] = {true, std::move(icon)};
  Restyle();
}

namespace {

// The first character of a name entry of MK's IF; 0 when absent.
char IconFitName(const PDFObjectDictionary* characteristics, const char* key, IObjectSource* file) {
  const PDFObjectDictionary* fit = characteristics ? AsDictionary(characteristics->Get("IF"), file) : nullptr;
  const PDFObject* entry = fit && fit->Get(key) ? fit->Get(key)->Resolve(file) : nullptr;
  if (!entry || entry->GetType() != EPOT_Name) return 0;
  const std::string& name = static_cast<const PDFObjectName&>(*entry).GetName();
  return name.empty() ? 0 : name.front();
}

}  // namespace

char WidgetAnnotation::GetScaleWhen() const {
  const char when =
      IconFitName(characteristics_.get(), "SW", GetRepository() ? GetRepository()->GetPDFFile() : nullptr);
  // A missing or unknown SW counts as 'A', the default in PDF, so callers see one of four letters.
  return when == 'B' || when == 'S' || when == 'N' ? when : 'A';
}

char WidgetAnnotation::GetScaleHow() const {
  const char how = IconFitName(characteristics_.get(), "S", GetRepository() ? GetRepository()->GetPDFFile() : nullptr);
  // Anything but 'A', a missing entry included, counts as 'P'.
  return how == 'A' ? 'A' : 'P';
}

Math::Point WidgetAnnotation::GetIconAlignment() const {
  Math::Point alignment(0.5f, 0.5f);
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const PDFObjectDictionary* fit = characteristics_ ? AsDictionary(characteristics_->Get("IF"), file) : nullptr;
  const PDFObject* entry = fit && fit->Get("A") ? fit->Get("A")->Resolve(file) : nullptr;
  if (!entry || entry->GetType() != EPOT_Array) return alignment;
  const auto& array = static_cast<const PDFObjectArray&>(*entry);
  if (array.Size() < 2) return alignment;
  const PDFObjectNumber* x = array.Get(0)->ToNumber(file);
  const PDFObjectNumber* y = array.Get(1)->ToNumber(file);
  // Each coordinate is handled alone: one that is not a number keeps 0.5, and others are held
  // within 0 to 1. [1.5 0.2] gives (1, 0.2).
  if (x) alignment.x = std::clamp(static_cast<float>(x->AsReal()), 0.0f, 1.0f);
  if (y) alignment.y = std::clamp(static_cast<float>(y->AsReal()), 0.0f, 1.0f);
  return alignment;
}

// Stricter than the width alone: GetEffectiveBorderWidth is also content with the annotation's own
// colour, but here the border colour of MK has to be present.
bool WidgetAnnotation::HasVisibleBorder() const { return GetEffectiveBorderWidth() != 0.0f && borderColor_; }

// The common end of the setters whose value shows on the page. Those that first compare with the
// old value return before it, so an unchanged value does not renew the appearance.
void WidgetAnnotation::Restyle() {
  Touch();
  UpdateAppearance();
}

void WidgetAnnotation::SetHighlightMode(std::int32_t mode) {
  if (mode == highlight_) return;
  highlight_ = mode;
  Restyle();
}

void WidgetAnnotation::SetRotation(std::int32_t degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  Restyle();
}

void WidgetAnnotation::SetBorderColor(std::shared_ptr<Color> color) {
  // Null is ignored, so this setter cannot take a border colour away. The comparison is by
  // pointer: an equal colour in another object still restyles.
  if (!color || color == borderColor_) return;
  borderColor_ = std::move(color);
  Restyle();
}

void WidgetAnnotation::SetBackgroundColor(std::shared_ptr<Color> color) {
  // Null is allowed here and removes the background, since BuildDictionary then writes no BG.
  backgroundColor_ = std::move(color);
  Restyle();
}

void WidgetAnnotation::SetBorderWidth(float width) {
  // Taken before any change, because the appearance is renewed only when the effective width
  // differs at the end.
  const float before = GetEffectiveBorderWidth();
  if (borderStyle_) {
    borderStyle_->SetWidth(width);
  } else if (GetBorder()) {
    // A negative width leaves the old one in place; a newly made style starts at 0 in that case.
    if (width >= 0.0f) GetBorder()->width = width;
  } else {
    borderStyle_ = std::make_shared<BorderStyle>(width < 0.0f ? 0.0f : width);
  }
  // Without a colour the effective width stays 0 and the new border would not show, so black is
  // supplied. Setting width 2 on a widget with neither border nor colour thus goes from 0 to 2 and
  // renews the appearance.
  if (width > 0.0f && !borderColor_) borderColor_ = Color::CreateGray(0.0f);
  Touch();
  if (GetEffectiveBorderWidth() != before) UpdateAppearance();
}

void WidgetAnnotation::SetBorderStyle(std::int32_t style) {
  const std::int32_t before = GetBorderStyle();
  if (!borderStyle_) {
    borderStyle_ = std::make_shared<BorderStyle>();
    // Once BS exists it overrides Border, so the width has to be carried over. A Border of width 3
    // would otherwise drop to the style's default of 1.
    if (GetBorder()) borderStyle_->SetWidth(GetBorder()->width);
  }
  borderStyle_->SetStyle(style);
  Touch();
  if (style != before) UpdateAppearance();
}

void WidgetAnnotation::SetCaption(const std::wstring& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Restyle();
}

bool WidgetAnnotation::HasFieldFlag(std::uint32_t bit) const {
  const auto field = GetField();
  return field && (field->GetFieldFlags() & bit) != 0;
}

void WidgetAnnotation::SetFieldFlag(std::uint32_t bit, bool on) {
  const auto field = GetField();
  if (!field) return;
  const std::uint32_t flags = field->GetFieldFlags();
  // `bit` is a mask, not a bit number. The flag is stored in the field, and Touch marks only this
  // widget; the appearance is not renewed here.
  field->SetFieldFlags(on ? flags | bit : flags & ~bit);
  Touch();
}

// The widget's own DA comes first, then the field's, then an empty text. The font and colour
// getters read through this, so they report what applies and not just what this widget stores.
std::string WidgetAnnotation::GetEffectiveDefaultAppearance() const {
  if (!defaultAppearance_.empty()) return defaultAppearance_;
  const auto field = GetField();
  return field ? field->GetTextAppearance() : std::string();
}

std::string WidgetAnnotation::GetFontName() const {
  return DefaultAppearanceText::GetFontName(GetEffectiveDefaultAppearance());
}

float WidgetAnnotation::GetFontSize() const {
  return DefaultAppearanceText::GetFontSize(GetEffectiveDefaultAppearance());
}

TextColor WidgetAnnotation::GetTextColor() const {
  return DefaultAppearanceText::GetColor(GetEffectiveDefaultAppearance());
}

void WidgetAnnotation::StoreDefaultAppearance(const std::string& text) {
  const auto field = GetField();
  // With a single widget the field follows it. With several, the field's text is left alone so
  // that the change stays with this widget.
  if (field && field->GetWidgetCount() == 1) field->SetTextAppearance(text);
  defaultAppearance_ = text;
  Restyle();
}

void WidgetAnnotation::SetActivationScript(const std::wstring& script) {
  // Saved by BuildDictionary as a JavaScript action that replaces A as a whole. An empty script
  // makes it write no A there.
  activationScript_ = script;
  SetModified(true);
}

const std::shared_ptr<PDFActionTree>& WidgetAnnotation::GetEditedTrigger(std::string_view key) const {
  // The result is a reference, so a missing key needs a lasting empty pointer to refer to.
  static const std::shared_ptr<PDFActionTree> kNone;
  const auto found = editedTriggers_.find(key);
  return found == editedTriggers_.end() ? kNone : found->second;
}

void WidgetAnnotation::SetEditedTrigger(std::string_view key, std::shared_ptr<PDFActionTree> tree) {
  if (tree) {
    editedTriggers_.insert_or_assign(std::string(key), std::move(tree));
  } else if (const auto found = editedTriggers_.find(key); found != editedTriggers_.end()) {
    // A null tree forgets the edit and does not delete the trigger: BuildDictionary then leaves
    // what AA held for this key as it was read.
    editedTriggers_.erase(found);
  }
  SetModified(true);
}

void WidgetAnnotation::SetFontName(const std::string& name) {
  if (name.empty() || name == GetFontName()) return;
  // Starts from the effective text, so a widget that relied on its field's DA gets a full copy of
  // it, size and colour included, with only the font name changed.
  StoreDefaultAppearance(DefaultAppearanceText::WithFontName(GetEffectiveDefaultAppearance(), name));
}

void WidgetAnnotation::SetFont(const std::shared_ptr<FontResource>& font) {
  const auto field = GetField();
  if (!field || !font) return;
  // The field registers the font first and returns the name to use, so DA refers to a name the
  // field's default resources know.
  SetFontName(field->AddDefaultFont(font));
}

std::shared_ptr<PageRepository> WidgetAnnotation::DefaultResources() {
  const auto field = GetField();
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  if (!field || !document) return nullptr;
  const std::uint64_t version = field->GetDefaultResourcesVersion();
  // Rebuilt only when the field reports another version; otherwise callers share one repository.
  // Both members must be updated together, or a stale set would pass as current.
  if (!defaultResources_ || version != defaultResourcesVersion_) {
    auto resources = std::make_shared<PageRepository>(document->GetRepository());
    resources->LoadResources(field->GetDefaultResources());
    defaultResources_ = std::move(resources);
    defaultResourcesVersion_ = version;
  }
  return defaultResources_;
}

void WidgetAnnotation::SetFontSize(float size) {
  // Zero passes as a size; in a PDF default appearance it stands for automatic sizing.
  if (size < 0 || size == GetFontSize()) return;
  const std::string text = GetEffectiveDefaultAppearance();
  // A DA without a font gets none from a size alone.
  if (DefaultAppearanceText::GetFontName(text).empty()) return;
  StoreDefaultAppearance(DefaultAppearanceText::WithFontSize(text, size));
}

void WidgetAnnotation::SetTextColor(TextColor color) {
  // There is no comparison with the old colour, so each call stores the text and restyles.
  StoreDefaultAppearance(DefaultAppearanceText::WithColor(GetEffectiveDefaultAppearance(), color));
}

void WidgetAnnotation::SetIconFitName(const char* key, char value) {
  if (!characteristics_) characteristics_ = std::make_unique<PDFObjectDictionary>();
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const PDFObjectDictionary* read = AsDictionary(characteristics_->Get("IF"), file);
  // Works on a copy and puts it into MK directly, so an IF object reached through a reference is
  // not altered. Its other entries are kept.
  auto fit = read ? CloneAs(*read) : std::make_unique<PDFObjectDictionary>();
  fit->Set(key, std::make_unique<PDFObjectName>(std::string(1, value)));
  characteristics_->Set("IF", std::move(fit));
  Restyle();
}

void WidgetAnnotation::SetScaleWhen(char when) {
  // Compared with the effective value: choosing 'A' when SW is missing adds no entry and does not
  // restyle.
  if (when == GetScaleWhen() || (when != 'A' && when != 'B' && when != 'S' && when != 'N')) return;
  SetIconFitName("SW", when);
}

void WidgetAnnotation::SetScaleHow(char how) {
  if (how == GetScaleHow() || (how != 'P' && how != 'A')) return;
  SetIconFitName("S", how);
}

void WidgetAnnotation::SetTextPosition(std::int32_t position) {
  // Positions run from 0 to 6 and others are ignored. Position 0 is the default, which
  // BuildDictionary leaves out.
  if (position == textPosition_ || position < 0 || position > 6) return;
  textPosition_ = position;
  Restyle();
}

// Changes this widget alone, unlike StoreDefaultAppearance, which may update the field too. An
// empty text makes the field's appearance apply again.
void WidgetAnnotation::SetDefaultAppearance(const std::string& appearance) {
  if (appearance == defaultAppearance_) return;
  defaultAppearance_ = appearance;
  Restyle();
}

void WidgetAnnotation::DrawDesignFrame(Graphics::RenderTarget& target) const {
  Math::Rectangle rect = GetRect();
  // Normalises a local copy, so a rectangle with swapped corners can be drawn without changing the
  // annotation.
  rect.Normalize();
  Graphics::StrokeParameters hairline;
  hairline.miterLimit = 10.0f;
  target.StrokeRectangle(Graphics::Rect<float>(rect.left, rect.bottom, rect.right, rect.top),
                         std::make_shared<Graphics::SolidBrush>(0xFF000000u), 0.0f, hairline);
}

}  // namespace Core
