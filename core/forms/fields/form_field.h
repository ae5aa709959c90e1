#pragma once
// One node of the interactive form's field tree: a field dictionary with its names, flags, text
// appearance, additional actions, child fields and widget annotations. It loads itself and its
// subtree, answers its full name, keeps a changed mark that climbs to the top-level field and
// writes itself back. The kinds derive from it (button, text, choice, signature); a field without
// a type of its own (a pure parent) is a plain FormField.
//
// Writing starts from the field's object as it is in the file, so the entries the field does not
// model (Lock, SV, widget entries of a field merged with its widget, other AA keys) survive; the
// entries the field models are written from memory. The Kids array keeps, in its places, the
// elements that are not loaded as fields (widgets, parts of the tree past the depth bound, objects
// already in the tree).
//
// Used on the thread that holds the document, except that pages loaded in the background bind
// their widgets from the page loader's thread: the widget list alone has a lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/annots/annotations/widget_field_binding.h"
#include "core/annots/annotations/widget_field_state.h"
#include "core/forms/fields/form_field_actions.h"

namespace Core {

class AcroForm;
class PDFFile;
class PDFObjectArray;
class PDFObjectDictionary;
class PDFObjectReference;
class WidgetAnnotation;

class FormField : public IWidgetField, public IWidgetFieldState, public std::enable_shared_from_this<FormField> {
 public:
  enum Kind : std::int32_t { kPlain = 0, kButton = 1, kText = 2, kChoice = 3, kSignature = 4 };
  enum Flag : std::uint32_t {
    kReadOnly = 0x1,
    kRequired = 0x2,
    kNoExport = 0x8,
    kMultiline = 0x1000,
    kPassword = 0x2000,
    kRadio = 0x8000,
    kPushButton = 0x10000,
    kCombo = 0x20000,
    kRadiosInUnison = 0x2000000,
  };
  // Levels below a top-level field that are loaded as fields; deeper Kids stay in the file as
  // they are.
  static constexpr int kMaxDepth = 64;

  // A field to be loaded.
  FormField(FormField* parent, AcroForm& form);
  // A new field.
  FormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form);
  ~FormField() override;
  FormField(const FormField&) = delete;
  FormField& operator=(const FormField&) = delete;

  // The value: sets it and brings every widget but the source (which shows it already) up to date.
  virtual void SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source);
  // Stores the value and marks the field changed; a plain field passes it to its kids.
  virtual void StoreValue(const std::wstring& value);
  // What a value entered from outside (a fill, FDF import, a script, the user) is stored as: a
  // text field keeps no more than its maximum length. SetValue itself stores what it is given.
  virtual std::wstring BoundedValue(const std::wstring& value) const { return value; }
  virtual std::wstring GetValue() const override { return {}; }
  std::wstring GetShownValue() const override;
  // Back to the default value, kids first.
  virtual void Reset();
  // The field's own value back to its default, the kids left alone.
  virtual void ResetOwnValue() {}

  // Reads the field and its subtree from the object the reference names. False when the
  // argument leads to no dictionary (the field stays, empty).
  bool Load(const PDFObjectReference& reference) { return Load(reference, 0); }
  // Writes the field when it is changed (its changed kids with it); the field's reference, null
  // for a field that has none.
  std::shared_ptr<PDFObjectReference> Save();

  std::int32_t GetKind() const { return kind_; }
  FormField* GetParent() const { return parent_; }
  AcroForm& GetForm() const { return form_; }

  // Names.
  const std::wstring& GetName() const { return name_; }
  // An empty name is ignored.
  void SetName(const std::wstring& name);
  const std::wstring& GetAlternateName() const { return alternateName_; }
  void SetAlternateName(const std::wstring& name);
  const std::string& GetMappingName() const { return mappingName_; }
  // The parent's full name, ".", the partial name; the partial name alone at the top.
  std::wstring GetFullName() const;

  std::uint32_t GetFlags() const { return flags_; }
  void SetFlags(std::uint32_t flags);
  // The field's own DA.
  const std::string& GetDefaultAppearance() const { return defaultAppearance_; }
  void SetDefaultAppearance(const std::string& appearance);
  FormFieldActions& GetActions() { return actions_; }

  // Tree. The "next" operations answer null after the last item and for an item not in the list.
  std::shared_ptr<FormField> GetFirstKid() const;
  std::shared_ptr<FormField> GetNextKid(const std::shared_ptr<FormField>& kid) const;
  std::vector<std::shared_ptr<FormField>> GetKids() const;
  // The first kid with exactly that partial name.
  std::shared_ptr<FormField> FindKid(const std::wstring& name) const;
  // Depth first, the first descendant whose own object has the reference's number. Never makes
  // a reference: fields without one are passed over.
  std::shared_ptr<FormField> FindDescendantByReference(const PDFObjectReference& reference) const;
  // Adds a field made with this one as its parent to the kids; marks the field changed.
  void AddKid(const std::shared_ptr<FormField>& kid);

  // Widgets. Pages bind their widgets on the page loader's thread: the list is guarded, and read
  // as a copy.
  std::vector<std::shared_ptr<WidgetAnnotation>> GetWidgets() const;
  std::shared_ptr<WidgetAnnotation> GetFirstWidget() const;
  std::shared_ptr<WidgetAnnotation> GetNextWidget(const std::shared_ptr<WidgetAnnotation>& widget) const;
  std::shared_ptr<WidgetAnnotation> FindWidgetByReference(const PDFObjectReference& reference) const;
  // Binds the widget to this field and appends it; marks the field changed. Null does nothing.
  void AddWidget(const std::shared_ptr<WidgetAnnotation>& widget);
  // Unbinds and removes it; a widget not in the list changes nothing.
  void RemoveWidget(const std::shared_ptr<WidgetAnnotation>& widget);

  // The field's object; null before it is first written. Never makes one: Save does.
  const PDFObjectReference* FindReference() const { return reference_.get(); }
  // The field's object, made (an empty dictionary, the field marked changed) when it has none.
  std::shared_ptr<PDFObjectReference> GetReference();
  bool IsModified() const { return modified_; }
  // True marks the parent chain too, and a single widget (which shares the field's dictionary).
  void SetModified(bool modified);
  // The page (P) of the field's object or of the first of its Kids that names one; null when none.
  std::shared_ptr<PDFObjectReference> GetPageReference() const;
  // Whether the other field may take over this one's widget: same kind (not plain nor signature)
  // and, for buttons, the same radio and push-button bits.
  bool IsCompatibleWith(const FormField& other) const;

  // IWidgetField.
  std::shared_ptr<WidgetAnnotation> FindWidget(std::int32_t objectNumber) override;
  std::shared_ptr<WidgetAnnotation> CreateWidget(const PDFObjectDictionary& dictionary,
                                                 const PDFObjectReference& reference) override;

  // IWidgetFieldState (the kinds answer their parts).
  std::uint32_t GetFieldFlags() const override { return flags_; }
  void SetFieldFlags(std::uint32_t flags) override { SetFlags(flags); }
  std::string GetTextAppearance() const override;
  void SetTextAppearance(const std::string& appearance) override { SetDefaultAppearance(appearance); }
  std::size_t GetWidgetCount() const override { return GetWidgets().size(); }
  const PDFObject* GetDefaultResources() const override;
  std::uint64_t GetDefaultResourcesVersion() const override;
  std::string AddDefaultFont(const std::shared_ptr<FontResource>& font) override;
  std::int32_t GetQuadding() const override { return 0; }
  std::int32_t GetMaxLength() const override { return 0; }
  std::vector<Option> GetOptions() const override { return {}; }
  std::string GetStateName() const override { return {}; }
  const PDFObjectDictionary* GetSignatureValue() const override { return nullptr; }
  void SetFieldValue(const std::wstring& value) override { SetValue(value, nullptr); }

 protected:
  friend class AcroForm;

  // `depth` counts the levels above this field; the form and the parents call it.
  bool Load(const PDFObjectReference& reference, int depth);
  // The kind's entries, read after the common ones from the field's dictionary.
  virtual void LoadEntries(const PDFObjectDictionary& dictionary) { (void)dictionary; }
  // The kind's entries, written into the field's dictionary; the keys of OwnedKeys are removed
  // from it before.
  virtual void WriteEntries(PDFObjectDictionary& dictionary) { (void)dictionary; }
  virtual std::vector<std::string_view> OwnedKeys() const { return {}; }
  // After the field's own object is written (buttons set the state of widgets no page loaded).
  virtual void AfterSave() {}
  // A kid of this field's class for the kid's dictionary; null when the element is no field.
  virtual std::shared_ptr<FormField> CreateKid(const PDFObjectDictionary& dictionary);
  // A new, unloaded widget of this field's kind (the kinds that draw their values have their own).
  virtual std::shared_ptr<WidgetAnnotation> NewWidget();
  // A widget made elsewhere (by a tool) joins the field: what NewWidget gives its own widgets.
  virtual void AdoptWidget(WidgetAnnotation& widget) { (void)widget; }
  // Whether a kid of a typed field is a field of its own, not a widget: it has Kids or a partial
  // name (a terminal field that takes its type from the parent), or FT without being a widget.
  bool IsFieldDictionary(const PDFObjectDictionary& dictionary) const;

  PDFFile& GetFile() const;
  // The elements of Kids that are not loaded as fields, as references (widgets among them).
  std::vector<std::shared_ptr<PDFObjectReference>> GetKeptKids() const;
  void SetKind(std::int32_t kind) { kind_ = kind; }

 private:
  struct KidEntry {
    std::shared_ptr<FormField> field;
    std::shared_ptr<PDFObjectReference> kept;
  };

  void LoadKids(const PDFObjectDictionary& dictionary, int depth);
  std::shared_ptr<PDFObjectArray> BuildKids();
  std::shared_ptr<PDFObjectDictionary> StartDictionary();

  std::int32_t kind_ = kPlain;
  FormField* parent_;
  std::vector<KidEntry> kids_;
  std::wstring name_;
  std::wstring alternateName_;
  std::string mappingName_;
  std::uint32_t flags_ = 0;
  std::string defaultAppearance_;
  FormFieldActions actions_;
  std::shared_ptr<PDFObjectReference> reference_;
  AcroForm& form_;
  mutable std::mutex widgetsLock_;
  std::vector<std::shared_ptr<WidgetAnnotation>> widgets_;
  bool modified_ = false;
};

}  // namespace Core
