#include "main/annots/widgets/widget_property_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/text_conversion.h"
#include "core/annots/annotation_actions/widget_trigger_action.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/button_widget_annotation.h"
#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/content/color/color.h"
#include "core/content/resources/page_repository.h"
#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/document/document/resource_kind.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/controls/properties/property.h"
#include "main/document/edits/forms/form_edits.h"
#include "main/view/window/base_document_view.h"

namespace Annots::WidgetPropertyPages {

namespace {

using Controls::EnumList;
using Controls::MakeProperty;
using Controls::MakeReadOnlyProperty;
using Controls::PropertyGroup;

constexpr unsigned long kWhite = 0xFFFFFFul;
constexpr std::uint32_t kOpaque = 0xFF000000u;

std::wstring Caption(GUIWidgetAnnotation& widget, const wchar_t* key) {
  return widget.GetHost() ? widget.GetHost()->GetString(key) : std::wstring(key);
}

// 0xFFRRGGBB of the core to 0x00BBGGRR.
unsigned long ToWindows(const std::shared_ptr<Core::Color>& color) {
  if (!color) return 0;
  const std::uint32_t rgb = color->GetRGB(0);
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// Equal red, green and blue make a one-component grey.
std::shared_ptr<Core::Color> FromWindows(unsigned long color) {
  const float red = static_cast<float>(color & 0xFFu) / 255.0f;
  const float green = static_cast<float>((color >> 8) & 0xFFu) / 255.0f;
  const float blue = static_cast<float>((color >> 16) & 0xFFu) / 255.0f;
  if ((color & 0xFFu) == ((color >> 8) & 0xFFu) && (color & 0xFFu) == ((color >> 16) & 0xFFu))
    return Core::Color::CreateGray(red);
  return Core::Color::CreateRGB(red, green, blue);
}

// Row functions that hold the widget weakly: once it is gone they read defaults and do nothing.
struct Rows {
  Rows(GUIWidgetAnnotation& widget, Restrictions restrictions)
      : self(std::static_pointer_cast<GUIWidgetAnnotation>(widget.shared_from_this())),
        captionOf(widget),
        restrictions(std::move(restrictions)) {}

  // A row of page 0: read-only while the widget is locked or `readOnly` says so.
  template <typename T>
  std::shared_ptr<Controls::Property<T>> Make(std::wstring name, Controls::BaseProperty::ConnectFunction connect,
                                              typename Controls::Property<T>::Getter getter,
                                              typename Controls::Property<T>::Setter setter,
                                              Controls::BaseProperty::Predicate readOnly = {},
                                              Controls::BaseProperty::Predicate hidden = {}) const {
    return std::make_shared<Controls::Property<T>>(
        std::move(name), std::move(connect), std::move(getter), std::move(setter),
        [locked = restrictions.locked, readOnly] { return (locked && locked()) || (readOnly && readOnly()); },
        hidden ? std::move(hidden) : [] { return false; });
  }

  template <typename T>
  std::function<T()> Read(std::function<T(Core::WidgetAnnotation&)> read) const {
    return [weak = self, read]() -> T {
      const auto widget = weak.lock();
      Core::WidgetAnnotation* core = widget ? widget->GetWidget() : nullptr;
      return core ? read(*core) : T{};
    };
  }
  template <typename T>
  std::function<void(const T&)> Write(std::function<void(Core::WidgetAnnotation&, const T&)> write) const {
    return [weak = self, write](const T& value) {
      const auto widget = weak.lock();
      Core::WidgetAnnotation* core = widget ? widget->GetWidget() : nullptr;
      if (!core) return;
      write(*core, value);
      Refresh(*widget);
    };
  }
  Controls::BaseProperty::ConnectFunction Connect() const {
    return [weak = self](Controls::BaseProperty::Callback callback) -> boost::signals2::connection {
      if (const auto widget = weak.lock()) return widget->Changed.connect(std::move(callback));
      return {};
    };
  }
  Controls::BaseProperty::Predicate Test(std::function<bool(Core::WidgetAnnotation&)> test) const {
    return [weak = self, test] {
      const auto widget = weak.lock();
      Core::WidgetAnnotation* core = widget ? widget->GetWidget() : nullptr;
      return !core || test(*core);
    };
  }
  std::wstring Caption(const wchar_t* key) const { return WidgetPropertyPages::Caption(captionOf, key); }

  std::weak_ptr<GUIWidgetAnnotation> self;
  GUIWidgetAnnotation& captionOf;
  Restrictions restrictions;
};

EnumList Enumeration(const Rows& rows, int value, std::initializer_list<std::pair<int, const wchar_t*>> items) {
  EnumList list;
  list.value = value;
  for (const auto& [key, caption] : items) list.items[key] = rows.Caption(caption);
  return list;
}

std::shared_ptr<PropertyGroup> TypeGroup(const Rows& rows, FieldKind kind) {
  auto group = std::make_shared<PropertyGroup>();
  group->name = rows.Caption(kTypeGroup);
  const EnumList type = Enumeration(rows, kind,
                                    {{kUnknown, L"IDS_FORM_PROPERTIES_UNKNOWN"},
                                     {kText, L"IDS_FORM_PROPERTIES_TEXT"},
                                     {kPushButton, L"IDS_FORM_PROPERTIES_BUTTON"},
                                     {kRadioButton, L"IDS_FORM_PROPERTIES_RADIO_BUTTON"},
                                     {kCheckBox, L"IDS_FORM_PROPERTIES_CHECK_BOX"},
                                     {kListBox, L"IDS_FORM_PROPERTIES_LIST_BOX"},
                                     {kComboBox, L"IDS_FORM_PROPERTIES_COMBO_BOX"},
                                     {kSignature, L"IDS_FORM_PROPERTIES_SIGNATURE"}});
  group->AddProperty(
      MakeReadOnlyProperty<EnumList>(rows.Caption(L"IDS_FORM_PROPERTIES_TYPE"), [type] { return type; }));
  group->AddProperty(rows.Make<std::wstring>(rows.Caption(L"IDS_FORM_PROPERTIES_NAME"), rows.Connect(),
                                             rows.Read<std::wstring>([](Core::WidgetAnnotation& core) {
                                               const auto field =
                                                   std::dynamic_pointer_cast<Core::FormField>(core.GetField());
                                               return field ? field->GetFullName() : std::wstring();
                                             }),
                                             [weak = rows.self](const std::wstring& name) {
                                               if (const auto widget = weak.lock()) Rename(*widget, name);
                                             }));
  return group;
}

std::shared_ptr<PropertyGroup> AppearanceGroup(const Rows& rows, const std::shared_ptr<unsigned long>& saved) {
  auto group = std::make_shared<PropertyGroup>();
  group->name = rows.Caption(kAppearanceGroup);
  group->AddProperty(rows.Make<unsigned long>(
      rows.Caption(L"IDS_FORM_PROPERTIES_BORDER_COLOR"), rows.Connect(),
      rows.Read<unsigned long>([](Core::WidgetAnnotation& core) { return ToWindows(core.GetBorderColor()); }),
      rows.Write<unsigned long>(
          [](Core::WidgetAnnotation& core, const unsigned long& color) { core.SetBorderColor(FromWindows(color)); })));
  group->AddProperty(
      rows.Make<float>(rows.Caption(L"IDS_FORM_PROPERTIES_BORDER_WIDTH"), rows.Connect(),
                       rows.Read<float>([](Core::WidgetAnnotation& core) { return core.GetEffectiveBorderWidth(); }),
                       rows.Write<float>([](Core::WidgetAnnotation& core, const float& width) {
                         core.SetBorderWidth(std::clamp(width, 0.0f, kMaxBorderWidth));
                       })));
  group->AddProperty(
      rows.Make<bool>(rows.Caption(L"IDS_FORM_PROPERTIES_TRANSPARENT_BACKGROUND"), rows.Connect(),
                      rows.Read<bool>([](Core::WidgetAnnotation& core) { return !core.GetBackgroundColor(); }),
                      rows.Write<bool>([saved](Core::WidgetAnnotation& core, const bool& transparent) {
                        core.SetBackgroundColor(transparent ? nullptr : FromWindows(*saved));
                      })));
  // While the background is transparent the row shows the colour turning it off gives back.
  group->AddProperty(rows.Make<unsigned long>(
      rows.Caption(L"IDS_FORM_PROPERTIES_BACKGROUND_COLOR"), rows.Connect(),
      rows.Read<unsigned long>([saved](Core::WidgetAnnotation&) { return *saved; }),
      rows.Write<unsigned long>([saved](Core::WidgetAnnotation& core, const unsigned long& color) {
        *saved = color & 0xFFFFFFul;
        core.SetBackgroundColor(FromWindows(*saved));
      }),
      rows.Test([](Core::WidgetAnnotation& core) { return !core.GetBackgroundColor(); })));
  group->AddProperty(rows.Make<EnumList>(rows.Caption(L"IDS_FORM_PROPERTIES_BORDER_STYLE"), rows.Connect(),
                                         rows.Read<EnumList>([rows](Core::WidgetAnnotation& core) {
                                           return Enumeration(rows, core.GetBorderStyle(),
                                                              {{0, L"IDS_FORM_PROPERTIES_SOLID"},
                                                               {1, L"IDS_FORM_PROPERTIES_DASHED"},
                                                               {2, L"IDS_FORM_PROPERTIES_BEVELED"},
                                                               {3, L"IDS_FORM_PROPERTIES_INSET"},
                                                               {4, L"IDS_FORM_PROPERTIES_UNDERLINE"}});
                                         }),
                                         rows.Write<EnumList>([](Core::WidgetAnnotation& core, const EnumList& style) {
                                           core.SetBorderStyle(style.value);
                                         })));
  group->AddProperty(rows.Make<bool>(rows.Caption(L"IDS_FORM_PROPERTIES_VISIBLE"), rows.Connect(),
                                     rows.Read<bool>([](Core::WidgetAnnotation& core) { return core.IsVisible(); }),
                                     rows.Write<bool>([](Core::WidgetAnnotation& core, const bool& visible) {
                                       core.SetVisible(visible);
                                       core.SetModified(true);
                                     })));
  // The turns are shown as numbers, in no language.
  group->AddProperty(rows.Make<EnumList>(
      rows.Caption(L"IDS_ROTATE"), rows.Connect(), rows.Read<EnumList>([](Core::WidgetAnnotation& core) {
        EnumList list;
        list.value = core.GetRotation();
        for (const int turn : {0, 90, 180, 270}) list.items[turn] = std::to_wstring(turn);
        return list;
      }),
      rows.Write<EnumList>([](Core::WidgetAnnotation& core, const EnumList& turn) { core.SetRotation(turn.value); })));
  group->AddProperty(
      rows.Make<std::wstring>(rows.Caption(L"IDS_FORM_PROPERTIES_TOOLTIP"), rows.Connect(),
                              rows.Read<std::wstring>([](Core::WidgetAnnotation& core) {
                                const auto field = std::dynamic_pointer_cast<Core::FormField>(core.GetField());
                                return field ? field->GetAlternateName() : std::wstring();
                              }),
                              rows.Write<std::wstring>([](Core::WidgetAnnotation& core, const std::wstring& text) {
                                if (const auto field = std::dynamic_pointer_cast<Core::FormField>(core.GetField()))
                                  field->SetAlternateName(text);
                              })));
  group->AddProperty(rows.Make<EnumList>(rows.Caption(L"IDS_FORM_PROPERTIES_HIGHLIGHT"), rows.Connect(),
                                         rows.Read<EnumList>([rows](Core::WidgetAnnotation& core) {
                                           return Enumeration(rows, core.GetHighlightMode(),
                                                              {{0, L"IDS_FORM_PROPERTIES_NONE"},
                                                               {1, L"IDS_FORM_PROPERTIES_INVERT"},
                                                               {2, L"IDS_FORM_PROPERTIES_OUTLINE"},
                                                               {3, L"IDS_FORM_PROPERTIES_PUSH"},
                                                               {4, L"IDS_FORM_PROPERTIES_TOGGLE"}});
                                         }),
                                         rows.Write<EnumList>([](Core::WidgetAnnotation& core, const EnumList& mode) {
                                           core.SetHighlightMode(mode.value);
                                         }),
                                         {}, [hidden = rows.restrictions.hideHighlight] { return hidden; }));
  return group;
}

Core::FontLookup* FontLookupOf(GUIWidgetAnnotation& widget) {
  Core::Document* document = widget.GetDocument();
  if (!document || !document->IsLoaded()) return nullptr;
  auto* caret = dynamic_cast<Core::CCaret*>(&document->GetCaret());
  return caret ? &caret->GetFontLookup() : nullptr;
}

// The font the widget's text is drawn in: the one its DA names in the form's default resources.
std::shared_ptr<Core::FontResource> FontOf(GUIWidgetAnnotation& widget) {
  Core::WidgetAnnotation* core = widget.GetWidget();
  Core::Document* document = widget.GetDocument();
  const auto field = widget.GetField();
  if (!core || !document || !field) return nullptr;
  const std::string name = core->GetFontName();
  if (name.empty()) return nullptr;
  Core::PageRepository resources(document->GetRepository());
  resources.LoadResources(field->GetDefaultResources());
  return std::dynamic_pointer_cast<Core::FontResource>(resources.GetResource(name, Core::ERK_Font));
}

// The document's and the installed families, and the widget's own as the chosen one.
Controls::FontList FamiliesOf(GUIWidgetAnnotation& widget) {
  Controls::FontList list;
  if (Core::FontLookup* lookup = FontLookupOf(widget))
    for (const auto& [key, styles] : lookup->GetFontFamilies(true))
      list.fonts.emplace_back(Common::Utf8ToWide(key.name), key.kind);
  if (const auto font = FontOf(widget)) {
    const Core::FontFamily family = font->GetFamily();
    list.name = Common::Utf8ToWide(family.name);
    list.id = family.programKind;
  }
  return list;
}

// The faces the widget's family has, the current one chosen; none for a family not known.
EnumList FacesOfFont(GUIWidgetAnnotation& widget) {
  EnumList list;
  const auto font = FontOf(widget);
  if (!font) return list;
  list.value = font->GetStyle();
  Core::FontLookup* lookup = FontLookupOf(widget);
  const Core::FontFamily family = font->GetFamily();
  Core::FontFamilyStyles styles;
  if (!lookup || !lookup->FindFontFamily({family.name, family.programKind}, styles)) return list;
  const wchar_t* keys[] = {L"IDS_FORM_PROPERTIES_REGULAR", L"IDS_BOLD", L"IDS_ITALIC",
                           L"IDS_FORM_PROPERTIES_BOLD_ITALIC"};
  for (int face = 0; face < 4; ++face)
    if (styles.styles[static_cast<std::size_t>(face)]) list.items[face] = Caption(widget, keys[face]);
  return list;
}

void SetFont(GUIWidgetAnnotation& widget, const Core::FontFamilyKey& family, int face) {
  Core::WidgetAnnotation* core = widget.GetWidget();
  Core::FontLookup* lookup = FontLookupOf(widget);
  if (!core || !lookup) return;
  const auto font = lookup->GetFont(family, face);
  if (!font) return;
  core->SetFont(font);
  Refresh(widget);
}

// The chosen family in the current face, else in its first face of regular, bold, italic and bold
// italic. The name is compared whole, never narrowed to a code page: a family named in any script
// is found.
void ChooseFontFamily(GUIWidgetAnnotation& widget, const Controls::FontList& fonts) {
  Core::FontLookup* lookup = FontLookupOf(widget);
  if (!lookup) return;
  const Core::FontFamilyKey key{Common::WideToUtf8(fonts.name), fonts.id};
  const auto font = FontOf(widget);
  int face = font ? font->GetStyle() : 0;
  Core::FontFamilyStyles styles;
  if (lookup->FindFontFamily(key, styles)) {
    if (face < 0 || face > 3) throw std::logic_error("Wrong FontFamily style");
    if (!styles.styles[static_cast<std::size_t>(face)]) {
      face = -1;
      for (int next = 0; next < 4 && face < 0; ++next)
        if (styles.styles[static_cast<std::size_t>(next)]) face = next;
      if (face < 0) throw std::logic_error("Bad FontFamily");
    }
  }
  SetFont(widget, key, face);
}

// The size (0: automatic) and colour of the field's text, as its DA gives them.
std::shared_ptr<PropertyGroup> FontGroup(const Rows& rows, FieldKind kind) {
  auto group = std::make_shared<PropertyGroup>();
  group->name = rows.Caption(kFontGroup);
  // Check boxes and radio buttons draw a symbol, not text in a font of the user's choice.
  const bool symbol = kind == kCheckBox || kind == kRadioButton;
  const auto hidden = [symbol] { return symbol; };
  group->AddProperty(Controls::MakeConditionalProperty<Controls::FontList>(
      rows.Caption(L"IDS_FORM_PROPERTIES_FONT"), rows.Connect(),
      [weak = rows.self]() -> Controls::FontList {
        const auto widget = weak.lock();
        return widget ? FamiliesOf(*widget) : Controls::FontList{};
      },
      [weak = rows.self](const Controls::FontList& fonts) {
        if (const auto widget = weak.lock()) ChooseFontFamily(*widget, fonts);
      },
      hidden));
  group->AddProperty(rows.Make<Controls::NumberWithAuto>(
      rows.Caption(L"IDS_FORM_PROPERTIES_FONT_SIZE"), rows.Connect(),
      rows.Read<Controls::NumberWithAuto>([](Core::WidgetAnnotation& core) {
        return Controls::NumberWithAuto{static_cast<int>(std::trunc(core.GetFontSize()))};
      }),
      rows.Write<Controls::NumberWithAuto>([](Core::WidgetAnnotation& core, const Controls::NumberWithAuto& size) {
        core.SetFontSize(static_cast<float>(std::max(0, size.value)));
      })));
  group->AddProperty(Controls::MakeConditionalProperty<EnumList>(
      rows.Caption(L"IDS_FORM_PROPERTIES_FONT_MODIFIER"), rows.Connect(),
      [weak = rows.self]() -> EnumList {
        const auto widget = weak.lock();
        return widget ? FacesOfFont(*widget) : EnumList{};
      },
      [weak = rows.self](const EnumList& face) {
        if (const auto widget = weak.lock()) SetFontFace(*widget, face.value);
      },
      hidden));
  group->AddProperty(rows.Make<unsigned long>(
      rows.Caption(L"IDS_FORM_PROPERTIES_FONT_COLOR"), rows.Connect(),
      rows.Read<unsigned long>([](Core::WidgetAnnotation& core) {
        const Core::TextColor color = core.GetTextColor();
        return static_cast<unsigned long>(color.Red()) | (static_cast<unsigned long>(color.Green()) << 8) |
               (static_cast<unsigned long>(color.Blue()) << 16);
      }),
      rows.Write<unsigned long>([](Core::WidgetAnnotation& core, const unsigned long& color) {
        const std::uint32_t rgb =
            static_cast<std::uint32_t>(((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
        core.SetTextColor(Core::TextColor(kOpaque | rgb));
      })));
  return group;
}

std::shared_ptr<PropertyGroup> ValueGroup(const Rows& rows, FieldKind kind) {
  auto group = std::make_shared<PropertyGroup>();
  group->name = rows.Caption(kValueGroup);
  const auto flag = [&](const wchar_t* key, bool (Core::WidgetAnnotation::*get)() const,
                        void (Core::WidgetAnnotation::*set)(bool), bool fixed = false) {
    group->AddProperty(
        rows.Make<bool>(rows.Caption(key), rows.Connect(),
                        rows.Read<bool>([get](Core::WidgetAnnotation& core) { return (core.*get)(); }),
                        rows.Write<bool>([set](Core::WidgetAnnotation& core, const bool& on) { (core.*set)(on); }),
                        [fixed] { return fixed; }));
  };
  flag(L"IDS_FORM_PROPERTIES_READ_ONLY", &Core::WidgetAnnotation::IsReadOnly, &Core::WidgetAnnotation::SetReadOnly,
       rows.restrictions.fixedReadOnlyFlag);
  flag(L"IDS_FORM_PROPERTIES_NO_EXPORT", &Core::WidgetAnnotation::IsNoExport, &Core::WidgetAnnotation::SetNoExport);
  // A push button has no value that could be required.
  if (kind != kPushButton)
    flag(L"IDS_FORM_PROPERTIES_REQUIRED", &Core::WidgetAnnotation::IsRequired, &Core::WidgetAnnotation::SetRequired);
  return group;
}

// The shown names of a trigger's actions, in order; none for an empty trigger. With `editable`
// the row's editor changes the tree itself.
Controls::EventDialog Events(const std::wstring& caption, const Core::PDFActionTree* tree,
                             std::shared_ptr<Core::PDFActionTree> editable = nullptr) {
  Controls::EventDialog events{caption, std::make_shared<std::vector<std::wstring>>(), std::move(editable)};
  if (tree)
    for (const auto& action : tree->GetActions())
      if (action) events.actions->push_back(action->GetDisplayName());
  return events;
}

// A tree the editor may change freely: a copy of what the trigger runs now, or an empty one.
std::shared_ptr<Core::PDFActionTree> CopyOfTrigger(const GUIWidgetAnnotation& widget, WidgetTriggers::Trigger trigger) {
  if (const Core::PDFActionTree* now = widget.GetTriggerActions(trigger)) return now->Copy();
  Core::Document* document = widget.GetDocument();
  if (!document) return nullptr;
  return std::make_shared<Core::PDFActionTree>(document->GetPDFFile(), document->GetRoot().get());
}

// The edited copy becomes the trigger in one undo step; an unchanged one records nothing. The
// widget takes a copy of its own, so that editing the row's tree again is another step.
void EditTrigger(GUIWidgetAnnotation& widget, WidgetTriggers::Trigger trigger, const Core::PDFActionTree& edited) {
  Core::Document* document = widget.GetDocument();
  auto core = std::dynamic_pointer_cast<Core::WidgetAnnotation>(widget.GetCoreAnnotation());
  const std::shared_ptr<Core::PDFActionTree> old = CopyOfTrigger(widget, trigger);
  if (!document || !core || !old || old->HoldsSameActions(edited)) return;
  auto step = std::make_unique<Core::WidgetTriggerAction>(
      widget.GetPageNumber(), std::move(core), std::string(WidgetTriggers::KeyOf(trigger)), edited.Copy(), old);
  Documents::Edits::FormEdits(*document).Apply(std::move(step));
  Refresh(widget);
}

std::shared_ptr<Controls::PropertyList> EventsPage(const Rows& rows) {
  auto page = std::make_shared<Controls::PropertyList>();
  page->number = Controls::PropertyList::kEvents;
  auto widgetEvents = std::make_shared<PropertyGroup>();
  widgetEvents->name = rows.Caption(L"ID_FORM_PROPERTIES_WIDGET_EVENTS");
  const std::pair<const wchar_t*, WidgetTriggers::Trigger> widgetTriggers[] = {
      {L"ID_FORM_PROPERTIES_EVENT_MOUSE_DOWN", WidgetTriggers::kMouseDown},
      {L"ID_FORM_PROPERTIES_EVENT_MOUSE_UP", WidgetTriggers::kMouseUp},
      {L"ID_FORM_PROPERTIES_EVENT_MOUSE_ENTER", WidgetTriggers::kEnter},
      {L"ID_FORM_PROPERTIES_EVENT_MOUSE_EXIT", WidgetTriggers::kExit},
      {L"ID_FORM_PROPERTIES_EVENT_FOCUS", WidgetTriggers::kFocus},
      {L"ID_FORM_PROPERTIES_EVENT_BLUR", WidgetTriggers::kBlur}};
  for (const auto& [key, trigger] : widgetTriggers) {
    const std::wstring caption = rows.Caption(key);
    widgetEvents->AddProperty(MakeProperty<Controls::EventDialog>(
        caption, rows.Connect(),
        [weak = rows.self, caption, trigger = trigger] {
          const auto widget = weak.lock();
          if (!widget) return Events(caption, nullptr);
          return Events(caption, widget->GetTriggerActions(trigger), CopyOfTrigger(*widget, trigger));
        },
        [weak = rows.self, trigger = trigger](const Controls::EventDialog& events) {
          const auto widget = weak.lock();
          if (widget && events.tree) EditTrigger(*widget, trigger, *events.tree);
        }));
  }
  auto fieldEvents = std::make_shared<PropertyGroup>();
  fieldEvents->name = rows.Caption(L"ID_FORM_PROPERTIES_FIELD_EVENTS");
  using Field = Core::FormFieldActions;
  const std::pair<const wchar_t*, Field::Trigger> fieldTriggers[] = {
      {L"ID_FORM_PROPERTIES_EVENT_MODIFY", Field::kKeystroke},
      {L"ID_FORM_PROPERTIES_EVENT_VALIDATE", Field::kValidate},
      {L"ID_FORM_PROPERTIES_EVENT_CALCULATE", Field::kCalculate},
      {L"ID_FORM_PROPERTIES_EVENT_FORMAT", Field::kFormat}};
  for (const auto& [key, trigger] : fieldTriggers) {
    const std::wstring caption = rows.Caption(key);
    // The editor changed the field's own tree: the field is written again at the save, and the
    // view runs the new actions from the next event on. A field that calculates comes last in the
    // form's order after its action changed; one that no longer does leaves it.
    const auto setter = [weak = rows.self, trigger = trigger](const Controls::EventDialog&) {
      const auto widget = weak.lock();
      Core::WidgetAnnotation* core = widget ? widget->GetWidget() : nullptr;
      const auto field = core ? std::dynamic_pointer_cast<Core::FormField>(core->GetField()) : nullptr;
      if (!field) return;
      field->SetModified(true);
      if (trigger == Field::kCalculate) {
        field->GetForm().RemoveFromCalculationOrder(field);
        field->GetForm().AddToCalculationOrder(field);
      }
      Refresh(*widget);
    };
    fieldEvents->AddProperty(MakeProperty<Controls::EventDialog>(
        caption, rows.Connect(),
        rows.Read<Controls::EventDialog>([caption, trigger = trigger](Core::WidgetAnnotation& core) {
          const auto field = std::dynamic_pointer_cast<Core::FormField>(core.GetField());
          if (!field) return Events(caption, nullptr);
          Core::PDFActionTree& tree = field->GetActions().Get(trigger);
          // Held with the field: the tree lives as long as the field does.
          return Events(caption, &tree, std::shared_ptr<Core::PDFActionTree>(field, &tree));
        }),
        setter));
  }
  page->groups = {widgetEvents, fieldEvents};
  return page;
}

}  // namespace

FieldKind KindOf(const GUIWidgetAnnotation& widget) {
  const Core::WidgetAnnotation* core = widget.GetWidget();
  if (!core || !core->GetField()) return kUnknown;
  if (dynamic_cast<const Core::TextWidgetAnnotation*>(core)) return kText;
  if (const auto* choice = dynamic_cast<const Core::ChoiceWidgetAnnotation*>(core))
    return choice->IsComboBox() ? kComboBox : kListBox;
  if (dynamic_cast<const Core::SignatureWidgetAnnotation*>(core)) return kSignature;
  if (dynamic_cast<const Core::ButtonWidgetAnnotation*>(core))
    return core->IsPushButton() ? kPushButton : core->IsRadio() ? kRadioButton : kCheckBox;
  return kUnknown;
}

std::shared_ptr<Controls::Properties> Build(GUIWidgetAnnotation& widget, Restrictions restrictions) {
  auto properties = std::make_shared<Controls::Properties>();
  const Core::WidgetAnnotation* core = widget.GetWidget();
  if (!core || !core->GetField()) return properties;
  const Rows rows(widget, std::move(restrictions));
  const FieldKind kind = KindOf(widget);
  // The colour the Background Color row shows and a transparent background gives back.
  const auto saved =
      std::make_shared<unsigned long>(core->GetBackgroundColor() ? ToWindows(core->GetBackgroundColor()) : kWhite);
  auto general = std::make_shared<Controls::PropertyList>();
  general->number = Controls::PropertyList::kProperties;
  general->groups = {TypeGroup(rows, kind), AppearanceGroup(rows, saved), FontGroup(rows, kind),
                     ValueGroup(rows, kind)};
  properties->lists.push_back(general);
  properties->lists.push_back(EventsPage(rows));
  return properties;
}

std::shared_ptr<Controls::PropertyGroup> FindGroup(const Controls::Properties& properties, GUIWidgetAnnotation& widget,
                                                   const wchar_t* key) {
  const auto list = properties.GetList(Controls::PropertyList::kProperties);
  return list ? list->FindGroup(Caption(widget, key)) : nullptr;
}

bool Rename(GUIWidgetAnnotation& widget, const std::wstring& name) {
  Core::WidgetAnnotation* core = widget.GetWidget();
  Core::Document* document = widget.GetDocument();
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  const auto own = core ? std::dynamic_pointer_cast<Core::FormField>(core->GetField()) : nullptr;
  if (!form || !own) return false;
  const auto unchanged = [&] {
    widget.Changed();
    return false;
  };
  const auto refused = [&] {
    if (widget.GetHost()) widget.GetHost()->ShowWarning(Caption(widget, L"IDS_FIELD_ALREADY_EXIST"));
    return unchanged();
  };
  if (name.empty()) return unchanged();
  const auto found = form->FindField(name);
  if (!found) {
    if (name.find(L'.') != std::wstring::npos) return refused();
    own->SetName(name);
  } else {
    if (!own->IsCompatibleWith(*found)) return refused();
    const auto moved = std::dynamic_pointer_cast<Core::WidgetAnnotation>(widget.GetCoreAnnotation());
    own->RemoveWidget(moved);
    found->AddWidget(moved);
  }
  Refresh(widget);
  return true;
}

Controls::FontList FontListOf(GUIWidgetAnnotation& widget) { return FamiliesOf(widget); }

void SetFontFamily(GUIWidgetAnnotation& widget, const Controls::FontList& fonts) { ChooseFontFamily(widget, fonts); }

Controls::EnumList FacesOf(GUIWidgetAnnotation& widget) { return FacesOfFont(widget); }

void SetFontFace(GUIWidgetAnnotation& widget, int face) {
  const auto font = FontOf(widget);
  if (!font || face < 0 || face > 3) return;
  const Core::FontFamily family = font->GetFamily();
  SetFont(widget, {family.name, family.programKind}, face);
}

void Refresh(GUIWidgetAnnotation& widget) {
  if (widget.GetPage()) widget.GetPage()->SetModified(true);
  if (Core::Document* document = widget.GetDocument()) document->OnModified();
  if (widget.GetView()) widget.GetView()->Invalidate();
  widget.Changed();
}

}  // namespace Annots::WidgetPropertyPages
