// Mouse and keyboard dispatch of the document view: routing by tool, the hand tool, the ruler
// guide, the key table and the cursor feedback.

#include <cmath>
#include <vector>

#include "main/command/command_ids.h"
#include "main/command/permissions/permission.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/cursor.h"
#include "main/view/window/document_view.h"
#include "main/view/window/tool_tip.h"
#include "platform/ui/tip_window.h"

namespace View {

namespace {

// Turns pointer and key events in client coordinates into calls on the tools, annotation managers,
// rulers and commands. The press, release and move handlers let the page-flip book take the event
// first, then switch on tool_ and collect a cursor shape, where -1 leaves the cursor as it is. A
// press leaves state that later moves and the release read: the mouse capture, dragging_,
// handSelecting_ and textLinkPress_. Keys pass through the shortcuts of OnKeyDown, and what is
// left goes to HandleKey, which offers it to the form fields, the selected object and the caret
// before it scrolls.
constexpr int kF3 = 0x72;
constexpr int kF11 = 0x7A;

// The commands a form-field tool refreshes after its button-up.
std::vector<int> FieldCommands(int tool) {
  switch (tool) {
    case DocumentView::kSignatureField: return {CommandId::kSignature};
    case DocumentView::kTextField: return {CommandId::kAddTextField};
    case DocumentView::kPushButton:
    case DocumentView::kEmailButton:
    case DocumentView::kSubmitButton:
    case DocumentView::kPrintButton:
      // The four button tools share one list, so a release with one of them refreshes the commands
      // of all four.
      return {CommandId::kAddPushButton, CommandId::kAddSubmitButton, CommandId::kAddEmailButton,
              CommandId::kAddPrintButton};
    case DocumentView::kCheckBox: return {CommandId::kAddCheckBox};
    case DocumentView::kRadioButton: return {CommandId::kAddRadioButton};
    case DocumentView::kListBox: return {CommandId::kAddListBox};
    // Stands for kComboBox, but any other id lands here too; the caller passes only ids from
    // kSignatureField to kComboBox.
    default: return {CommandId::kAddComboBox};
  }
}

Math::Point ToPoint(const Math::IntegerPoint& p) {
  return Math::Point(static_cast<float>(p.x), static_cast<float>(p.y));
}

}  // namespace

std::shared_ptr<PageInfo> DocumentView::PageAt(const Math::Point& point) {
  return GetPageManager().FindVisiblePage(point);
}

// The point is not used, so callers without one may pass an empty point. The angle depends on the
// current tool as well as on the shape: shape 14 is turned by 90 degrees under kRulerGuide and
// stays at 0 under any other tool.
void DocumentView::SetViewCursor(const Math::Point&, int shape) {
  float angle = 0;
  if (tool_ == kRulerGuide) angle = shape == 14 ? 90.0f : 0.0f;
  // The handle angles of the turned shapes come with the transformers.
  Cursor& cursor = Cursor::Instance();
  cursor.SetWindow(window_.get());
  cursor.SetShapeRotated(shape, angle);
}

// Offers the press to the form fields and returns their cursor shape, or -1 when none took it. A
// press beside the pages or without the permission to fill forms counts as not taken; in these
// cases the properties pane is cleared and the caller goes on with its own tool.
int DocumentView::WidgetDown(const Math::Point& point) {
  const auto info = PageAt(point);
  if (info && parts_.host->IsAllowed(Command::Permission::kFillForms, false)) {
    const int result =
        Manager(GUIAnnotationsManager::kWidget).OnButtonDown(ViewToPage(*info, point, true), info->GetPageIndex());
    if (result != -1) {
      parts_.host->RepaintViews();
      return result;
    }
  }
  parts_.host->ClearPropertiesPane();
  return -1;
}

// The save command is refreshed only when a field took the release; on -1 the caller finishes its
// own gesture.
int DocumentView::WidgetUp(const Math::Point& point) {
  const auto info = PageAt(point);
  if (!info) return -1;
  const int result =
      Manager(GUIAnnotationsManager::kWidget).OnButtonUp(ViewToPage(*info, point, true), info->GetPageIndex());
  if (result != -1) {
    parts_.host->RepaintViews();
    RefreshCommand(CommandId::kSaveFile);
  }
  return result;
}

int DocumentView::WidgetMove(const Math::Point& point, bool leftDown) {
  const auto info = PageAt(point);
  if (!info) return -1;
  return Manager(GUIAnnotationsManager::kWidget)
      .OnMouseMove(ViewToPage(*info, point, true), info->GetPageIndex(), leftDown);
}

// Offers the press in a fixed order: link annotation, form field, address in the text, page text,
// and last the dragging of the page. The first taker ends the search, so a link lying over text is
// pressed and no selection starts.
int DocumentView::HandDown(const Math::Point& point) {
  // Taken before anything is tried, so each return below leaves the mouse captured; HandUp
  // releases it as its first step.
  window_->SetCapture();
  if (const auto info = PageAt(point)) {
    const int link =
        Manager(GUIAnnotationsManager::kLink).OnButtonDown(ViewToPage(*info, point, true), info->GetPageIndex());
    if (link != -1) {
      Relayout();
      return link;
    }
  }
  const int widget = WidgetDown(point);
  if (widget != -1) return widget;
  // Runs only after links and fields declined the press, so a click on one of those leaves the
  // selected object's transformer active.
  if (parts_.tools->HasTransformer()) {
    parts_.tools->DeactivateTransformer();
    Relayout();
  }
  std::wstring address;
  // Only notes the press on an address; nothing opens before HandUp finds an address under the
  // release as well.
  textLinkPress_ = parts_.tools->FindTextLink(point, address);
  if (textLinkPress_) return 7;
  // As in the select-text tool, a press on the text selects it; elsewhere the page moves.
  if (parts_.tools->IsOverText(point)) {
    handSelecting_ = true;
    const int cursor = parts_.tools->TextSelectionDown(point);
    Invalidate();
    // Replaces -1 by shape 0, so a press that starts a selection sets a cursor in any case.
    return cursor == -1 ? 0 : cursor;
  }
  // A press beside the text lets its selection go, as one on it starts a new one.
  parts_.tools->DeselectText();
  // BeginDrag gives DragTo its starting point, and dragging_ lets HandMove call DragTo. Both are
  // set only here, so a press on a link, field, address or text never moves the page.
  GetPageManager().BeginDrag(point);
  dragging_ = true;
  return 6;
}

// Fields see the move first, then a running text selection, then the page drag; the hover tests
// for links and comments run only with the button up.
int DocumentView::HandMove(const Math::Point& point, bool leftDown) {
  const int widget = WidgetMove(point, leftDown);
  if (widget != -1) return widget;
  if (leftDown && handSelecting_) return parts_.tools->TextSelectionMove(point, true);
  if (leftDown) {
    GUIAnnotationsManager& links = Manager(GUIAnnotationsManager::kLink);
    // A move with the button down calls off the pressed link, so HandUp finds none and does not
    // follow it. OnMouseMove drops repeats of the same position, so a press held still keeps its
    // link.
    if (links.HasPressedLink()) {
      links.ClearPressedLink();
      InvalidateAnnotations(false);
    }
    if (dragging_) {
      GetPageManager().DragTo(point);
      NotifyCommandGroup(CommandId::kNavigationGroup);
      return 6;
    }
  } else if (const auto info = PageAt(point)) {
    // Links are followed with comments hidden too.
    const Math::Point pagePoint = ViewToPage(*info, point, true);
    if (Manager(GUIAnnotationsManager::kLink).HoverCursor(pagePoint, info->GetPageIndex()) == 7) return 7;
    // These kinds are asked only while comments show, and only a result of 7 counts; any other
    // shape lets the search go on to addresses in the text.
    if (!commentsHidden_)
      for (auto kind : {GUIAnnotationsManager::kText, GUIAnnotationsManager::kTextMarkup, GUIAnnotationsManager::kStamp,
                        GUIAnnotationsManager::kInk, GUIAnnotationsManager::kShape})
        if (Manager(kind).HoverCursor(pagePoint, info->GetPageIndex()) == 7) return 7;
  }
  std::wstring address;
  if (parts_.tools->FindTextLink(point, address)) {
    ShowHoverTip(address, point);
    return 7;
  }
  if (IsToolTipVisible()) tip_->Hide();
  // With the button down the shape stays 5 over text too; 2 is for plain hovering.
  return !leftDown && parts_.tools->IsOverText(point) ? 2 : 5;
}

int DocumentView::HandUp(const Math::Point& point) {
  window_->ReleaseCapture();
  // Ends first and alone, because HandDown returned before BeginDrag and there is no page drag,
  // link or address left to finish.
  if (handSelecting_) {
    handSelecting_ = false;
    parts_.tools->TextSelectionUp(point);
    NotifyCommandGroup(CommandId::kEditGroup);
    return 5;
  }
  // Also reached after a press on a link, field or address, where no drag was begun, so EndDrag
  // has to accept that case.
  GetPageManager().EndDrag();
  dragging_ = false;
  NotifyCommandGroup(CommandId::kNavigationGroup);
  const int widget = WidgetUp(point);
  if (widget != -1) return widget;
  GUIAnnotationsManager& links = Manager(GUIAnnotationsManager::kLink);
  if (links.HasPressedLink()) {
    // A link is finished only when the release lies on a page; beside the pages it is let go
    // without OnButtonUp.
    if (const auto info = PageAt(point)) {
      links.OnButtonUp(ViewToPage(*info, point, true), info->GetPageIndex());
    } else {
      links.ClearPressedLink();
      Relayout();
    }
    return 5;
  }
  std::wstring address;
  // Copied and cleared before the test, so the flag does not carry over to the next release. The
  // address is looked up again at the release point: pressed on one address and released on
  // another, the second one opens.
  const bool pressed = textLinkPress_;
  textLinkPress_ = false;
  // Only a press on an address opens it: a page drag that ends over one opens nothing.
  if (pressed && parts_.tools->FindTextLink(point, address)) {
    parts_.host->ShellOpen(address);
    return 7;
  }
  return 5;
}

void DocumentView::OnLButtonDown(unsigned modifiers, const Math::IntegerPoint& at) {
  // Told before the input check, so the tool tip learns of the press even while input is switched
  // off.
  if (toolTip_) toolTip_->OnButtonPress();
  if (!inputEnabled_ || !HasLoadedDocument()) return;
  const Math::Point point = ToPoint(at);
  // Handed over before the switch because the tool calls below pass only points, ids and pages,
  // not the modifiers.
  parts_.tools->SetPressModifiers(modifiers);
  parts_.host->RunPaneClickNotification();
  // The first argument is the kind of event: 0 here for a press, 1 in OnLButtonUp and 2 in
  // OnMouseMove.
  if (FlipperMouse(0, point)) return;
  // Changes the tool before the switch reads it, so the same press already starts the guide.
  // OnLButtonUp or OnMouseLeave brings back previousTool_.
  if (HasRulers() && parts_.rulers->HitTest(point) != -1) SetTool(kRulerGuide);
  ViewTools& tools = *parts_.tools;
  const auto info = PageAt(point);
  const int page = info ? info->GetPageIndex() : -1;
  int cursor = -1;
  switch (tool_) {
    case kRulerGuide: parts_.rulers->OnButtonDown(point); return;
    case kHand: cursor = HandDown(point); break;
    case kSnapshot:
      window_->SetCapture();
      tools.DestroyTransformer();
      // The page is -1 because the snapshot band belongs to no single page and may begin beside
      // the pages.
      tools.StartSelection(tool_, point, -1);
      Invalidate();
      break;
    case kSelectText:
      // A field under the pointer goes before text selection, and the capture is taken only when
      // no field wants the press. OnLButtonUp mirrors this with WidgetUp.
      cursor = WidgetDown(point);
      if (cursor == -1) {
        window_->SetCapture();
        cursor = tools.TextSelectionDown(point);
        Invalidate();
        if (cursor == -1) cursor = 0;
      }
      break;
    case kEdit: cursor = tools.EditClick(point); break;
    case kNote: cursor = tools.NoteClick(point); break;
    case kHighlight:
    case kUnderline:
    case kStrikeOut: cursor = tools.TextMarkupClick(tool_, point); break;
    case kLink:
      window_->SetCapture();
      if (info) {
        tools.DestroyTransformer();
        tools.StartSelection(tool_, point, page);
        cursor = 3;
      }
      break;
    case kStamp:
      if (info) {
        tools.StartSelection(tool_, point, page);
        Invalidate();
        cursor = 3;
      } else {
        // A press beside the pages gives up the stamp for the edit tool. The press itself is
        // spent, as the switch is not entered again.
        SetTool(kEdit);
      }
      break;
    case kPickDestination:
      if (info) cursor = tools.PickDestination(point, page);
      break;
    case kPencil:
      // On a page the press begins a stroke; beside the pages it calls PencilCommit instead.
      if (info)
        tools.PencilDown(point, page);
      else
        tools.PencilCommit();
      break;
    case kTabOrder:
      if (info) tools.TabOrderClick(point, page);
      cursor = 0;
      break;
    case kClipping:
      window_->SetCapture();
      cursor = tools.ClippingDown(point);
      break;
    case kCrop:
      window_->SetCapture();
      cursor = tools.CropDown(point);
      break;
    case kRectangle:
    case kCircle:
      tools.DestroyTransformer();
      cursor = tools.ShapeDown(tool_, point);
      break;
    case kTypeText: cursor = tools.TypeTextClick(point); break;
    case kLine:
    case kShape:
      if (info) {
        tools.DestroyTransformer();
        window_->SetCapture();
        tools.StartSelection(tool_, point, page);
        cursor = 3;
      } else {
        SetTool(kEdit);
      }
      break;
    default:
      // The form-field tools are recognised by range, here and in OnLButtonUp, so their ids must
      // stay contiguous from kSignatureField to kComboBox. A new tool id placed between them would
      // be handled as a form field.
      if (tool_ >= kSignatureField && tool_ <= kComboBox &&
          parts_.host->IsAllowed(Command::Permission::kModifyContents, true)) {
        window_->SetCapture();
        if (info) {
          tools.DestroyTransformer();
          tools.StartSelection(tool_, point, page);
          Invalidate();
          cursor = 0;
        }
      }
      break;
  }
  if (cursor != -1) SetViewCursor(point, cursor);
}

void DocumentView::OnLButtonUp(unsigned, const Math::IntegerPoint& at) {
  if (!inputEnabled_ || !HasLoadedDocument()) return;
  const Math::Point point = ToPoint(at);
  if (FlipperMouse(1, point)) return;
  ViewTools& tools = *parts_.tools;
  int cursor = -1;
  switch (tool_) {
    case kHand: cursor = HandUp(point); break;
    case kSnapshot:
      window_->ReleaseCapture();
      cursor = tools.SnapshotUp(point);
      break;
    case kSelectText:
      cursor = WidgetUp(point);
      if (cursor == -1) {
        window_->ReleaseCapture();
        cursor = tools.TextSelectionUp(point);
        NotifyCommandGroup(CommandId::kEditGroup);
        if (cursor == -1) cursor = 0;
      }
      break;
    case kEdit:
    case kTypeText: cursor = tools.EditButtonUp(tool_, point); break;
    case kNote:
      window_->ReleaseCapture();
      // One note for each turn of the tool: the release runs the edit mode command.
      parts_.commands->Run(CommandId::kEditMode);
      cursor = 0;
      break;
    case kHighlight:
    case kUnderline:
    case kStrikeOut:
    case kStamp:
    case kShape: cursor = tools.MarkupUp(tool_, point); break;
    case kLink:
      window_->ReleaseCapture();
      cursor = tools.LinkUp(point);
      break;
    case kPencil:
      tools.PencilFinish();
      RefreshCommand(CommandId::kSaveFile);
      break;
    case kTabOrder: cursor = 0; break;
    case kClipping:
      window_->ReleaseCapture();
      cursor = tools.ClippingUp(point);
      Invalidate();
      break;
    case kRulerGuide:
      parts_.rulers->OnButtonUp(point);
      // SetTool returns the cursor shape of the restored tool, which the end of this method then
      // shows.
      cursor = SetTool(previousTool_);
      // The ruler bands are brought up to date before the layout, which keeps space free for them.
      // The qualified call runs the base class's layout and bypasses this class's override.
      SyncRulerBands();
      BaseDocumentView::Relayout();
      break;
    case kCrop:
      window_->ReleaseCapture();
      cursor = tools.CropUp(point);
      break;
    case kRectangle:
    case kCircle:
    case kLine:
      window_->ReleaseCapture();
      cursor = tools.ShapeUp(tool_, point);
      break;
    default:
      if (tool_ >= kSignatureField && tool_ <= kComboBox) {
        // Kept in a local so that the refresh and the signature test below do not depend on
        // whether FormFieldUp switches tool_.
        const int tool = tool_;
        window_->ReleaseCapture();
        cursor = tools.FormFieldUp(tool, point);
        for (int id : FieldCommands(tool)) RefreshCommand(id);
        if (tool == kSignatureField) {
          // The signature tool is switched off after one release; for the other field tools this
          // handler makes no such call.
          SetAnnotationTool(false, tool);
          NotifyCommandGroup(CommandId::kFormDataGroup);
        }
      }
      break;
  }
  if (cursor != -1) SetViewCursor(point, cursor);
}

void DocumentView::OnMouseMove(unsigned, bool leftDown, const Math::IntegerPoint& at) {
  if (!inputEnabled_) return;
  // Drops a move to the position already seen. Only the coordinates are compared, so a change of
  // the button alone does not get through.
  if (at.x == lastMove_.x && at.y == lastMove_.y) return;
  lastMove_ = at;
  if (!HasLoadedDocument()) return;
  const Math::Point point = ToPoint(at);
  if (toolTip_) toolTip_->OnPointerMove(point);
  if (FlipperMouse(2, point)) return;
  ViewTools& tools = *parts_.tools;
  int cursor = -1;
  switch (tool_) {
    case kHand: cursor = HandMove(point, leftDown); break;
    case kSnapshot:
      // TrackSelection tells whether the band changed and a repaint is due. Here and for links and
      // stamps it is called whatever the button's state, while the shape tools below require the
      // button down.
      if (tools.TrackSelection(point, GetClientSize())) Invalidate();
      cursor = 3;
      break;
    case kSelectText:
      cursor = WidgetMove(point, leftDown);
      if (cursor == -1) cursor = tools.TextSelectionMove(point, leftDown);
      break;
    case kNote:
    case kTabOrder:
    case kTypeText: cursor = 0; break;
    case kLink:
    case kStamp:
      if (tools.TrackSelection(point, GetClientSize())) Invalidate();
      cursor = tool_ == kStamp ? 10 : -1;
      break;
    case kPickDestination: cursor = 8; break;
    case kPencil:
      if (leftDown) tools.PencilDraw(point);
      cursor = 9;
      break;
    case kClipping: cursor = tools.ClippingMove(point, leftDown); break;
    case kCrop: cursor = tools.CropMove(point, leftDown); break;
    case kRulerGuide: {
      const int kind = parts_.rulers->MoveGuide(point);
      // Kind 2 calls for neither a repaint nor a cursor. Kind 0 shows shape 15 unturned; the other
      // kind shows shape 14, which SetViewCursor turns by 90 degrees because kRulerGuide is the
      // current tool.
      if (kind == 2) return;
      Invalidate();
      SetViewCursor(point, kind == 0 ? 15 : 14);
      return;
    }
    case kRectangle:
    case kCircle:
    case kLine:
    case kShape:
      if (leftDown && tools.TrackSelection(point, GetClientSize())) Invalidate();
      break;
    default: cursor = tools.EditMouseMove(tool_, point, leftDown); break;
  }
  // Over a ruler its cursor replaces the one chosen by the tool, but only with the button up, so a
  // drag that crosses a ruler keeps its own cursor.
  if (!leftDown && HasRulers()) {
    const int hit = parts_.rulers->HitTest(point);
    if (hit == 0 || hit == 1) {
      // Sets the cursor directly because SetViewCursor turns shapes only under kRulerGuide, which
      // is not yet the tool while hovering. Hit 1, for example, needs shape 14 at 90 degrees and
      // would get 0 there.
      Cursor::Instance().SetWindow(window_.get());
      Cursor::Instance().SetShapeRotated(hit == 0 ? 15 : 14, hit == 0 ? 0.0f : 90.0f);
      return;
    }
    if (hit == 2) cursor = 0;
  }
  // An active anchor of the transformer wins over the shape chosen so far: with cursor 0 and an
  // active anchor, 12 is shown.
  if (tools.HasTransformer() && (tools.IsTransformerAnchorActive() || cursor == 12)) cursor = 12;
  if (cursor != -1) SetViewCursor(point, cursor);
}

void DocumentView::OnRButtonDown(unsigned, const Math::IntegerPoint& at) {
  if (toolTip_) toolTip_->OnButtonPress();
  if (!inputEnabled_ || !HasLoadedDocument()) return;
  // Stored before the tools are called, so whatever they start can already read it through
  // GetLastRightClickPoint. It keeps the integer client point, not the converted one.
  lastRightClick_ = at;
  const Math::Point point = ToPoint(at);
  switch (tool_) {
    case kHand:
    case kSelectText:
    case kNote:
    case kLink:
    case kStamp:
    case kPencil:
    case kRectangle:
    case kCircle: parts_.tools->ContextMenu(tool_, point); break;
    case kEdit:
    case kHighlight:
    case kUnderline:
    case kStrikeOut: parts_.tools->EditRightClick(tool_, point); break;
    default: break;
  }
}

void DocumentView::OnLButtonDblClk(unsigned, const Math::IntegerPoint& at) {
  if (!inputEnabled_ || !HasLoadedDocument()) return;
  // These tools ignore double clicks; for the others one beside the pages does nothing either.
  if (tool_ == kLink || tool_ == kPencil || tool_ == kTabOrder || tool_ == kClipping || tool_ == kCrop) return;
  const Math::Point point = ToPoint(at);
  if (const auto info = PageAt(point)) parts_.tools->DoubleClick(tool_, point, info->GetPageIndex());
}

void DocumentView::OnMouseLeave() {
  // Only a guide being dragged cares about the pointer leaving: it is dropped and the earlier tool
  // returns, as no release in the view will finish it.
  if (tool_ != kRulerGuide) return;
  parts_.rulers->DropGuide();
  const int cursor = SetTool(previousTool_);
  if (cursor >= 0) SetViewCursor(Math::Point(), cursor);
  Invalidate();
}

void DocumentView::SetFullScreen(bool on) {
  ViewHost& host = *parts_.host;
  if (host.IsHiddenMode()) return;
  // The frame is touched only when its state differs, so Escape in a normal window merely updates
  // the navigation bar and takes the focus back.
  if (on != host.IsFrameFullScreen()) host.SetFrameFullScreen(on);
  // Comes after the frame's switch, because whether the bar exists depends on the view being in
  // full screen.
  UpdateFullscreenNavigation();
  window_->SetFocus();
}

void DocumentView::ToggleFullScreen() { SetFullScreen(!parts_.host->IsFrameFullScreen()); }

// One chain of tests picks a single branch for each key, so the order matters: combinations with
// modifiers stand before the plain forms of the same key. The command states are refreshed at the
// end, once the key has had its effect.
void DocumentView::OnKeyDown(int key, unsigned modifiers) {
  namespace Key = Platform::Ui::VirtualKey;
  namespace Mod = Platform::Ui::Modifier;
  if (!inputEnabled_ || !HasLoadedDocument()) return;
  const bool ctrl = (modifiers & Mod::Control) != 0;
  const bool shift = (modifiers & Mod::Shift) != 0;
  const bool alt = (modifiers & Mod::Alt) != 0;
  // F11 works without a main window and returns before the refresh at the end. With any modifier
  // held it is swallowed.
  if (key == kF11) {
    if (!ctrl && !shift && !alt) {
      ToggleFullScreen();
      RefreshCommand(CommandId::kFullscreen);
    }
    return;
  }
  if (!parts_.host->HasMainWindow()) return;
  ViewTools& tools = *parts_.tools;
  ViewCommands& commands = *parts_.commands;
  GUIAnnotationsManager& widgets = Manager(GUIAnnotationsManager::kWidget);
  // Gives a focused form field the first chance at an edit command. With Ctrl+C, if widgets.Copy()
  // returns true, kCopy is only refreshed; if false, kCopy is run for the document. The field's
  // call happens while the arguments are evaluated, before this body.
  auto viaWidget = [&](bool taken, int command) {
    if (taken)
      RefreshCommand(command);
    else
      commands.Run(command);
  };
  // Text the hand tool selected is read, never edited: its keys go on to the fields and scrolling.
  const bool editing = tools.IsTextEditing() && tool_ != kHand;
  if (key == Key::Escape) {
    SetFullScreen(false);
    RefreshCommand(CommandId::kFullscreen);
  } else if (key == Key::Back && alt) {
    viaWidget(widgets.Undo(), CommandId::kUndo);  // the frame's shortcut: Alt+Backspace undoes
  } else if (key == Key::Back && editing) {
    // In the select-text tool the key is used up here without deleting anything. When no text is
    // being edited, this branch is not entered and Backspace reaches the form fields through
    // HandleKey.
    if (tool_ != kSelectText && parts_.host->IsAllowed(Command::Permission::kModifyContents, true))
      tools.DeleteBackward();
  } else if (key == Key::Delete && shift) {
    // Tested before plain Delete, so Shift+Delete cuts even while text is being edited.
    viaWidget(widgets.Cut(), CommandId::kCut);
  } else if (key == Key::Delete && editing) {
    if (tool_ != kSelectText && parts_.host->IsAllowed(Command::Permission::kModifyContents, true)) {
      tools.DeleteForward();
      parts_.host->RepaintViews();
      UpdateCaret();
    }
  } else if (key == Key::Insert && ctrl) {
    viaWidget(widgets.Copy(), CommandId::kCopy);
  } else if (key == Key::Insert && shift) {
    viaWidget(widgets.Paste(), CommandId::kPaste);
  } else if (ctrl && !alt && key >= 'A' && key <= 'Z') {
    // The codes of letter keys equal their capital ASCII letters, so they compare with character
    // constants whether or not Shift is held. Combinations with Alt do not come here but go on to
    // HandleKey, as do the letters not listed.
    switch (key) {
      case 'C': viaWidget(widgets.Copy(), CommandId::kCopy); break;
      case 'X': viaWidget(widgets.Cut(), CommandId::kCut); break;
      case 'V': viaWidget(widgets.Paste(), CommandId::kPaste); break;
      case 'Z':
        if (shift)
          viaWidget(widgets.Redo(), CommandId::kRedo);
        else
          viaWidget(widgets.Undo(), CommandId::kUndo);
        break;
      case 'Y': viaWidget(widgets.Redo(), CommandId::kRedo); break;
      // A focused field selects its own text; the page's stays as it is.
      case 'A': viaWidget(tool_ != kEdit && widgets.SelectAll(), CommandId::kSelectAllText); break;
      case 'B': commands.Run(CommandId::kBold); break;
      case 'I': commands.Run(CommandId::kItalicize); break;
      case 'F': commands.Run(shift ? CommandId::kFind : CommandId::kQuickFind); break;
      case 'P': commands.Run(CommandId::kPrintFile); break;
      case 'S':
        if (shift)
          commands.RunWithFlag(CommandId::kSaveFileAs, false);
        else
          commands.Run(CommandId::kSaveFile);
        break;
      default: HandleKey(key, modifiers); break;
    }
  } else if (key == kF3) {
    commands.Run(shift ? CommandId::kQuickFindPrev : CommandId::kQuickFind);
  } else if (key == Key::Prior || key == Key::Next) {
    const bool up = key == Key::Prior;
    // Without Ctrl the page commands run. With Ctrl the caret moves if text is being edited in the
    // edit or select-text tool; otherwise the view goes to the first or last page, counted from 1.
    if (!ctrl) {
      commands.Run(up ? CommandId::kGoToPrevPage : CommandId::kGoToNextPage);
    } else if ((IsEditTool() || tool_ == kSelectText) && editing) {
      tools.MoveCaretByPage(up);
    } else {
      GoToPage(up ? 1 : GetPageCount());
    }
  } else {
    HandleKey(key, modifiers);
  }
  for (int id : {CommandId::kMergeTextBlocks, CommandId::kSplitTextBlock}) RefreshCommand(id);
  NotifyCommandGroup(CommandId::kEditGroup);
  for (int id : {CommandId::kSaveFile, CommandId::kLinkObject, CommandId::kHeaderRetain,
                 CommandId::kCreateAllPagesHeader, CommandId::kCreateOddEvenPagesHeader})
    RefreshCommand(id);
}

void DocumentView::HandleKey(int key, unsigned modifiers) {
  namespace Key = Platform::Ui::VirtualKey;
  const bool shift = (modifiers & Platform::Ui::Modifier::Shift) != 0;
  if (IsFullscreen()) {
    // Right and Down lead forward, Left and Up back; with Shift they go straight to the last or
    // first page.
    if (key == Key::Right || key == Key::Down) {
      if (shift)
        GoToPage(GetPageCount());
      else
        GoToNextPage();
    } else if (key == Key::Left || key == Key::Up) {
      if (shift)
        GoToPage(1);
      else
        GoToPreviousPage();
    }
  }
  ViewTools& tools = *parts_.tools;
  // The select-text tool skips fields and selected objects, so its keys go directly to the caret.
  if (tool_ != kSelectText) {
    ViewDocument* document = GetDocument();
    // The current page counts from 1 and HasPage from 0, so page 1 asks for HasPage(0). If the
    // page is not there, the key ends here and does not scroll either.
    if (!document || !document->HasPage(GetCurrentPage() - 1)) return;
    // In the edit tool the fields get no keys, which leaves them to the selected object and the
    // text being edited.
    if (tool_ != kEdit && Manager(GUIAnnotationsManager::kWidget).OnKeyDown(key, modifiers)) {
      parts_.host->RepaintViews();
      return;
    }
    if (tools.SelectedObjectKey(key)) return;
    // The arrow keys nudge the selected object.
    if (tools.HasTransformer() && !tools.IsTextEditing()) {
      const bool ctrl = (modifiers & Platform::Ui::Modifier::Control) != 0;
      // Stays -1 for keys other than arrows, which then pass on. Up gives 3, for example; if the
      // nudge is not allowed or returns false, the same key still reaches the caret and the
      // scrolling.
      int direction = -1;
      if (key == Key::Left) direction = 2;
      if (key == Key::Up) direction = 3;
      if (key == Key::Right) direction = 0;
      if (key == Key::Down) direction = 1;
      if (direction >= 0 && parts_.host->IsAllowed(Command::Permission::kModifyContents, !ctrl) &&
          tools.GetTransformerPage() >= 0 && tools.NudgeTransformer(direction)) {
        parts_.host->RelayoutViews();
        return;
      }
    }
  }
  // The hand tool's keys scroll, also with text selected.
  if (tool_ != kHand && tools.CaretKey(key, modifiers)) return;
  ScrollByArrowKey(key);
}

void DocumentView::OnKeyUp(int key, unsigned) {
  if (!inputEnabled_) return;
  // Mirrors the key-down path by leaving out the fields in the select-text tool, though here the
  // edit tool does offer them the key.
  if (tool_ != kSelectText && Manager(GUIAnnotationsManager::kWidget).OnKeyUp(key)) {
    parts_.host->RepaintViews();
    RefreshCommand(CommandId::kSaveFile);
    return;
  }
  if (key == Platform::Ui::VirtualKey::Shift && caret_.IsActive()) {
    parts_.tools->ClearShiftAnchor();
  } else if (key == Platform::Ui::VirtualKey::Apps) {
    Math::Point point;
    // The context-menu key acts as a right click at the caret, so lastRightClick_ is set as with
    // the mouse; without a caret point nothing happens. Rounding goes to the nearest pixel: 120.6
    // becomes 121, where a plain cast would give 120.
    if (parts_.tools->GetCaretPoint(point))
      OnRButtonDown(0,
                    Math::IntegerPoint{static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))});
  }
}

}  // namespace View
