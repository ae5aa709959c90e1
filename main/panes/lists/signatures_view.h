#pragma once
// A document's signatures pane: a row per signature field of the form that has a live widget, in
// the form's order and never sorted: "Unsigned Signature", "Invalid Signature", or the revision
// ("Revision 1 of 2: ") and "Signed by " with the signer's name. Each row carries the icon of its
// field's state. A click on a row shows the field's page (found through its /P, else by searching
// the pages, which are unloaded again unless modified or kept loaded), frames its on-screen widget
// and shows it in the properties pane. The list is rebuilt on language changes, after signature
// widgets came or went (and their undo and redo), after saves and checks. GUI thread only.

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/controls/edits/report_control.h"
#include "main/controls/signatures_pane_port.h"

namespace Core {
class Document;
class SignatureFormField;
}  // namespace Core

namespace Annots {
class GUISignatureWidgetAnnotation;
class ViewAnnotationManagers;
}  // namespace Annots

namespace Documents {
class DocumentController;
}

namespace Panes {

class SignaturesView : public Controls::SignaturesPanePort {
 public:
  // The icons of the field states (SignatureFormField's statuses 0 to 5), by status.
  static constexpr int kStatusIcons[] = {5967, 5965, 5969, 5971, 5972, 6059};
  // The height of every row, in pixels.
  static constexpr int kRowHeight = 36;

  struct Services {
    // The loaded document; null while there is none.
    std::function<Core::Document*()> document;
    // The on-screen annotations of the document's view; null without a view.
    std::function<Annots::ViewAnnotationManagers*()> managers;
    // The view shows a page (1-based); frames a widget on a page (0-based) and shows it in the
    // properties pane.
    std::function<void(int page)> goToPage;
    std::function<void(const std::shared_ptr<Annots::GUISignatureWidgetAnnotation>&, int page)> select;
    std::function<std::wstring(const std::wstring& key)> text;
    std::function<boost::signals2::connection(std::function<void()>)> connectLanguageChanged;
  };

  explicit SignaturesView(Services services);
  ~SignaturesView() override;

  static std::shared_ptr<SignaturesView> Program(const std::weak_ptr<Documents::DocumentController>& document);

  Platform::Ui::Window* GetWindow() override { return report_.get(); }
  void Relayout() override;
  void OnLanguageChanged();
  void OnItemClick(int row);

  std::wstring GetRowText(const std::shared_ptr<Core::SignatureFormField>& field) const;
  // The icon of the field's state; 0 for a state without one.
  static int IconOf(const Core::SignatureFormField& field);
  // The 1-based page that holds the field's widget; -1 when none does.
  int FindFieldPage(const std::shared_ptr<Core::SignatureFormField>& field) const;
  // The field's on-screen widget in the view; empty while none is built.
  std::shared_ptr<Annots::GUISignatureWidgetAnnotation> FindSignatureWidget(
      const std::shared_ptr<Core::SignatureFormField>& field) const;

  Controls::ReportControl& Report() { return *report_; }
  // The texts of the rows, top first, and their fields.
  std::vector<std::wstring> ShownTexts() const;
  const std::vector<std::shared_ptr<Core::SignatureFormField>>& Fields() const { return fields_; }

 private:
  std::wstring Text(const std::wstring& key) const;
  Core::Document* GetDocument() const;

  Services services_;
  std::unique_ptr<Controls::ReportControl> report_;
  std::vector<std::shared_ptr<Core::SignatureFormField>> fields_;
  boost::signals2::scoped_connection language_;
};

}  // namespace Panes
