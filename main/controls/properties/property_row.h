#pragma once
// One grid row bound to one property. Built from the property's value; an edit the grid commits
// is turned into a value for the property's setter; the owner's change notification makes the row
// read its value, read-only and hidden state again and raises the row's own change signal. A
// setter that throws leaves the row showing the owner's value; the failure is logged once. The
// row ends its connections when it goes. GUI thread only.

#include <boost/signals2/signal.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/controls/properties/base_property.h"
#include "main/controls/properties/property_values.h"
#include "platform/ui/property_grid_host.h"

namespace Core {
class SignatureCertificateList;
}

// What rows use beyond the grid: texts and the dialogs of the "..." buttons. A dialog left empty
// disables its button.
namespace Controls {

struct PropertyRowServices {
  // The translated text of a key.
  std::function<std::wstring(const std::wstring& key)> text;
  // The file dialog over the record: the chosen path, nothing on Cancel.
  std::function<std::optional<std::wstring>(const FileDialog& dialog)> askFile;
  // The value-list editor: the edited record, nothing on Cancel.
  std::function<std::optional<StringPairList>(const StringPairList& list)> editValueList;
  // The button-icon dialog, editing the record in place; false on Cancel.
  std::function<bool(IconDialog& icon)> editIcon;
  // The event-action editor over the shared actions.
  std::function<void(const EventDialog& events)> editEvents;
  // The private-key password prompt: the typed text, nothing on Cancel.
  std::function<std::optional<std::wstring>(const std::wstring& prompt)> askPassword;
  // A wrong password was typed.
  std::function<void(const std::wstring& message)> showMessage;
  // Refreshes a command: Save after every stored value, the calculation order after the event
  // actions changed.
  std::function<void(int commandId)> refreshCommand;
  // The signing identities the certificate rows offer.
  std::function<Core::SignatureCertificateList*()> certificates;
  // The identity import dialog over the list: the index of the imported entry, nothing on Cancel.
  std::function<std::optional<int>()> importCertificate;
  // Where failures of the owners' setters are reported.
  std::function<void(const std::wstring& message)> log;

  // Texts from the localisation manager, the file dialog, the process's identities, failures to
  // the standard error; the other dialogs come with their own rows' owners.
  static PropertyRowServices Program();
  // The file dialog over the record's kind (open or save), proposed name and filter.
  static std::optional<std::wstring> AskFile(const FileDialog& dialog);
};

class PropertyRow {
 public:
  virtual ~PropertyRow();
  PropertyRow(const PropertyRow&) = delete;
  PropertyRow& operator=(const PropertyRow&) = delete;

  // The row's handle in the grid, 0 when the grid refused it.
  int Handle() const { return handle_; }
  const BaseProperty& GetProperty() const { return *property_; }

  // The grid's hooks for this row.
  virtual bool AfterEdit(const std::wstring& text);
  void ValueChanged(const std::wstring& text);
  virtual void Button() {}
  virtual void DrawValue(Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect);
  virtual void DrawEntry(int entry, Platform::Ui::DialogCanvas& canvas, const Math::RECT& rect);

  // The owner's change notification.
  void OnPropertyChanged();
  // Joins `callback` to the row's change signal, raised after each notification.
  boost::signals2::connection Connect(std::function<void()> callback);

 protected:
  PropertyRow(Platform::Ui::PropertyGridHost& grid, std::shared_ptr<BaseProperty> property,
              const PropertyRowServices& services);
  // Appends the row to `category` with the value read now; called once by the factory.
  void Build(int category);
  // Stores `text` as the row's value and hands it on, as a commit by the user does.
  void CommitText(const std::wstring& text);
  std::wstring Text(const std::wstring& key) const;

  // Reads the value for a new row and gives its text; then sets the new row up (entries, edit
  // limits, buttons); and reads it again into the built row.
  virtual std::wstring ReadForBuild() = 0;
  virtual void Setup() {}
  virtual void ReadForUpdate() = 0;
  // Hands the owner the value the row now holds.
  virtual void Store(const std::wstring& text) = 0;

  Platform::Ui::PropertyGridHost& grid_;
  const PropertyRowServices& services_;
  int handle_ = 0;

  friend std::unique_ptr<PropertyRow> CreatePropertyRow(Platform::Ui::PropertyGridHost&, int,
                                                        const std::shared_ptr<BaseProperty>&,
                                                        const PropertyRowServices&);

 private:
  void ApplyStates();
  void Report(const std::wstring& what, const std::exception& error) const;

  std::shared_ptr<BaseProperty> property_;
  boost::signals2::scoped_connection propertyConnection_;
  boost::signals2::signal<void()> rowChanged_;
};

// The row for the property's kind, appended to `category`; null for a kind without rows.
std::unique_ptr<PropertyRow> CreatePropertyRow(Platform::Ui::PropertyGridHost& grid, int category,
                                               const std::shared_ptr<BaseProperty>& property,
                                               const PropertyRowServices& services);

}  // namespace Controls
