// Form fields through the clipboard and the right click, in a real view over a real file, with a
// stand-in widget manager: each kind copied (or cut) and pasted at the pointer after its source
// is gone, the refusals of Paste, the order the properties reach a new field, a paste that fails
// half way, the Delete key under its permission, and the signature-field, form-field and
// field-text right clicks against their menus.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/tools/clipboard/comment_clipboard.h"
#include "main/tools/clipboard/tests/gui/stand_in_widget_manager.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/testing/scripted_responder.h"

namespace form_field_clipboard_test {
namespace {

using ContentViewTest::ContentView;
using Platform::Ui::Clipboard;
using Record = Tools::AnnotationClipboardRecord;
using Tools::ContextHit;

// A host whose document may refuse filling in forms.
class FormsHost : public ViewGuiTest::TestHost {
 public:
  bool IsAllowed(int operation, bool) override {
    return (operation != Command::Permission::kFillForms || fillForms) &&
           (operation != Command::Permission::kModifyContents || modifyContent);
  }
  bool fillForms = true;
  bool modifyContent = true;
};

struct FieldView {
  FieldView()
      : s(ContentViewTest::WriteContentPdf(folder.Path() / "blank.pdf", "0 0 1 rg 20 20 10 10 re f"), 100,
          [this](View::DocumentViewParts& parts) { parts.host = host; }) {
    s.tools->SetWidgetManager(widgets);
  }
  Math::Point Client(float x, float y) {
    const Math::IntegerPoint at = s.At(x, y);
    return Math::Point(static_cast<float>(at.x), static_cast<float>(at.y));
  }
  // The pointer rests over the page point.
  void PointAt(float x, float y) { s.Send(Platform::Ui::InputKind::MouseMove, s.At(x, y)); }
  // Selects the field under the page point as the edit tool's right click does.
  void Select(float x, float y) {
    s.tools->DestroyTransformer();
    s.tools->RightClickState(View::DocumentView::kEdit, Client(x, y));
  }

  KeloTest::ScratchFolder folder;
  std::shared_ptr<FormsHost> host = std::make_shared<FormsHost>();
  std::shared_ptr<StandInWidgets::Manager> widgets = std::make_shared<StandInWidgets::Manager>();
  ContentView s;
};

// Every property set to something other than its default, texts longer than seven characters.
Record FullRecord(std::int32_t kind) {
  Record r;
  r.kind = kind;
  r.borderColor = 0x00112233;
  r.borderWidth = 2.5f;
  r.noBackground = true;
  r.backgroundColor = 0x00445566;
  r.borderStyle = 3;
  r.visible = false;
  r.rotation = 90;
  r.tooltip = L"A tooltip longer than seven characters";
  r.highlightMode = 2;
  r.fontFamily = L"DejaVu Sans Condensed";
  r.fontEntry = 17;
  r.fontSize = 11;
  r.fontFace = 3;
  r.fontColor = 0x000000FF;
  r.readOnly = true;
  r.noExport = true;
  r.required = true;
  r.caption = L"A caption longer than seven";
  r.choiceValue = L"Second choice value";
  r.password = true;
  r.objectText = L"The text object's own text";
  r.valueText = L"A default value text";
  r.multiline = true;
  r.textObjectNumber = 42;
  r.alignment = 2;
  r.optionsFirst = L"First option text";
  r.optionsSecond = L"Second option text";
  r.options = {{L"export-one", L"Displayed option one"}, {L"export-two", L"Displayed option two"}};
  r.icon = std::string("\x89PNG icon bytes\0 with a zero", 28);
  r.scaleWhen = 'S';
  r.scaleHow = 'A';
  r.captionPosition = 4;
  r.iconFlag = true;
  return r;
}

// What a new field holds after Paste: the common properties and its own kind's, no rectangle.
Record PastedPart(const Record& source) {
  Record kept = source;
  kept.left = kept.bottom = kept.right = kept.top = 0;
  const Record none;
  if (source.kind != Record::kPushButton) {
    kept.caption = none.caption;
    kept.icon = none.icon;
    kept.scaleWhen = none.scaleWhen;
    kept.scaleHow = none.scaleHow;
    kept.captionPosition = none.captionPosition;
    kept.iconFlag = none.iconFlag;
  }
  if (source.kind != Record::kText) {
    kept.password = none.password;
    kept.multiline = none.multiline;
    kept.objectText = none.objectText;
    kept.valueText = none.valueText;
    kept.textObjectNumber = none.textObjectNumber;
  }
  if (source.kind != Record::kListBox && source.kind != Record::kComboBox) {
    kept.choiceValue = none.choiceValue;
    kept.optionsFirst = none.optionsFirst;
    kept.optionsSecond = none.optionsSecond;
    kept.options = none.options;
    if (source.kind != Record::kText) kept.alignment = none.alignment;
  }
  return kept;
}

TEST(FormFieldClipboardTest, EachKindPastesAtThePointerAfterItsSourceIsGone) {
  const struct {
    std::int32_t kind;
    bool pastes;
  } cases[] = {
      {Record::kText, true},    {Record::kPushButton, true}, {Record::kRadioButton, true}, {Record::kCheckBox, true},
      {Record::kListBox, true}, {Record::kComboBox, true},   {Record::kSignature, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    FieldView v;
    ASSERT_TRUE(v.s.loaded);
    const Record source = FullRecord(c.kind);
    const std::size_t original = v.widgets->Add(source, 100, 600, 250, 640);
    v.Select(175, 620);
    ASSERT_TRUE(v.s.tools->CanCopy());
    // A signature field is copied, not cut: its record makes nothing again.
    EXPECT_EQ(v.s.tools->CanCut(), c.pastes);
    if (c.pastes) {
      v.s.tools->Cut();
    } else {
      v.s.tools->Copy();
      v.widgets->gone.push_back(original);
    }
    ASSERT_TRUE(v.widgets->IsGone(original));
    EXPECT_EQ(v.s.tools->GetTransformer() == nullptr, c.pastes);
    v.s.tools->DestroyTransformer();
    const std::optional<Record> copied = Tools::ReadAnnotationClipboardData();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->kind, c.kind);
    EXPECT_EQ(copied->tooltip, source.tooltip);

    v.PointAt(300, 300);
    const std::size_t before = v.widgets->fields.size();
    ASSERT_TRUE(v.s.tools->CanPaste());
    EXPECT_EQ(v.s.tools->Paste(nullptr), c.pastes);
    if (!c.pastes) {
      EXPECT_EQ(v.widgets->fields.size(), before);
      continue;
    }
    ASSERT_EQ(v.widgets->fields.size(), before + 1);
    const StandInWidgets::Field& pasted = v.widgets->fields.back();
    EXPECT_EQ(pasted.record, PastedPart(source));
    // At the pointer, with the source's size.
    const Math::Point expected = v.s.PagePoint(v.s.At(300, 300));
    EXPECT_NEAR(pasted.left, expected.x, 0.01);
    EXPECT_NEAR(pasted.top, expected.y, 0.01);
    EXPECT_NEAR(pasted.right - pasted.left, 150, 0.01);
    EXPECT_NEAR(pasted.top - pasted.bottom, 40, 0.01);
  }
  Clipboard::Clear();
}

TEST(FormFieldClipboardTest, PasteRefusesWhatItCannotPlace) {
  FieldView v;
  ASSERT_TRUE(v.s.loaded);
  const std::string record = Tools::EncodeAnnotationRecord(FullRecord(Record::kCheckBox));
  std::string spoilt = record;
  spoilt[16 + 20] = 9;  // a kind no field has
  ASSERT_TRUE(v.s.tools->CreateNote(Math::Point(400, 700), 0));
  v.s.tools->SelectAt(Math::Point(405, 695), 0, false);
  ASSERT_TRUE(v.s.tools->CopyComment());
  const std::string comment = Clipboard::Private(Tools::kAnnotationClipboardFormat).value_or("");
  ASSERT_TRUE(Tools::CommentClipboard::IsCommentBlock(comment));
  v.s.tools->DestroyTransformer();
  const int steps = v.s.document.GetActionHistory().GetLast();

  const struct {
    const char* what;
    Platform::Ui::ClipboardContent content;
    float x, y;
    int tool;
    bool withManager;
    bool pasted;
  } cases[] = {
      {"a field at the pointer",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       300,
       300,
       View::DocumentView::kEdit,
       true,
       true},
      {"the pointer off every page",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       -200,
       300,
       View::DocumentView::kEdit,
       true,
       false},
      {"the select-text tool",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       300,
       300,
       View::DocumentView::kSelectText,
       true,
       false},
      {"text beside the record: the text wins, with no caret to take it",
       {L"words", std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       300,
       300,
       View::DocumentView::kEdit,
       true,
       false},
      {"a malformed record",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", spoilt}}},
       300,
       300,
       View::DocumentView::kEdit,
       true,
       false},
      {"a cut-short record",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", record.substr(0, record.size() - 1)}}},
       300,
       300,
       View::DocumentView::kEdit,
       true,
       false},
      {"no widget manager",
       {std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", record}}},
       300,
       300,
       View::DocumentView::kEdit,
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    v.s.view->SetTool(c.tool);
    v.s.tools->SetWidgetManager(c.withManager ? v.widgets : nullptr);
    Clipboard::Set(c.content);
    v.PointAt(c.x, c.y);
    const std::size_t before = v.widgets->fields.size();
    EXPECT_EQ(v.s.tools->Paste(nullptr), c.pasted);
    EXPECT_EQ(v.widgets->fields.size(), before + (c.pasted ? 1 : 0));
    // Called directly, a field's paste keeps the same refusals.
    if (!c.pasted && c.content.privateData.size() == 1 && !c.content.text) {
      EXPECT_FALSE(v.s.tools->PasteFormField(nullptr));
    }
    EXPECT_EQ(v.s.document.GetActionHistory().GetLast(), steps);
  }
  // A comment's block under the same type still pastes the comment, and no field.
  v.s.view->SetTool(View::DocumentView::kEdit);
  v.s.tools->SetWidgetManager(v.widgets);
  Clipboard::Set({std::nullopt, std::nullopt, std::nullopt, {{"AnnotationClipboardData", comment}}});
  const std::size_t fields = v.widgets->fields.size();
  const Math::Point at = v.Client(200, 200);
  EXPECT_TRUE(v.s.tools->Paste(&at));
  EXPECT_EQ(v.s.document.GetActionHistory().GetLast(), steps + 1);
  EXPECT_EQ(v.widgets->fields.size(), fields);
  Clipboard::Clear();
}

TEST(FormFieldClipboardTest, PropertiesReachTheNewFieldInTheirOrder) {
  const std::vector<std::string> common = {
      "SetBorderColor",   "SetBorderWidth",   "SetBackgroundColor", "SetTransparentBackground",
      "SetBorderStyle",   "SetVisible",       "SetRotation",        "SetTooltip",
      "SetHighlightMode", "SetFontFamily",    "SetFontModifier",    "SetFontSize",
      "SetFontColor",     "SetFieldReadOnly", "SetNoExport",        "SetRequired"};
  Record bareButton = FullRecord(Record::kPushButton);
  bareButton.caption.clear();
  bareButton.icon.clear();
  const struct {
    const char* what;
    Record record;
    std::vector<std::string> own;
  } cases[] = {
      {"text field",
       FullRecord(Record::kText),
       {"SetPassword", "SetMultiline", "SetObjectText", "SetValueText", "SetTextObjectNumber", "SetAlignment"}},
      {"push button with caption and icon", FullRecord(Record::kPushButton), {"SetCaption", "SetIcon"}},
      {"push button without either", bareButton, {}},
      {"check box", FullRecord(Record::kCheckBox), {}},
      {"list box", FullRecord(Record::kListBox), {"SetAlignment", "SetChoiceValue", "SetOptions"}},
      {"combo box", FullRecord(Record::kComboBox), {"SetAlignment", "SetChoiceValue", "SetOptions"}},
  };
  FieldView v;
  ASSERT_TRUE(v.s.loaded);
  v.PointAt(300, 300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Tools::CopySelectionToClipboard(c.record), Tools::kClipboardAnnotation);
    ASSERT_TRUE(v.s.tools->Paste(nullptr));
    std::vector<std::string> expected = common;
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    EXPECT_EQ(v.widgets->setterLog, expected);
  }
  Clipboard::Clear();
}

TEST(FormFieldClipboardTest, APasteThatFailsHalfWayLeavesThePageAsItWas) {
  FieldView v;
  ASSERT_TRUE(v.s.loaded);
  ASSERT_EQ(Tools::CopySelectionToClipboard(FullRecord(Record::kComboBox)), Tools::kClipboardAnnotation);
  v.PointAt(300, 300);
  v.widgets->failingSetter = "SetOptions";
  {
    KeloTest::ScriptedResponder responder;
    std::wstring text;
    responder.Dialog([&text](Platform::Ui::Dialog& d) {
      text = dynamic_cast<Message::Dialog&>(d).Text();
      d.Click(Message::Id::Ok);
    });
    EXPECT_FALSE(v.s.tools->Paste(nullptr));
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(text, L"The field refused SetOptions.");
  }
  EXPECT_EQ(v.widgets->Count(), 0u);
  EXPECT_EQ(v.widgets->setterLog.back(), "Discard");
  // Refused by the manager: nothing made, nothing shown.
  v.widgets->failingSetter.clear();
  v.widgets->refuseCreation = true;
  EXPECT_FALSE(v.s.tools->Paste(nullptr));
  EXPECT_EQ(v.widgets->Count(), 0u);
  Clipboard::Clear();
}

TEST(FormFieldClipboardTest, TheDeleteKeyTakesAFieldOnlyWhenTheDocumentMayBeChanged) {
  FieldView v;
  ASSERT_TRUE(v.s.loaded);
  const std::size_t field = v.widgets->Add(FullRecord(Record::kCheckBox), 100, 600, 250, 640);
  v.Select(175, 620);
  v.host->modifyContent = false;
  // Refused: the key is taken, the field stays selected.
  EXPECT_TRUE(v.s.tools->DeleteSelectedObject());
  EXPECT_FALSE(v.widgets->IsGone(field));
  ASSERT_NE(v.s.tools->GetTransformer(), nullptr);
  v.host->modifyContent = true;
  const int fieldsGroup = v.s.commands->Count(v.s.commands->notified, CommandId::kFormDataGroup);
  const int propertiesGroup = v.s.commands->Count(v.s.commands->notified, CommandId::kFieldOrderGroup);
  EXPECT_TRUE(v.s.tools->DeleteSelectedObject());
  EXPECT_TRUE(v.widgets->IsGone(field));
  EXPECT_EQ(v.s.tools->GetTransformer(), nullptr);
  EXPECT_GT(v.s.commands->Count(v.s.commands->notified, CommandId::kFormDataGroup), fieldsGroup);
  EXPECT_GT(v.s.commands->Count(v.s.commands->notified, CommandId::kFieldOrderGroup), propertiesGroup);
}

// Items as "id", "id=caption" where the caption is not the command's own, "|" for a separator.
std::string Shown(const Platform::Ui::Menu& menu) {
  std::string shown;
  for (const auto& item : menu.Items()) {
    if (!shown.empty()) shown += ' ';
    if (item.separator) {
      shown += '|';
      continue;
    }
    const std::string caption(item.text.begin(), item.text.end());
    shown += std::to_string(item.id);
    if (caption != "#" + std::to_string(item.id)) shown += "=" + caption;
  }
  return shown;
}

TEST(FormFieldClipboardTest, FieldRightClicksOpenTheirMenus) {
  Tools::ViewContextMenus::Sources sources;
  sources.caption = [](int id) { return L"#" + std::to_wstring(id); };
  sources.keyText = [](const std::wstring& key) { return L"'" + key + L"'"; };
  sources.enabled = [](int) { return true; };
  const Tools::ViewContextMenus menus(sources);
  constexpr int kEdit = View::DocumentView::kEdit;
  constexpr int kHand = View::DocumentView::kHand;
  constexpr int kSelectText = View::DocumentView::kSelectText;
  const std::string pageView =
      "2324 2325 | 2320 2323 | 2359='Rotate page clockwise' "
      "2360='Rotate page counter clockwise' | 57607 | 2403";
  const struct {
    const char* what;
    int tool;
    // The field under the pointer: a plain one, or a signature field signed or verifiable.
    bool signature, signedField, verifiable, editing;
    bool hideMode = false, fillForms = true, commentsHidden = false;
    ContextHit hit;
    std::string menu;
    bool framed;
  } cases[] = {
      {"edit tool, a field", kEdit, false, false, false, false, false, true, false, ContextHit::kFormField,
       "57635 57634", true},
      {"edit tool, an empty signature field", kEdit, true, false, false, false, false, true, false,
       ContextHit::kSignatureField, "2773 2557 | 2555", true},
      {"edit tool, a signed one", kEdit, true, true, true, false, false, true, false, ContextHit::kSignatureField,
       "2557 | 2555", true},
      {"edit tool, comments hidden", kEdit, false, false, false, false, false, true, true, ContextHit::kEmptyPage,
       "2450=#57637 | 2380='Insert Image' | 2782='Add Text' 2781='Add Notes' 2783='Add Link' | 2376 2375 2453 2377 "
       "2401 2576 | 2612 2602 2605 | 2644='IDS_USE_OCR_FOR_CONVERTER'",
       false},
      {"hand tool, a verifiable signature", kHand, true, true, true, false, false, true, false,
       ContextHit::kSignatureField, "2552 2553 2554", false},
      {"hand tool, a signature that cannot be verified", kHand, true, true, false, false, false, true, false,
       ContextHit::kNothing, pageView, false},
      {"hand tool in hide mode", kHand, true, true, true, false, true, true, false, ContextHit::kNothing, pageView,
       false},
      {"hand tool, a field being typed in", kHand, false, false, false, true, false, true, false,
       ContextHit::kFieldText, "57635 57634 2450=#57637", false},
      {"select-text tool, a field being typed in", kSelectText, false, false, false, true, false, true, false,
       ContextHit::kFieldText, "57635 57634 2450=#57637", false},
      {"select-text tool, filling forms refused", kSelectText, false, false, false, true, false, false, false,
       ContextHit::kNothing,
       "57634 2412 | 2690='IDS_SELECT_ALL_TEXT' 2779='IDS_DESELECT_ALL_TEXT' | 0='IDS_HIGHLIGHT_TEXT' "
       "0='IDS_UNDERLINE_TEXT' 0='IDS_STRIKEOUT_TEXT'",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FieldView v;
    ASSERT_TRUE(v.s.loaded);
    Record record = FullRecord(c.signature ? Record::kSignature : Record::kText);
    const std::size_t number = v.widgets->Add(record, 100, 600, 250, 640);
    v.widgets->fields[number].signedField = c.signedField;
    v.widgets->fields[number].verifiable = c.verifiable;
    v.widgets->fields[number].editing = c.editing;
    v.host->hidden = c.hideMode;
    v.host->fillForms = c.fillForms;
    v.s.view->SetCommentsHidden(c.commentsHidden);
    v.s.view->SetTool(c.tool);
    const std::size_t refreshed = v.s.commands->refreshed.size();
    const Tools::ContextMenuState state = v.s.tools->RightClickState(c.tool, v.Client(175, 620));
    EXPECT_EQ(state.hit, c.hit);
    EXPECT_EQ(Shown(menus.Build(state).menu), c.menu);
    const Tools::Transformer* frame = v.s.tools->GetTransformer();
    EXPECT_EQ(frame != nullptr, c.framed);
    if (frame) {
      EXPECT_EQ(frame->GetKind(), Tools::Transformer::kWidgetAnnotation);
    }
    const std::vector<int> refreshes(v.s.commands->refreshed.begin() + static_cast<std::ptrdiff_t>(refreshed),
                                     v.s.commands->refreshed.end());
    auto refreshedId = [&](int id) { return std::find(refreshes.begin(), refreshes.end(), id) != refreshes.end(); };
    if (c.hit == ContextHit::kFormField) {
      EXPECT_TRUE(refreshedId(CommandId::kCut) && refreshedId(CommandId::kCopy));
      EXPECT_EQ(v.widgets->releases, 1);
    }
    if (c.hit == ContextHit::kSignatureField) {
      EXPECT_TRUE(refreshedId(CommandId::kImportSignature));
    }
    if (c.signature && !c.hideMode && !c.commentsHidden) {
      EXPECT_EQ(v.widgets->current, 0);
    }
  }
}

TEST(FormFieldClipboardTest, TheFormFieldMenuRunsItsCopy) {
  FieldView v;
  ASSERT_TRUE(v.s.loaded);
  v.widgets->Add(FullRecord(Record::kListBox), 100, 600, 250, 640);
  Tools::ViewContextMenus::Sources sources;
  sources.enabled = [](int) { return true; };
  v.s.tools->SetContextMenuSources(sources);
  KeloTest::ScriptedResponder responder;
  responder.Menu(CommandId::kCopy);
  Platform::Ui::InputEvent event;
  event.kind = Platform::Ui::InputKind::ButtonDown;
  event.button = Platform::Ui::MouseButton::Right;
  event.position = v.s.At(175, 620);
  v.s.view->OnInput(event);
  EXPECT_EQ(responder.Remaining(), 0u);
  ASSERT_EQ(responder.Seen().size(), 1u);
  EXPECT_EQ(responder.Seen()[0], "menu: 2 items");
  EXPECT_EQ(v.s.commands->Count(v.s.commands->ran, CommandId::kCopy), 1);
  // The command's copy: the selected field's record on the clipboard.
  v.s.tools->Copy();
  const std::optional<Record> copied = Tools::ReadAnnotationClipboardData();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->options, FullRecord(Record::kListBox).options);
  EXPECT_FLOAT_EQ(copied->Width(), 150);
  Clipboard::Clear();
}

}  // namespace
}  // namespace form_field_clipboard_test
