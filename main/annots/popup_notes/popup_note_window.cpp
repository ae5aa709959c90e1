#include "main/annots/popup_notes/popup_note_window.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/annots/annotation_actions/move_annotation_action.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/content/color/color.h"
#include "core/document/document/document.h"
#include "core/document/history/rollable_action.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/popup_notes/popup_note_text_action.h"
#include "platform/ui/note_window.h"

namespace Annots {

namespace {

std::uint32_t ToRgb(unsigned long bgr) {
  return static_cast<std::uint32_t>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

bool Inside(const Math::RECT& inner, const Math::RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

PopupWindow::PopupWindow(PopupNoteSite& site)
    : site_(site), window_(std::make_unique<Platform::Ui::NoteWindow>(site.Parent())) {
  window_->SetColor(ToRgb(color_));
  window_->onTextChanged = [this] { OnTextChanged(); };
  window_->onEditFocusIn = [this] { OnEditFocusIn(); };
  window_->onEditFocusOut = [this] { OnEditFocusOut(); };
  window_->onClose = [this] { OnClose(); };
  window_->onActivate = [this](bool active) { OnActivate(active); };
  window_->mayMove = [this] { return OnMayMove(); };
  window_->onDragStart = [this] { OnDragStart(); };
  window_->onDrag = [this](const Math::RECT& rect, bool sizing) { OnDrag(rect, sizing); };
  window_->onDragEnd = [this] { OnDragEnd(); };
  window_->onStripHover = [this] { OnStripHover(); };
}

PopupWindow::~PopupWindow() {
  // The window's last events (its focus leaving as it goes) find nothing to do.
  window_->onTextChanged = nullptr;
  window_->onEditFocusIn = nullptr;
  window_->onEditFocusOut = nullptr;
  window_->onActivate = nullptr;
}

Core::MarkupAnnotation* PopupWindow::ThreadRoot(Core::MarkupAnnotation* markup) {
  if (!markup || !markup->GetReplyParent()) return markup;
  // A visited set: a damaged file's reply chain may loop.
  std::unordered_set<const Core::MarkupAnnotation*> seen;
  while (markup && seen.insert(markup).second) {
    const auto parent = markup->GetReplyParent();
    if (!parent || parent->IsDeleted()) break;
    markup = parent.get();
  }
  return markup;
}

Core::MarkupAnnotation* PopupWindow::Root() const {
  if (!annotation_) return nullptr;
  return ThreadRoot(dynamic_cast<Core::MarkupAnnotation*>(annotation_->GetCoreAnnotation().get()));
}

std::shared_ptr<Core::PopupAnnotation> PopupWindow::Popup() const {
  const auto* markup =
      annotation_ ? dynamic_cast<const Core::MarkupAnnotation*>(annotation_->GetCoreAnnotation().get()) : nullptr;
  return markup ? markup->GetPopup() : nullptr;
}

bool PopupWindow::MayModify() const {
  return annotation_ && (!annotation_->GetHost() || annotation_->GetHost()->IsAllowed(kModifyAnnotations));
}

std::wstring PopupWindow::NormaliseLineEnds(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      out += L"\r\n";
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void PopupWindow::Attach(GUIMarkupAnnotation& annotation) {
  outside_ = false;
  startRect_.reset();
  session_.reset();
  annotation_ = &annotation;
  LoadText();
  const auto* markup = dynamic_cast<const Core::MarkupAnnotation*>(annotation.GetCoreAnnotation().get());
  const auto color = markup ? markup->GetColor() : nullptr;
  if (color) {
    const std::uint32_t rgb = color->GetRGB(0) & 0xFFFFFF;
    color_ = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  } else {
    color_ = kDefaultColor;
  }
  window_->SetColor(ToRgb(color_));
  window_->SetReadOnly(!MayModify());
  UpdateTitle();
}

void PopupWindow::Detach() {
  OnEditFocusOut();
  annotation_ = nullptr;
  hover_ = false;
}

void PopupWindow::SetColor(unsigned long color) {
  color_ = color & 0xFFFFFF;
  window_->SetColor(ToRgb(color_));
  window_->Invalidate();
}

void PopupWindow::LoadText() {
  const Core::MarkupAnnotation* root = Root();
  window_->SetText(root ? root->GetContents() : std::wstring());
}

void PopupWindow::UpdateTitle() {
  const Core::MarkupAnnotation* root = Root();
  if (!root) return window_->SetTitle({}, {});
  const auto date = root->GetModificationDate();
  window_->SetTitle(root->GetAuthor(), date ? date->ToLocalString() : std::wstring());
}

Math::RECT PopupWindow::GetPopupWindowRect() const {
  const auto popup = Popup();
  if (!popup || !annotation_) return {};
  const Math::Rectangle& rect = popup->GetRect();
  const Math::Matrix matrix = annotation_->GetPageToViewMatrix();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (Math::Point corner : {Math::Point(rect.left, rect.top), Math::Point(rect.right, rect.top),
                             Math::Point(rect.left, rect.bottom), Math::Point(rect.right, rect.bottom)}) {
    matrix.TransformPoint(corner);
    minX = first ? corner.x : std::min(minX, corner.x);
    maxX = first ? corner.x : std::max(maxX, corner.x);
    minY = first ? corner.y : std::min(minY, corner.y);
    maxY = first ? corner.y : std::max(maxY, corner.y);
    first = false;
  }
  const Math::RECT view = site_.ViewRect();
  return Math::RECT{view.left + static_cast<int>(minX), view.top + static_cast<int>(minY),
                    view.left + static_cast<int>(maxX), view.top + static_cast<int>(maxY)};
}

bool PopupWindow::KeepInside(Math::RECT& rect, const Math::RECT& view, const Math::RECT& area) {
  const Math::RECT bounds{std::max(view.left, area.left), std::max(view.top, area.top),
                          std::min(view.right, area.right), std::min(view.bottom, area.bottom)};
  const int w = std::min(bounds.right - bounds.left, rect.right - rect.left);
  const int h = std::min(bounds.bottom - bounds.top, rect.bottom - rect.top);
  const Math::RECT before = rect;
  if (rect.left < bounds.left) {
    rect.left = bounds.left;
    rect.right = bounds.left + w;
  }
  if (rect.top < bounds.top) {
    rect.top = bounds.top;
    rect.bottom = bounds.top + h;
  }
  if (rect.right > bounds.right) {
    rect.right = bounds.right;
    rect.left = bounds.right - w;
  }
  if (rect.bottom > bounds.bottom) {
    rect.bottom = bounds.bottom;
    rect.top = bounds.bottom - h;
  }
  if (rect == before) return false;
  correctPosition_ = false;
  return true;
}

void PopupWindow::WriteBackRect(const Math::RECT& rect) {
  if (rect.right < rect.left || rect.bottom < rect.top || !annotation_) return;
  Core::Document* document = annotation_->GetDocument();
  const auto popup = Popup();
  if (!document || !document->IsLoaded() || !popup) return;
  const Math::RECT view = site_.ViewRect();
  const Math::Matrix inverse = annotation_->GetPageToViewMatrix().GetInverse();
  std::vector<Math::Point> corners;
  for (Math::Point corner :
       {Math::Point(static_cast<float>(rect.left - view.left), static_cast<float>(rect.top - view.top)),
        Math::Point(static_cast<float>(rect.right - view.left), static_cast<float>(rect.bottom - view.top))}) {
    inverse.TransformPoint(corner);
    corners.push_back(corner);
  }
  // Bottom-up, left before right, whatever the view's rotation.
  popup->SetRect(Math::Rectangle(corners));
  document->OnModified();
  if (Core::Page* page = annotation_->GetPage()) page->SetModified(true);
}

void PopupWindow::UpdatePlacement() {
  if (annotation_) annotation_->SetNeedsRebuild(false);
  const auto popup = Popup();
  if (!annotation_ || annotation_->GetPageNumber() < 0 || !popup) return;
  if (site_.IsViewHidden()) {
    viewHidden_ = true;
    return;
  }
  if (viewHidden_) {
    // One placement is skipped after the view comes back.
    viewHidden_ = false;
    return;
  }
  if (correctPosition_ && (popup->GetRect().GetWidth() < 1 || popup->GetRect().GetHeight() < 1)) {
    // A pop-up without an area (read from a note's own empty rectangle) would give a window too
    // small to use: it takes the default place beside its note.
    const auto* markup = dynamic_cast<const Core::MarkupAnnotation*>(annotation_->GetCoreAnnotation().get());
    Core::Document* document = annotation_->GetDocument();
    if (markup && document && document->IsLoaded()) {
      popup->SetRect(markup->DefaultPopupRect());
      document->OnModified();
      if (Core::Page* page = annotation_->GetPage()) page->SetModified(true);
    }
  }
  Math::RECT rect = GetPopupWindowRect();
  const Math::RECT view = site_.ViewRect();
  const Math::RECT area = site_.AllowedArea();
  if (correctPosition_ && KeepInside(rect, view, area)) {
    outside_ = false;
    WriteBackRect(rect);
  }
  outside_ = !(Inside(rect, view) && Inside(rect, area));
  window_->SetScreenRect(rect);
  const bool show = popup->IsOpen() && !annotation_->IsDeleted() && !outside_ && annotation_->IsShown() &&
                    annotation_->IsViewActive() && !site_.AreCommentsHidden();
  if (show) {
    window_->ShowInactive();
  } else {
    window_->Hide();
  }
}

void PopupWindow::FocusText() {
  // Shown only once placed: a window off the view or hidden with the comments takes no caret.
  if (window_->IsVisible()) window_->FocusEdit();
}

void PopupWindow::OnTextChanged() {
  Core::MarkupAnnotation* root = Root();
  if (!root) return;
  const std::wstring text = NormaliseLineEnds(window_->Text());
  if (text == NormaliseLineEnds(root->GetContents())) return;
  if (!MayModify()) return LoadText();
  // The session starts with the first change when the focus came some other way.
  if (!session_) OnEditFocusIn();
  root->SetContents(text);
  Core::Document* document = annotation_->GetDocument();
  if (!document || !document->IsLoaded()) return;
  root->SetModificationDate(*Core::Annotation::CurrentDate());
  root->SetAuthor(site_.UserName());
  document->OnModified();
  if (Core::Page* page = annotation_->GetPage()) {
    page->SetModified(true);
    if (auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations()))
      annotations->NotifyMarkupsChanged();
  }
  UpdateTitle();
}

void PopupWindow::OnEditFocusIn() {
  window_->SetReadOnly(!MayModify());
  Core::MarkupAnnotation* root = Root();
  if (!root || session_) return;
  const auto shared = std::dynamic_pointer_cast<Core::MarkupAnnotation>(root->shared_from_this());
  const auto date = root->GetModificationDate();
  session_ = Session{shared, root->GetContents(), root->GetAuthor(), date ? *date : Core::PDFDate()};
}

void PopupWindow::OnEditFocusOut() {
  if (!session_) return;
  Session session = std::move(*session_);
  session_.reset();
  if (!annotation_ || !session.root || session.root->GetContents() == session.contents) return;
  Core::Document* document = annotation_->GetDocument();
  if (!document || !document->IsLoaded()) return;
  const auto date = session.root->GetModificationDate();
  PopupNoteTextAction::State before{session.contents, session.author, session.date};
  PopupNoteTextAction::State after{session.root->GetContents(), session.root->GetAuthor(),
                                   date ? *date : Core::PDFDate()};
  annotation_->GetHost()->RecordEdit(
      *document, std::make_unique<PopupNoteTextAction>(annotation_->GetPageNumber(), session.root, std::move(before),
                                                       std::move(after)));
  if (annotation_->GetHost()) annotation_->GetHost()->RefreshCommentsPane();
}

void PopupWindow::OnClose() {
  if (!annotation_) return;
  if (!site_.AskAllowed(kModifyAnnotations)) return;
  annotation_->TogglePopupWindow();
}

void PopupWindow::OnActivate(bool active) {
  if (annotation_) annotation_->SetTransforming(active);
}

bool PopupWindow::OnMayMove() { return annotation_ && site_.AskAllowed(kModifyAnnotations); }

void PopupWindow::OnDragStart() {
  const auto popup = Popup();
  if (!startRect_) startRect_ = popup ? popup->GetPlacementRect() : Math::Rectangle();
}

void PopupWindow::OnDrag(const Math::RECT& rect, bool) {
  if (!annotation_) return;
  annotation_->SetTransforming(true);
  WriteBackRect(rect);
  correctPosition_ = true;
  site_.RelayoutView();
  UpdatePlacement();
}

void PopupWindow::OnDragEnd() {
  const auto popup = Popup();
  Core::Document* document = annotation_ ? annotation_->GetDocument() : nullptr;
  if (startRect_ && popup && annotation_->GetPage() && document && document->IsLoaded() &&
      !(popup->GetPlacementRect() == *startRect_)) {
    annotation_->GetHost()->RecordEdit(*document, std::make_unique<Core::CMove_Annotation_Action>(
                                                      0, annotation_->GetPageNumber(), popup, *startRect_));
    annotation_->GetPage()->SetModified(true);
  }
  startRect_.reset();
}

void PopupWindow::OnStripHover() {
  if (!annotation_ || hover_) return;
  hover_ = true;
  const auto* markup = annotation_->GetCoreAnnotation().get();
  // A text markup shows its frame while the pointer is over its note's strip.
  if (markup && markup->GetKind() == Core::Annotation::kTextMarkup) {
    annotation_->SetTransforming(true);
    site_.RelayoutView();
  }
}

}  // namespace Annots
