#pragma once
// The interactive form of one open document: the top-level fields in Fields order, the
// document-wide settings of the AcroForm dictionary and the calculation order. The document makes
// it while loading (DocumentServices::createForm) and asks it to write itself while committing a
// save; the page annotation loader binds every widget to its field through it, so that the page
// and the field share one widget object; Hide actions find widgets through it.
//
// Every field object is indexed by its object number, which makes binding widgets linear in their
// number and ends every walk of a tree that lists an object twice (a field listing itself, a
// Kids cycle): an object already in the tree stays in the file as it is and is not loaded again.
// Entries of Fields that are references but no loadable field (an unknown FT) keep their place.
//
// Writing makes a new AcroForm dictionary of DR, Fields, NeedAppearances, SigFlags, CO, DA and Q;
// other entries, XFA among them, are dropped (filled values would disagree with stale XFA data).
// No lock: used on the thread that holds the document.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/annots/annotation_actions/calculation_order_action.h"
#include "core/annots/annotations/widget_field_binding.h"
#include "core/annots/markup/field_widget_lookup.h"
#include "core/document/actions/field_reference.h"
#include "core/document/document/document_services.h"
#include "core/document/document/written_signatures.h"

namespace Core {

class Document;
class FdfDocument;
class FontResource;
class FormField;
class IFormMessages;
class PDFFile;
class PDFObject;

class AcroForm : public IDocumentForm,
                 public IWrittenSignatures,
                 public IWidgetFieldBinding,
                 public IFieldWidgetLookup,
                 public IFormCalculationOrder {
 public:
  using FieldList = std::vector<std::shared_ptr<FormField>>;
  // IFormCalculationOrder: the undoable change of the calculation order sets it through this.
  void ReplaceCalculationOrder(const IFormCalculationOrder::List& order) override;

  // Loads the form from the catalog's AcroForm dictionary; null gives an empty form.
  AcroForm(Document& document, const PDFObjectDictionary* dictionary);
  ~AcroForm() override;
  AcroForm(const AcroForm&) = delete;
  AcroForm& operator=(const AcroForm&) = delete;

  // What DocumentServices::createForm holds.
  static std::function<std::unique_ptr<IDocumentForm>(Document&, const PDFObjectDictionary*)> Factory();

  // Writes the changed fields and a new AcroForm dictionary; its reference, null when the form has
  // no top-level entry (the catalog then keeps what it has).
  std::shared_ptr<PDFObjectReference> Save();
  // The field the object is (by its FT: Btn, Tx, Ch, Sig, none for a plain parent), loaded with
  // its subtree; null when the object is no dictionary, has an unknown FT or is in the tree already.
  std::shared_ptr<FormField> CreateFieldFromReference(const PDFObjectReference& reference);

  Document& GetDocument() const { return document_; }
  PDFFile& GetPDFFile() const;

  // Top-level fields; the next of the last, or of a field not in the list, is null.
  const FieldList& GetFields() const { return fields_; }
  std::shared_ptr<FormField> GetFirstField() const;
  std::shared_ptr<FormField> GetNextField(const std::shared_ptr<FormField>& field) const;
  // The field with that full name ("a.b.c"), exact and case-sensitive: the last top-level field
  // with the first part, then each time its first kid with the next part; null when none. A
  // partial name may hold dots itself: at each level the whole rest of the name is tried first,
  // then longer partial names before shorter ones.
  std::shared_ptr<FormField> FindField(const std::wstring& fullName) const;
  // What a text field's appearance shows of its value (its format action's answer); set by the
  // document's script context while it lives. An empty answer or formatter: the value itself.
  using ValueFormatter = std::function<std::optional<std::wstring>(FormField& field)>;
  void SetValueFormatter(ValueFormatter formatter) { formatter_ = std::move(formatter); }
  std::wstring FormatValue(FormField& field) const;
  // The field whose own object the reference names, else the nearest field up the object's
  // Parent chain; null when none. Never writes.
  std::shared_ptr<FormField> FindFieldByReference(const PDFObjectReference& reference) const;

  const std::string& GetDefaultAppearance() const { return defaultAppearance_; }
  // DR as read (a dictionary, or a reference to one), with the fonts added since; null when the
  // form has none.
  const PDFObject* GetDefaultResources() const { return resources_.get(); }
  // Grows with every change of DR.
  std::uint64_t GetDefaultResourcesVersion() const { return resourcesVersion_; }
  // The name DR lists the font under (the same object); a font it lacks is added as F0, F1, ...
  // (the first name free), DR becoming a dictionary of the form's own. Empty for no font.
  std::string AddDefaultFont(const std::shared_ptr<FontResource>& font);
  bool GetNeedAppearances() const { return needAppearances_; }
  void SetNeedAppearances(bool need) { needAppearances_ = need; }
  std::int32_t GetSignatureFlags() const { return signatureFlags_; }
  void SetSignatureFlags(std::int32_t flags) { signatureFlags_ = flags; }
  std::int32_t GetQuadding() const { return quadding_; }

  // Calculation order. None of these marks a field changed; the order is written with the form.
  FieldList GetCalculationOrder() const { return calculationOrder_; }
  void SetCalculationOrder(FieldList order) { calculationOrder_ = std::move(order); }
  std::shared_ptr<FormField> FindInCalculationOrder(const std::wstring& fullName) const;
  // Only a field with a calculate action is appended.
  void AddToCalculationOrder(const std::shared_ptr<FormField>& field);
  // The first entry that is this very field.
  void RemoveFromCalculationOrder(const std::shared_ptr<FormField>& field);

  // New fields, named by the generators below and marked changed. Without a parent the field
  // becomes a top-level field; with one, a kid of it. The field has no object and no widget yet.
  std::shared_ptr<FormField> CreateSignatureField(const std::shared_ptr<FormField>& parent);
  std::shared_ptr<FormField> CreateTextField(const std::shared_ptr<FormField>& parent, std::uint32_t flags);
  std::shared_ptr<FormField> CreateChoiceField(const std::shared_ptr<FormField>& parent, std::uint32_t flags);
  std::shared_ptr<FormField> CreateButtonField(const std::shared_ptr<FormField>& parent, std::uint32_t flags);
  std::shared_ptr<FormField> CreatePrintButton(const std::shared_ptr<FormField>& parent, std::uint32_t flags);
  std::shared_ptr<FormField> CreateSubmitButton(const std::shared_ptr<FormField>& parent, std::uint32_t flags);
  std::shared_ptr<FormField> CreateEmailButton(const std::shared_ptr<FormField>& parent, std::uint32_t flags);

  // Takes the field out of the tree (its parent's Kids, else Fields, and the calculation order),
  // so that it is written no more; the place it had, for RestoreField. None when it is not in the
  // tree.
  std::optional<std::size_t> RemoveField(const std::shared_ptr<FormField>& field);
  // Puts a removed field back at its place (the end when the place is past it).
  void RestoreField(const std::shared_ptr<FormField>& field, std::size_t place);

  // A partial name not yet taken under the parent: the base name and the next number of its
  // counter (Text1, Text2, ...). Counters only grow while the form lives.
  std::wstring MakeSignatureName(const std::shared_ptr<FormField>& parent);
  std::wstring MakeTextName(const std::shared_ptr<FormField>& parent);
  std::wstring MakeChoiceName(const std::shared_ptr<FormField>& parent);
  std::wstring MakeButtonName(const std::shared_ptr<FormField>& parent);
  std::wstring MakePrintButtonName(const std::shared_ptr<FormField>& parent);
  std::wstring MakeSubmitButtonName(const std::shared_ptr<FormField>& parent);
  std::wstring MakeEmailButtonName(const std::shared_ptr<FormField>& parent);

  // Whether the entry names the field: by full name, or by the object number of its reference.
  static bool Matches(const FormField& field, const FieldReference& entry);
  // Back to their defaults: with `include`, every field the list names (with its kids); without,
  // every field except those the list names and their kids. An entry may name a field at any level.
  void ResetFields(const std::vector<FieldReference>& fields, bool include);

  // Form data (acro_form_exchange.cpp). The fields are selected as ResetFields selects them; a field
  // with the no-export flag is left out with its kids, and so is every signature field. A required
  // field without a value ends the export: `messages` names it to the user and the result is none.
  std::unique_ptr<FdfDocument> ExportFDF(const std::vector<FieldReference>& fields, bool include,
                                         IFormMessages& messages) const;
  // "name=value" pairs joined with "&", names and values percent-encoded as UTF-8.
  std::optional<std::string> BuildSubmitQuery(const std::vector<FieldReference>& fields, bool include,
                                              IFormMessages& messages) const;
  // Gives each value to the field of that full name; names no field has are passed over. The number
  // of fields set.
  std::size_t ImportFDF(const FdfDocument& document);

  // IDocumentForm: the signature fields of the whole tree (acro_form_signatures.cpp). Signing
  // works on the written file before it replaces the old one; a field it cannot sign stays
  // pending (and the ones signed with it are pending again). Each write gives placeholders to the
  // first field waiting, in field order, and holds the others back, so that each is signed in an
  // update of its own after the one before (a second signature in the same bytes would change
  // bytes the first covers). A save that cannot append updates (an optimised one, or one that
  // changes the security) makes one new signature at most: with more waiting, signing raises
  // std::runtime_error naming them and signs none. Once the saved file is read,
  // ClearPendingSignatures checks every signature against it.
  bool HasPendingSignatures() const override;
  void StampPendingSignatures() override;
  bool SignPendingSignatures(const std::filesystem::path& written, SaveContext& context) override;
  void ClearPendingSignatures() override;
  // IWrittenSignatures: a copy saved elsewhere, or a written file that did not replace the old one.
  void ForgetWrittenSignatures() override;
  // Checks every signature against the document's file.
  void ValidateSignatures();
  // The full names of the verified signatures the next save breaks (it rewrites the signed bytes).
  std::vector<std::wstring> SignaturesBrokenBySave() const;
  // Saves the form; a signature field held back for a later update stays modified.
  std::shared_ptr<PDFObjectReference> Write(IObjectStore& file) override;

  // IWidgetFieldBinding.
  std::shared_ptr<IWidgetField> FindFieldOfWidget(const PDFObjectReference& widget) override;

  // IFieldWidgetLookup: the widgets of the field and of its descendants.
  std::vector<std::shared_ptr<Annotation>> FindWidgetsOfField(const std::wstring& fullName) override;
  // A widget of a field with that object; the form knows no other annotations.
  std::shared_ptr<Annotation> FindAnnotation(const PDFObjectReference& reference) override;

 private:
  // Gives the next write's placeholders to the first field waiting to be signed and holds the
  // others back; after the write the held-back ones stay modified for the next update.
  void HoldBackLaterSignatures();
  void KeepHeldBackSignaturesModified();
  ValueFormatter formatter_;
  // The field `name` leads to from the fields that `child` finds by partial name.
  static std::shared_ptr<FormField> FindBelow(
      std::wstring_view name, const std::function<std::shared_ptr<FormField>(const std::wstring&)>& child);
  friend class FormField;

  enum Counter : std::size_t { kSignature, kText, kChoice, kButton, kPrint, kSubmit, kEmail, kCounterCount };

  void Load(const PDFObjectDictionary& dictionary);
  // The field class an FT names (none: a plain field when the object has Kids, else no field).
  static std::shared_ptr<FormField> MakeField(const std::string* type, bool hasKids, FormField* parent, AcroForm& form);
  std::wstring MakeName(Counter counter, const wchar_t* base, const std::shared_ptr<FormField>& parent);
  std::shared_ptr<FormField> AddNew(std::shared_ptr<FormField> field, const std::shared_ptr<FormField>& parent);
  // The index of loaded and written field objects, and of the Kids elements that are no fields.
  void Register(std::int32_t number, const std::shared_ptr<FormField>& field);
  bool IsInTree(std::int32_t number) const;
  void RegisterKeptKid(std::int32_t number, const std::shared_ptr<FormField>& owner);
  std::shared_ptr<FormField> FieldOfNumber(std::int32_t number) const;

  struct Entry {
    std::shared_ptr<FormField> field;
    std::shared_ptr<PDFObjectReference> kept;
  };

  Document& document_;
  std::vector<Entry> entries_;
  FieldList fields_;
  bool needAppearances_ = false;
  std::int32_t signatureFlags_ = 0;
  FieldList calculationOrder_;
  std::unique_ptr<PDFObject> resources_;
  std::uint64_t resourcesVersion_ = 0;
  std::string defaultAppearance_;
  std::int32_t quadding_ = 0;
  std::array<std::int32_t, kCounterCount> counters_{};
  std::unordered_map<std::int32_t, std::weak_ptr<FormField>> index_;
  std::unordered_map<std::int32_t, std::weak_ptr<FormField>> keptKids_;
};

}  // namespace Core
