#pragma once
// A ScriptField (script_field.h) of a field of the program's document, held weakly: a field
// deleted meanwhile answers none. A value written marks the host's document modified when it
// changes, as a typed one does.

#include <memory>

#include "core/forms/script/field_event.h"
#include "core/forms/script/script_field.h"

namespace Core {
class FormField;
}

namespace JavaScript {

class ScriptDocumentHost;

class FormScriptField final : public ScriptField {
 public:
  // The host may be null (nothing is marked modified); it must outlive the object.
  FormScriptField(const std::shared_ptr<Core::FormField>& field, ScriptDocumentHost* host)
      : field_(field), host_(host) {}
  static std::shared_ptr<ScriptField> Make(const std::shared_ptr<Core::FormField>& field, ScriptDocumentHost* host);

  FieldDatum Get(FieldProperty property, std::uint32_t flag) override;
  void Set(FieldProperty property, const FieldDatum& value, std::uint32_t flag) override;
  std::vector<std::shared_ptr<ScriptField>> GetArray() override;
  std::uintptr_t Key() const override;
  bool SameAs(const ScriptField& other) const override;

 private:
  std::weak_ptr<Core::FormField> field_;
  ScriptDocumentHost* host_;
};

// A Calculate whose rc stayed true and which was not stopped stores its value in a field that
// carries one.
void StoreCalculatedValue(Core::FormField& field, const FieldEvent& event, const FieldEventAnswer& answer);

}  // namespace JavaScript
