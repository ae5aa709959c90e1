#pragma once
// What the on-screen annotations of one document view use of the program around them: the core
// document, the recording of their edits, the running of a link's actions, the permissions, the
// panes that list annotations, the translated texts, the pool of pop-up note windows, the
// free-hand pen and the custom stamps. The defaults answer as a program without a document. The
// view's binding implements it; tests record the calls.

#include <memory>
#include <string>
#include <vector>

#include "core/forms/script/field_event.h"
#include "main/controls/stamps/custom_stamp_source.h"

namespace Core {
class Annotation;
class Document;
class RollableAction;
class FormField;
class PDFActionTree;
class CPDF_Destination;
}  // namespace Core

namespace Annots {

class GUIAnnotation;
class InkPenPort;
class PopupNotePool;

class GUIAnnotationHost {
 public:
  virtual ~GUIAnnotationHost() = default;
  // Null while no document is open.
  virtual Core::Document* GetDocument() { return nullptr; }
  // Whether a document controller stands behind the view (the properties need one).
  virtual bool HasController() { return GetDocument() != nullptr; }
  // Runs a link's whole action tree (go-to, address, script, ...).
  virtual void RunActions(const Core::PDFActionTree&) {}
  virtual void GoToDestination(const Core::CPDF_Destination&) {}
  // A form-field event: published to the document's scripts as `event` while the trees run one
  // after the other, and what the scripts answered. Without scripts the trees run as they are and
  // the event is accepted.
  virtual JavaScript::FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                       const JavaScript::FieldEvent& event,
                                                       const std::vector<const Core::PDFActionTree*>& trees);
  // The user committed a text to a form field: the document's scripts decide whether it is taken
  // (stored, then the form calculated). Without a document the text is not taken.
  virtual bool CommitFieldText(const std::shared_ptr<Core::FormField>&, const std::wstring&) { return false; }
  // A field's value changed on screen: the form's calculations run.
  virtual void CalculateFields() {}
  // A field holds typed text not yet stored: the document counts as changed, so that a save
  // (which stores the text first) is offered at once.
  virtual void FieldTextPending() {}
  // A warning with an OK button; nothing is shown without a program around the view.
  virtual void ShowWarning(const std::wstring& /*text*/) {}
  // The document's permission for `operation`, asked without a prompt.
  virtual bool IsAllowed(int /*operation*/) { return true; }
  // The same, with the refusal notice shown when refused.
  virtual bool AskAllowed(int operation) { return IsAllowed(operation); }
  // Records an edit of annotations, applied already, as one undo step of `document`; in the
  // program every view of the document then hears of it. Without one, the step is only recorded.
  virtual void RecordEdit(Core::Document& document, std::unique_ptr<Core::RollableAction> step);
  // The comments list and the links pane reload their lists (undo and redo of an annotation).
  virtual void RefreshCommentsPane() {}
  virtual void RefreshLinksPane() {}
  // A signature field's widget came or went.
  virtual void RefreshSignaturesPane() {}
  // The translated text of a string key.
  virtual std::wstring GetString(const std::wstring& key) { return key; }
  // The on-screen object of a core annotation in the view, asked of the managers in the order
  // link, text, text markup, widget, stamp, ink, shape, caret; null when none has one.
  virtual std::shared_ptr<GUIAnnotation> FindGUIAnnotation(const Core::Annotation*) { return nullptr; }
  // The view's pop-up note windows; null while there are none, and then no window is opened.
  virtual std::shared_ptr<PopupNotePool> GetPopupPool() { return nullptr; }
  // The view's free-hand pen; null while the view has none.
  virtual InkPenPort* GetInkPen() { return nullptr; }
  // The user's custom stamps: the main frame's gallery, null without one.
  virtual std::shared_ptr<Controls::CustomStampSource> GetCustomStamps() {
    return Controls::GetInstalledCustomStamps();
  }
};

}  // namespace Annots
