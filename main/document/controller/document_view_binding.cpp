// The view binding's set-up and its DocumentViewLink side (layout, actions, destinations); the
// commands' roles are in document_view_binding_<role>.cpp.

#include "main/document/controller/document_view_binding.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/localization/localization_manager.h"
#include "common/process/session.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/markup/hide_action_step.h"
#include "core/annots/markup/link_annotation.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/set_ocg_state_step.h"
#include "core/content/images/raster_image.h"
#include "core/document/actions/pdf_action_go_to.h"
#include "core/document/actions/pdf_action_go_to_r.h"
#include "core/document/actions/pdf_action_hide.h"
#include "core/document/actions/pdf_action_import_data.h"
#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/actions/pdf_action_launch.h"
#include "core/document/actions/pdf_action_named.h"
#include "core/document/actions/pdf_action_reset_form.h"
#include "core/document/actions/pdf_action_set_ocg_state.h"
#include "core/document/actions/pdf_action_submit_form.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/document/history/rollable_action.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/forms/exchange/form_data_import.h"
#include "core/forms/exchange/form_messages.h"
#include "core/forms/exchange/form_submission.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/script/script_presence.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/kinds/gui_stamp_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/annots/popup_notes/popup_note_store.h"
#include "main/annots/transformers/annotation_transformer.h"
#include "main/annots/widgets/view_widget_manager_services.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/permissions/permission.h"
#include "main/command/tool.h"
#include "main/controls/bookmarks_pane_port.h"
#include "main/controls/properties/propertiable.h"
#include "main/controls/properties_pane_port.h"
#include "main/dialogs/actions/action_tree_controller.h"
#include "main/dialogs/actions/form_event_dialog.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/edits/history_step.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/crop_to_new_document.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/image_edits.h"
#include "main/tools/page_content_services.h"
#include "main/tools/transform/multi_selection_transformer.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/rulers/core_view_rulers.h"
#include "platform/ui/note_window.h"
#include "platform/ui/screen.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {

// The form's messages, shown through the document's dialogs.
class UiFormMessages : public Core::IFormMessages {
 public:
  // Keeps a reference to the dialogs, so an instance must not outlive them; RunSubmitForm makes
  // one on its stack.
  explicit UiFormMessages(DocumentUi& ui) : ui_(ui) {}
  void ShowRequiredFieldEmpty(const std::wstring& fullName) override {
    ui_.ShowCaptionedMessage(
        Dialogs::DialogText(L"IDS_EXPORT_FROM", L"Export Form Data"),
        FormatText(Dialogs::DialogText(L"IDS_YOU_MUST_FILL_IN_THE_FIELD", L"You must fill in the field \"%1%\"."),
                   fullName),
        DocumentUi::kIconError);
  }

 private:
  DocumentUi& ui_;
};

// The actions of one trigger (an action and its Next ones) share one script time budget.
class ScriptChain {
 public:
  // Takes shared ownership, so the controller still exists for the matching end call even if one
  // of the actions closes its document. A null controller makes the whole object a no-op.
  explicit ScriptChain(std::shared_ptr<DocumentController> controller) : controller_(std::move(controller)) {
    if (controller_) controller_->BeginScriptChain();
  }
  ~ScriptChain() {
    if (controller_) controller_->EndScriptChain();
  }
  // A copy would end the chain a second time without having begun it.
  ScriptChain(const ScriptChain&) = delete;
  ScriptChain& operator=(const ScriptChain&) = delete;

 private:
  std::shared_ptr<DocumentController> controller_;
};

}  // namespace

// What the view asks its controller for: the document's pages once it is loaded.
class DocumentViewBinding::Source : public View::ViewDocumentController {
 public:
  explicit Source(std::shared_ptr<View::CoreDocumentPages> pages) : pages_(std::move(pages)) {}
  // Looked up at each call, so a view made before the document is loaded starts to get its pages
  // as soon as they are there. The pages are null when the controller had no document at
  // construction.
  View::ViewDocument* GetViewDocument() override { return pages_ && pages_->IsLoaded() ? pages_.get() : nullptr; }
  Core::Document* GetCoreDocument() override {
    return pages_ && pages_->IsLoaded() ? &pages_->GetCoreDocument() : nullptr;
  }

 private:
  std::shared_ptr<View::CoreDocumentPages> pages_;
};

// What the view's annotations use of the document window: the document, its permissions, the
// running of links and the translated texts.
class DocumentViewBinding::AnnotationHost : public Annots::GUIAnnotationHost {
 public:
  // The controller is held weakly, so the annotations do not keep it alive; each method locks it
  // anew and falls back or does nothing once it is gone. The binding is held by plain reference
  // and must outlive this host's calls.
  AnnotationHost(std::weak_ptr<DocumentController> controller, DocumentViewBinding& owner)
      : controller_(std::move(controller)), owner_(owner) {}
  Core::Document* GetDocument() override {
    const auto controller = controller_.lock();
    return controller && controller->IsLoaded() ? controller->GetDocument() : nullptr;
  }
  bool HasController() override { return !controller_.expired(); }
  // With a controller the step goes through its annotation edits; without one the base class's own
  // recording takes over.
  void RecordEdit(Core::Document& document, std::unique_ptr<Core::RollableAction> step) override {
    if (const auto controller = controller_.lock()) {
      controller->GetAnnotationEdits().Record(document, std::move(step));
    } else {
      GUIAnnotationHost::RecordEdit(document, std::move(step));
    }
  }
  // Goes through the binding's RunActions, so actions of annotations get the same script chain and
  // error handling as the rest.
  void RunActions(const Core::PDFActionTree& tree) override { owner_.RunActions(tree.GetActions()); }
  void GoToDestination(const Core::CPDF_Destination& destination) override {
    if (owner_.view_) owner_.view_->GoToDestination(destination);
  }
  JavaScript::FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                               const JavaScript::FieldEvent& event,
                                               const std::vector<const Core::PDFActionTree*>& trees) override {
    const auto controller = controller_.lock();
    if (!controller) return GUIAnnotationHost::RaiseFieldEvent(field, event, trees);
    // The controller gets the event together with a callback that runs the trees. The callback
    // captures the arguments by reference, so it is valid only during this call and must not be
    // stored.
    return controller->RaiseFieldEvent(
        field, event,
        [&] {
          for (const Core::PDFActionTree* tree : trees)
            if (tree) RunActions(*tree);
        },
        JavaScript::HoldsJavaScript(trees));
  }
  bool CommitFieldText(const std::shared_ptr<Core::FormField>& field, const std::wstring& text) override {
    const auto controller = controller_.lock();
    return controller && controller->CommitFieldText(field, text);
  }
  // Just the modified flag and the Save command are touched here, so that Save becomes available;
  // the text itself reaches the field through CommitFieldText.
  void FieldTextPending() override {
    const auto controller = controller_.lock();
    if (!controller || !controller->IsLoaded()) return;
    controller->GetDocument()->SetModifiedFlag(true);
    Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  }
  void CalculateFields() override {
    if (const auto controller = controller_.lock()) controller->Calculate();
  }
  void ShowWarning(const std::wstring& text) override {
    if (const auto controller = controller_.lock()) controller->Ui().ShowMessage(text, DocumentUi::kIconWarning);
  }
  // The quiet check, for deciding what to offer; AskAllowed makes the same check but tells the
  // user of a refusal. Without a controller both answer no.
  bool IsAllowed(int operation) override {
    const auto controller = controller_.lock();
    return controller && controller->GetPermissions().IsAllowed(static_cast<unsigned>(operation), false);
  }
  bool AskAllowed(int operation) override {
    const auto controller = controller_.lock();
    return controller && controller->GetPermissions().IsAllowed(static_cast<unsigned>(operation), true);
  }
  std::wstring GetString(const std::wstring& key) override {
    return Common::LocalizationManager::Instance().GetString(key);
  }
  void RefreshCommentsPane() override {
    const auto controller = controller_.lock();
    if (const auto pane = controller ? controller->GetCommentsListView() : nullptr) pane->Relayout();
  }
  void RefreshSignaturesPane() override {
    if (const auto controller = controller_.lock()) controller->RefreshSignaturesView();
  }
  void RefreshLinksPane() override {
    const auto controller = controller_.lock();
    if (const auto pane = controller ? controller->GetLinksView() : nullptr) pane->Relayout();
  }
  // The managers are already gone while the binding is being destroyed, hence the test before the
  // search.
  std::shared_ptr<Annots::GUIAnnotation> FindGUIAnnotation(const Core::Annotation* annotation) override {
    return owner_.annotations_ ? owner_.annotations_->Find(annotation) : nullptr;
  }
  Annots::PopupNoteStore* NoteWindows() const { return notes_.get(); }
  void UpdateNotePlacements() {
    if (notes_) notes_->UpdatePlacements();
  }
  // Made with the view's first open pop-up; the notes float over the view's window.
  std::shared_ptr<Annots::PopupNotePool> GetPopupPool() override {
    if (!owner_.view_) return nullptr;
    // The store works through the site by reference, so the site is made first. Later calls return
    // the same store.
    if (!notes_) {
      site_ = std::make_unique<NoteSite>(controller_, owner_);
      notes_ = std::make_shared<Annots::PopupNoteStore>(*site_);
    }
    return notes_;
  }

 private:
  // What the note windows ask of the view and the program.
  class NoteSite : public Annots::PopupNoteSite {
   public:
    NoteSite(std::weak_ptr<DocumentController> controller, DocumentViewBinding& owner)
        : controller_(std::move(controller)), owner_(owner) {}
    Platform::Ui::Window* Parent() override { return owner_.view_ ? &owner_.view_->GetWindow() : nullptr; }
    Math::RECT ViewRect() override {
      return owner_.view_ ? Platform::Ui::ClientRectOnScreen(owner_.view_->GetWindow()) : Math::RECT{};
    }
    // The work area of the screen under the middle of the view. A view from left 100 to right 900
    // and top 50 to bottom 650 asks for the screen at (500, 350), so a view spread over two
    // screens uses the one holding its centre.
    Math::RECT AllowedArea() override {
      const Math::RECT view = ViewRect();
      return Platform::Ui::Screen::At({(view.left + view.right) / 2, (view.top + view.bottom) / 2}).workArea;
    }
    bool IsViewHidden() override {
      if (!owner_.view_) return true;
      const Math::RECT view = ViewRect();
      // Both edges must lie beyond -30000: left and top at -32000 count as hidden at once, while
      // left -32000 with top 0 is still judged by the window's visible and minimized states.
      return (view.left < -30000 && view.top < -30000) || !owner_.view_->GetWindow().IsVisible() ||
             Platform::Ui::IsTopLevelMinimized(owner_.view_->GetWindow());
    }
    bool AreCommentsHidden() override { return owner_.view_ && owner_.view_->AreCommentsHidden(); }
    void RelayoutView() override {
      if (owner_.view_) owner_.view_->Relayout();
    }
    bool AskAllowed(int kind) override {
      const auto controller = controller_.lock();
      return controller && controller->GetPermissions().IsAllowed(static_cast<unsigned>(kind), true);
    }
    std::wstring UserName() override { return Common::GetCurrentUserName(); }

   private:
    std::weak_ptr<DocumentController> controller_;
    DocumentViewBinding& owner_;
  };

  std::weak_ptr<DocumentController> controller_;
  DocumentViewBinding& owner_;
  // Declared before the store that refers to it, so it is destroyed after this host has let go of
  // the store.
  std::unique_ptr<NoteSite> site_;
  std::shared_ptr<Annots::PopupNoteStore> notes_;
};

// The page content the edit tools select: the controller's core document once it is loaded.
class DocumentViewBinding::ContentHost : public Tools::PageContentServices {
 public:
  explicit ContentHost(DocumentViewBinding& owner) : owner_(owner) {}
  // Tools see no document before it is loaded, so they have nothing to select on half-read pages.
  Core::Document* GetDocument() override {
    Core::Document* document = owner_.GetCoreDocument();
    return document && document->IsLoaded() ? document : nullptr;
  }
  // The step joins the document's history through the shared helper; without a document it is
  // dropped.
  void RecordStep(std::unique_ptr<Core::RollableAction> step) override {
    if (Core::Document* document = owner_.GetCoreDocument()) Edits::RecordStep(*document, std::move(step));
  }

 private:
  DocumentViewBinding& owner_;
};

// Builds the view from the inside out: pages, source, annotation managers, tools, then the view
// that takes them all. The parts are moved into the view, so everything in them must be set before
// that. Registering with the controller comes last, when its calls can already be answered.
DocumentViewBinding::DocumentViewBinding(const std::shared_ptr<DocumentController>& controller,
                                         std::shared_ptr<View::ViewHost> host)
    : controller_(controller) {
  if (PDFDocument* document = controller->GetDocument()) {
    // The busy test holds the controller weakly, since the pages are shared and must not extend
    // its life. Once the controller is gone the test answers not busy.
    std::weak_ptr<DocumentController> weak = controller;
    pages_ = std::make_shared<View::CoreDocumentPages>(*document, [weak] {
      const auto owner = weak.lock();
      return owner && owner->IsBusy();
    });
  }
  source_ = std::make_shared<Source>(pages_);
  View::DocumentViewParts parts;
  parts.pages = pages_;
  // The rulers copy the host pointer before the next statement moves it away; in the other order
  // they would get a null host.
  parts.rulers = std::make_shared<View::CoreViewRulers>(host);
  parts.host = std::move(host);
  // The binding hands itself over while still under construction; the host just stores the
  // reference at this point, as the managers and the view do not exist yet.
  annotationHost_ = std::make_shared<AnnotationHost>(controller, *this);
  annotations_ = std::make_unique<Annots::ViewAnnotationManagers>(annotationHost_);
  annotations_->Fill(parts.managers);
  annotations_->widget->SetStoredSignaturePlacer(controller->Environment().placeStoredSignature);
  // The edit tools select and move annotations through the view's managers.
  // The selected annotation shows in the document's properties pane, which opens when closed.
  std::weak_ptr<DocumentController> document = controller;
  // Taken from the parts because the parameter is empty after the move. It is weak so that the
  // stored callback does not keep the host window alive.
  std::weak_ptr<View::ViewHost> viewHost = parts.host;
  auto showProperties = [document, viewHost](const std::shared_ptr<Annots::GUIAnnotation>& shown) {
    const auto owner = document.lock();
    const auto pane = owner ? owner->GetPropertiesView() : nullptr;
    if (!pane) return;
    // A null annotation is passed on too, so the pane follows a cleared selection; the pane is
    // opened only for a real one.
    pane->ShowObject(shown);
    if (const auto opened = viewHost.lock(); opened && shown) opened->OpenPropertiesPane();
  };
  const auto tools = std::make_shared<Tools::EditTools>(
      std::make_shared<Annots::ViewAnnotationServices>(*annotations_, annotationHost_, std::move(showProperties)),
      std::make_shared<ContentHost>(*this));
  parts.tools = tools;
  // Copy, paste, the right click, the form tools and the tab order reach the view's fields.
  tools->SetWidgetManager(std::make_shared<Annots::ViewWidgetManagerServices>(*annotations_->widget));
  // A stamp placed from the view is the one chosen in the main frame's gallery.
  tools->SetStampChooser([]() -> std::shared_ptr<Controls::StampInfo> {
    Command::FramePort* frame = Command::GetMainFrame();
    return frame ? frame->GetChosenStamp() : nullptr;
  });
  // A new link's actions are asked for in the event-action dialog.
  tools->SetLinkActionsEditor([this](const std::shared_ptr<Core::LinkAnnotation>& link) { EditLinkActions(link); });
  // A snapshot taken as PDF becomes a new document of the pages it covers, each cut to its part.
  tools->SetSnapshotToAreas([document](const std::map<int, Math::Rectangle>& areas, int viewRotation) {
    // The callback may run long after set-up, so the document is looked up at the time of the
    // snapshot and not captured.
    const auto owner = document.lock();
    PDFDocument* source = owner ? owner->GetDocument() : nullptr;
    if (!source) return;
    Documents::CropRequest request;
    request.viewRotation = viewRotation;
    request.areas = areas;
    // The document as it is now, unsaved changes included, in a private file.
    request.path = Core::PDFCore::MakeTempFileName("pdf");
    Core::SaveContext copy;
    // A failed save may leave part of a file behind, so the temporary file is removed before
    // giving up. The removal's own error is ignored, as there is nothing more to do about it.
    if (source->SaveTo(request.path, false, copy) != Core::Document::kSaved) {
      std::error_code ignored;
      std::filesystem::remove(request.path, ignored);
      return;
    }
    const auto services = owner->Environment().services;
    DocumentUi& ui = owner->Ui();
    // The request carries the copy's path onward, so the crop works on that file and not on the
    // open document. The factory makes the new document with this document's dialogs and with
    // default services when the environment has none.
    Documents::CropToNewDocument(
        std::move(request), ui,
        [&ui, services] { return std::make_unique<PDFDocument>(ui, services ? services() : Core::DocumentServices{}); },
        Dialogs::SkinDialog::MainWindow());
  });
  // A target picked in a document without a file of its own waits for the document's save.
  Tools::EditTools::DocumentSaving saving;
  // Checked when a target is picked, not at set-up, because a Save As in between can give the
  // document its file.
  saving.hasOwnFile = [document] {
    const auto owner = document.lock();
    return owner && owner->GetDocument() && !owner->GetDocument()->HasNoPath();
  };
  // False when the user cancels the save or it fails, and also when the controller is gone.
  saving.save = [document] {
    const auto owner = document.lock();
    return owner && owner->DoFileSave();
  };
  tools->SetDocumentSaving(std::move(saving));
  tools_ = tools;
  view_ = std::make_unique<View::DocumentView>(source_, std::move(parts));
  // Tools and view need each other: the view takes the tools among its parts, so the tools can
  // learn of the view only now. The raw pointer is owned by this binding.
  tools->SetView(view_.get());
  view_->OnCreate(nullptr);
  view_->OnInitialUpdate();
  // From here on the controller holds raw pointers to this object, as a view and as an observer;
  // the destructor takes both back.
  controller->AddView(this);
  controller->Events().AddObserver(this);
}

// Leaves the controller first, so that no event or view call reaches an object half taken apart.
// If the controller is already gone there is nothing to leave.
DocumentViewBinding::~DocumentViewBinding() {
  if (const auto controller = controller_.lock()) {
    controller->Events().RemoveObserver(this);
    controller->RemoveView(this);
  }
  // The view draws from the pages: it goes first, then the pages stop the renderer.
  view_.reset();
  annotations_.reset();
  // The source holds the pages too, so it must let go before the reset below can drop the
  // binding's last hold on them.
  source_.reset();
  pages_.reset();
}

// Selects by position: the centre of the annotation's rectangle is handed to the tools as a point
// on the page. The selection is active only under the edit tool, for a kind that is not quiet, and
// with permission to modify contents, which is checked without a message. A text markup is thus
// passive even under the edit tool.
void DocumentViewBinding::SelectAnnotation(const std::shared_ptr<Annots::GUIAnnotation>& annotation, int page) {
  if (!annotation || !tools_ || !view_) return;
  const auto controller = controller_.lock();
  const auto* core = annotation->GetCoreAnnotation().get();
  // An annotation without a core object counts as the other kind, which is not one of the quiet
  // ones.
  const int kind = core ? core->GetKind() : Core::Annotation::kOther;
  // Text markups, carets, lines and polylines are selected without showing their properties.
  const bool quiet = kind == Core::Annotation::kTextMarkup || kind == Core::Annotation::kCaret ||
                     kind == Core::Annotation::kLine || kind == Core::Annotation::kPolyline;
  const bool active = !quiet && view_->GetTool() == Command::Tool::kEdit && controller &&
                      controller->GetPermissions().IsAllowed(Command::Permission::kModifyContents, false);
  tools_->SelectAt(annotation->GetRect().GetCenter(), page, active);
}

// Unlike SelectAnnotation this does not go by a point: the transformer is built for the given
// widget, so one lying under another can be selected too.
void DocumentViewBinding::SelectWidget(const std::shared_ptr<Annots::GUIAnnotation>& widget, int page) {
  if (!widget || !tools_ || !view_) return;
  auto transformer = std::make_unique<Annots::WidgetAnnotationsTransformer>(page, widget);
  transformer->SetActive(true);
  // Ownership passes to the tools here, so anything to be set on the transformer must be set
  // before.
  tools_->SetTransformer(std::move(transformer));
  widget->SetTransforming(true);
  if (const auto controller = controller_.lock())
    if (const auto pane = controller->GetPropertiesView())
      pane->ShowObject(std::dynamic_pointer_cast<Controls::Propertiable>(widget));
  view_->Invalidate();
}

// The callback keeps the link alive during the dialog and touches it on each change. The pane is
// refreshed afterwards however the dialog ended, since changes are reported while it is still
// open.
void DocumentViewBinding::EditLinkActions(const std::shared_ptr<Core::LinkAnnotation>& link) {
  const std::shared_ptr<Core::PDFActionTree> actions = link ? link->GetActions() : nullptr;
  if (!actions) return;
  EditActions(actions, Dialogs::DialogText(L"ID_FORM_PROPERTIES_EVENT_ACTION", L"Action"), [link] { link->Touch(); });
  if (const auto controller = controller_.lock())
    if (const auto pane = controller->GetPropertiesView()) pane->Refresh();
}

// Runs the modal action editor over the tree. The callbacks capture this method's locals by
// reference; that works because the dialog is modal and a waiting destination pick is cancelled
// before the method returns.
void DocumentViewBinding::EditActions(const std::shared_ptr<Core::PDFActionTree>& actions, const std::wstring& caption,
                                      std::function<void()> changedOwner) {
  if (!actions) return;
  // The callbacks need the dialog, but the dialog needs the callbacks first. This pointer breaks
  // the circle: it is null until the dialog exists and null again once it has closed.
  Dialogs::FormEventDialog* shown = nullptr;
  Dialogs::PDFActionControl::Services services;
  // The owner is updated first, then the document is marked as changed, and the Save command is
  // refreshed last so that it sees the new state.
  services.changed = [this, changedOwner = std::move(changedOwner)] {
    if (changedOwner) changedOwner();
    if (Core::Document* document = GetCoreDocument(); document && document->IsLoaded()) document->OnModified();
    Command::ActionRegistry::Refresh(CommandId::kSaveFile);  // save
  };
  // The dialog hides while the target is picked in this view, and comes back after.
  services.pickDestination = [this, &shown,
                              changed = services.changed](const std::shared_ptr<Core::PDFActionTree>& tree) {
    // Without a dialog on screen there is nothing to hide and come back to, so the pick is
    // refused.
    if (!shown) return false;
    shown->SuspendForPick();
    // The callback has its own copy of the change handler, since the services are moved into the
    // dialog. An abandoned pick brings the dialog back without reporting a change.
    tools_->StartDestinationPick(tree, [&shown, changed](bool added) {
      if (added) changed();
      if (shown) shown->ResumeAfterPick();
    });
    return true;
  };
  // The loader is copied into the callback, so drawing the icons does not depend on the
  // controller. Without a loader the service stays unset.
  if (const auto controller = controller_.lock(); controller && controller->Environment().loadIcon) {
    services.rowIcon = [load = controller->Environment().loadIcon](Graphics::SmartBitmap& icon) {
      return load(Dialogs::ActionTreeController::kRowIcon, 16, icon);
    };
  }
  Dialogs::FormEventDialog dialog(actions, caption, std::move(services));
  shown = &dialog;
  dialog.DoModal();
  // Cleared before the cancel below, so that a pick ended by it does not try to resume a dialog
  // that has already closed.
  shown = nullptr;
  // A pick still waiting ends with the dialog.
  tools_->CancelDestinationPick();
}

// For callers with their own dialog: the pick runs in this view and the callback learns whether a
// destination was added.
void DocumentViewBinding::PickDestination(std::shared_ptr<Core::PDFActionTree> actions,
                                          std::function<void(bool)> ended) {
  tools_->StartDestinationPick(std::move(actions), std::move(ended));
}

// Switches the listed annotation families with the view. The widget manager is not among them, so
// form fields are unaffected by this call.
void DocumentViewBinding::SetAnnotationsActive(bool active) {
  // A destination pick goes on in whichever view is made active.
  if (active && tools_) tools_->ResumeDestinationPick();
  if (!annotations_) return;
  const Annots::ViewAnnotationManagers& m = *annotations_;
  Annots::GUIAnnotationsManager* const families[] = {m.text.get(), m.textMarkup.get(), m.stamp.get(),
                                                     m.ink.get(),  m.shape.get(),      m.caret.get()};
  for (Annots::GUIAnnotationsManager* manager : families)
    if (manager) manager->SetViewActive(active);
  // Notes that are open are placed anew for the view's state; before the first pop-up there is no
  // store and nothing happens.
  annotationHost_->UpdateNotePlacements();
}

// Null until a first pop-up has made the store, so callers must test it.
Annots::PopupNoteStore* DocumentViewBinding::GetNoteWindows() const { return annotationHost_->NoteWindows(); }

void DocumentViewBinding::Relayout() {
  view_->Relayout();
  view_->Invalidate();
}

// Runs the actions in their order and skips null entries. An exception derived from std::exception
// ends just its own action; anything else leaves the loop.
void DocumentViewBinding::RunActions(const std::vector<std::shared_ptr<Core::PDFAction>>& actions) {
  // It must have a name: an unnamed temporary would end the chain before the first action runs.
  const ScriptChain chain(controller_.lock());
  for (const auto& action : actions) {
    if (!action) continue;
    // One action that fails leaves the ones after it to run; the failure itself was reported
    // where it could be.
    try {
      RunAction(*action);
    } catch (const std::exception&) {}
  }
}

// Picks the handler by the action's kind, then checks the class by a cast, so an action whose
// class does not fit its kind does nothing instead of being misread.
void DocumentViewBinding::RunAction(const Core::PDFAction& action) {
  switch (action.GetKind()) {
    case Core::PDFAction::kGoTo:
      if (const auto* goTo = dynamic_cast<const Core::PDFActionGoTo*>(&action)) {
        view_->GoToDestination(goTo->GetDestination());
        // The jump alone is not enough: annotations are redrawn, the layout is brought up to date,
        // and the caret is updated last, against the new layout.
        view_->InvalidateAnnotations(false);
        view_->Relayout();
        view_->UpdateCaret();
      }
      break;
    case Core::PDFAction::kGoToR:
      if (const auto* remote = dynamic_cast<const Core::PDFActionGoToR*>(&action)) {
        // The destination belongs to the opened document, so it is shown in that document's first
        // view and not in this one. If nothing opened, or no destination is given, the action ends
        // there.
        const auto opened = OpenActionFile(remote->GetFileSpecification().get());
        DocumentViewLink* view = opened ? opened->GetFirstView() : nullptr;
        if (auto* binding = dynamic_cast<DocumentViewBinding*>(view); binding && remote->GetDestination())
          binding->view_->GoToDestination(*remote->GetDestination());
      }
      break;
    case Core::PDFAction::kLaunch:
      if (const auto* launch = dynamic_cast<const Core::PDFActionLaunch*>(&action)) {
        // A file specification wins; the Windows launch entries are looked at only when there is
        // none.
        if (launch->GetFileSpecification())
          OpenActionFile(launch->GetFileSpecification().get());
        else
          RunWinLaunch(*launch);
      }
      break;
    case Core::PDFAction::kURI:
      if (const auto* uri = dynamic_cast<const Core::PDFActionURI*>(&action))
        OpenAddress(Common::Utf8ToWide(uri->GetURI()));
      break;
    case Core::PDFAction::kHide:
      if (const auto* hide = dynamic_cast<const Core::PDFActionHide*>(&action)) RunHide(*hide);
      break;
    case Core::PDFAction::kNamed:
      if (const auto* named = dynamic_cast<const Core::PDFActionNamed*>(&action)) RunNamed(named->GetName());
      break;
    case Core::PDFAction::kResetForm:
      if (const auto* reset = dynamic_cast<const Core::PDFActionResetForm*>(&action)) RunResetForm(*reset);
      break;
    case Core::PDFAction::kSubmitForm:
      if (const auto* submit = dynamic_cast<const Core::PDFActionSubmitForm*>(&action)) RunSubmitForm(*submit);
      break;
    case Core::PDFAction::kImportData:
      if (const auto* import = dynamic_cast<const Core::PDFActionImportData*>(&action)) RunImportData(*import);
      break;
    case Core::PDFAction::kJavaScript:
      if (const auto* script = dynamic_cast<const Core::PDFActionJavaScript*>(&action)) {
        // In the document's own context; what the script changed is drawn anew.
        if (const auto controller = controller_.lock()) controller->RunScript(script->GetScript());
        view_->InvalidateAnnotations(false);
      }
      break;
    case Core::PDFAction::kSetOCGState:
      if (const auto* layers = dynamic_cast<const Core::PDFActionSetOCGState*>(&action)) RunSetOCGState(*layers);
      break;
    default: break;  // threads, sounds, movies and the rest have nothing to do here
  }
}

// A specification marked as a URL is no local file and is left out; null is returned then, as for
// every file that did not open.
std::shared_ptr<DocumentController> DocumentViewBinding::OpenActionFile(const Core::PDFFileSpecification* file) {
  if (!file || file->GetURLFlag() != 0) return nullptr;
  return OpenActionPath(Platform::ToPath(file->GetNativePath()));
}

// Narrows the launch entry down to a path: the file name must be given, the operation must be
// exactly "open", and the result must classify as a PDF. Anything else ends without a message.
void DocumentViewBinding::RunWinLaunch(const Core::PDFActionLaunch& launch) {
  // Another system's command line: only a document it opens is opened here, never anything run.
  if (launch.GetWinFile().empty() || launch.GetWinOperation() != "open") return;
  const auto native = [](std::string text) {
    // Backslashes become slashes so that the path splits into folders on other platforms as well.
    std::replace(text.begin(), text.end(), '\\', '/');
    return Platform::ToPath(Common::Utf8ToWide(text));
  };
  std::filesystem::path path = native(launch.GetWinFile());
  // The launch folder counts only for a relative file: reports/may.pdf with the folder ../archive
  // becomes ../archive/reports/may.pdf. That is still relative, and OpenActionPath then resolves
  // it against the document.
  if (path.is_relative() && !launch.GetWinDirectory().empty()) path = native(launch.GetWinDirectory()) / path;
  if (FileOpenManager::Classify(path) != FileOpenManager::kPdf) return;
  OpenActionPath(path);
}

// The common end of the file-opening actions. Null comes back when the controller or its open
// function is missing, when the path is empty, or when a relative path has no document file to
// start from.
std::shared_ptr<DocumentController> DocumentViewBinding::OpenActionPath(std::filesystem::path path) {
  const auto controller = controller_.lock();
  if (!controller || !controller->Environment().openOrLaunch || path.empty()) return nullptr;
  // A relative path starts in the folder of this document's file.
  if (path.is_relative()) {
    const PDFDocument* document = controller->GetDocument();
    if (!document || document->HasNoPath()) return nullptr;
    path = document->GetFilePath().parent_path() / path;
  }
  // The path is tidied as text without a look at the disk: for a document at /data/work/form.pdf,
  // ../archive/may.pdf becomes /data/archive/may.pdf.
  return controller->Environment().openOrLaunch(path.lexically_normal());
}

void DocumentViewBinding::RunHide(const Core::PDFActionHide& action) {
  Core::Document* document = GetCoreDocument();
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  if (!form) return;
  // A result of 0 means that there is nothing to show anew, so the views are left alone.
  if (Core::RunHideAction(action, *form, &document->GetPDFFile()) == 0) return;
  // Every view of the document shows the fields as they are now.
  if (const auto controller = controller_.lock()) controller->NotifyAnnotationsChanged(false);
  view_->Relayout();
}

void DocumentViewBinding::RunNamed(const std::string& name) {
  // Pages are 1-based here, so the count is also the last page's number: LastPage of 10 pages goes
  // to page 10. With no pages the first and last jumps are skipped, and names other than these
  // four are ignored.
  const int count = view_->GetPageCount();
  if (name == "NextPage")
    view_->GoToNextPage();
  else if (name == "PrevPage")
    view_->GoToPreviousPage();
  else if (name == "FirstPage" && count > 0)
    view_->GoToPage(1);
  else if (name == "LastPage" && count > 0)
    view_->GoToPage(count);
}

void DocumentViewBinding::RunSetOCGState(const Core::PDFActionSetOCGState& action) {
  const auto controller = controller_.lock();
  Core::Document* document = GetCoreDocument();
  const auto properties =
      document ? std::dynamic_pointer_cast<Core::OCProperties>(document->GetOCProperties()) : nullptr;
  // The views are told only when the action reports a change; a document without such properties
  // ends here as well.
  if (!properties || !Core::RunSetOCGStateAction(action, *properties)) return;
  controller->OnOptionalContentChanged();
}

// An address the link opener accepts is opened at once. Any other non-empty one is shown in full
// to the user and handed to the desktop only on Yes; No and Cancel both leave it alone.
void DocumentViewBinding::OpenAddress(const std::wstring& address) {
  if (Message::IsOpenableLink(address)) {
    Message::OpenLink(address);
    return;
  }
  const auto controller = controller_.lock();
  if (!controller || address.empty()) return;
  DocumentUi& ui = controller->Ui();
  const std::wstring question =
      FormatText(Dialogs::DialogText(L"IDS_OPEN_LINK_ADDRESS", L"The link leads to %1%. Open it?"), address);
  if (ui.AskYesNoCancel(question) == DocumentUi::kYes) ui.ShellOpen(Platform::ToPath(address));
}

void DocumentViewBinding::RunResetForm(const Core::PDFActionResetForm& action) {
  Core::Document* document = GetCoreDocument();
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  if (!form) return;
  // Not an undoable step: a reset is a form action, as filling a field is.
  form->ResetFields(action.GetFields(), (action.GetFlags() & Core::PDFActionFormFields::kExclude) == 0);
  document->OnModified();
  if (const auto controller = controller_.lock()) controller->NotifyAnnotationsChanged(false);
}

// Sends the form in fixed stages: find the host, ask the user, prepare the data, write a PDF copy
// if the format needs one, then send under a progress dialog. Each stage can end the submission,
// and nothing is gathered or written before the user has said yes.
void DocumentViewBinding::RunSubmitForm(const Core::PDFActionSubmitForm& action) {
  const auto controller = controller_.lock();
  PDFDocument* document = controller ? controller->GetDocument() : nullptr;
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  if (!form) return;
  DocumentUi& ui = controller->Ui();
  const std::string address = Core::FormSubmission::AddressOf(action);
  const std::wstring host = Common::Utf8ToWide(Core::FormSubmission::HostOf(address));
  // Made once in advance, because several of the failures below show the same text. It names the
  // host, or the whole address when no host could be found.
  const std::wstring failed =
      FormatText(Dialogs::DialogText(L"IDS_SUBMIT_FORM_FAILED", L"The form data could not be sent to %1%."),
                 host.empty() ? Common::Utf8ToWide(address) : host);
  // Only web addresses are offered to the user at all; the host is what the data goes to.
  if (host.empty()) {
    ui.ShowMessage(failed, DocumentUi::kIconError);
    return;
  }
  const std::wstring question =
      FormatText(Dialogs::DialogText(L"IDS_SUBMIT_FORM_TO_HOST", L"Send the form data to %1%?"), host);
  if (ui.AskYesNoCancel(question) != DocumentUi::kYes) return;

  UiFormMessages messages(ui);
  Core::FormSubmission::Refusal refusal = Core::FormSubmission::Refusal::kNone;
  // Prepare gives no request when it refuses, and the reason comes back in refusal. The messages
  // object lets it name an empty required field by itself.
  std::optional<Core::FormSubmission> request = Core::FormSubmission::Prepare(action, *form, messages, &refusal);
  if (!request) {
    // An empty required field has been named to the user already.
    if (refusal != Core::FormSubmission::Refusal::kExportFailed) ui.ShowMessage(failed, DocumentUi::kIconError);
    return;
  }
  // The whole document goes as a private copy with the current values, removed once sent.
  std::filesystem::path copy;
  if (request->GetFormat() == Core::FormSubmission::kPdf) {
    // Making the temporary name can throw; it is caught here so that the user gets a message,
    // since RunActions would swallow the exception silently.
    try {
      copy = Common::MakeTempFilePath(L".pdf");
    } catch (const std::exception&) {
      ui.ShowMessage(failed, DocumentUi::kIconError);
      return;
    }
    // The save reports its own failure.
    if (!controller->Save(copy, true)) {
      // A failed save can leave part of the copy behind, so it is removed here; the clean-up
      // further down is not reached.
      std::error_code ignored;
      std::filesystem::remove(copy, ignored);
      return;
    }
    request->SetPdfFile(copy);
  }
  // Written on the worker thread and read here without a lock: RunWithProgress returns only after
  // that thread has been joined.
  bool sent = false;
  Core::SaveContext context;
  // The progress dialog ends when the context says the work has ended; its Cancel stops the
  // transfer.
  ui.RunWithProgress(context, Dialogs::DialogText(L"IDC_ACTION_SEND_DATA", L"Submit a form"), [&] {
    // The transfer gets a function to ask whether it was cancelled, so Cancel takes effect when it
    // next asks, not at once.
    sent = request->Send([&context] { return context.IsCancelled(); });
    context.Finish();
  });
  if (!copy.empty()) {
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
  }
  // A submission the user stopped is no failure to tell about.
  if (!sent && !context.IsCancelled()) ui.ShowMessage(failed, DocumentUi::kIconError);
}

// Asks for the file, then fills the form from it. A cancelled dialog ends quietly, and a file that
// cannot be read gives a message without marking the document as changed.
void DocumentViewBinding::RunImportData(const Core::PDFActionImportData& action) {
  const auto controller = controller_.lock();
  PDFDocument* document = controller ? controller->GetDocument() : nullptr;
  auto* form = document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  if (!form) return;
  DocumentUi& ui = controller->Ui();
  // The file the action names is only proposed, in the document's own folder.
  const std::optional<std::filesystem::path> path =
      ui.AskOpenFormData(document->GetFilePath().parent_path(), Core::FormDataImport::SuggestedName(action));
  if (!path) return;
  if (!Core::FormDataImport::Import(*path, *form)) {
    ui.ShowMessage(
        FormatText(Dialogs::DialogText(L"IDS_IMPORT_FORM_DATA_FAILED", L"%1% holds no form data that can be read."),
                   Platform::FromPath(path->filename())),
        DocumentUi::kIconError);
    return;
  }
  // As with a reset: filling fields is a form action, not an undoable step.
  document->OnModified();
  controller->NotifyAnnotationsChanged(false);
}

std::shared_ptr<View::ViewDocumentController> DocumentViewBinding::GetViewSource() const { return source_; }

// Null before the document is loaded, and also when its caret is of another class, so callers must
// test the result.
Core::CCaret* DocumentViewBinding::LoadedCaret() const {
  Core::Document* document = GetCoreDocument();
  if (!document || !document->IsLoaded()) return nullptr;
  return dynamic_cast<Core::CCaret*>(&document->GetCaret());
}

// True when the tools report the rotation as saved. Every view of the document is then laid out
// again, not just this one, because they show the same pages.
bool DocumentViewBinding::AskSaveRotation() {
  if (!tools_->AskSaveRotation()) return false;
  if (const auto controller = controller_.lock())
    controller->ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  return true;
}

}  // namespace Documents
