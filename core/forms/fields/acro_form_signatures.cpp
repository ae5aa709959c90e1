// The form's part of saving signatures: signing the new ones in the written file, checking all of
// them afterwards, and naming the verified ones a save breaks.
#include <functional>

#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/objects/base/file_handle.h"

namespace Core {

namespace {

// Every signature field of the tree, depth first in field order.
void ForEachSignature(const AcroForm::FieldList& fields, const std::function<bool(SignatureFormField&)>& visit) {
  std::function<bool(FormField&)> walk = [&](FormField& field) {
    if (auto* signature = dynamic_cast<SignatureFormField*>(&field); signature && !visit(*signature)) return false;
    for (const auto& kid : field.GetKids()) {
      if (!walk(*kid)) return false;
    }
    return true;
  };
  for (const auto& field : fields) {
    if (field && !walk(*field)) return;
  }
}

}  // namespace

bool AcroForm::HasPendingSignatures() const {
  bool pending = false;
  ForEachSignature(fields_, [&](SignatureFormField& field) { return !(pending = field.IsPending()); });
  return pending;
}

void AcroForm::SignPendingSignatures(const std::filesystem::path& written, SaveContext&) {
  FileHandle file;
  if (!file.Open(written, false)) return;
  std::vector<SignatureFormField*> signedNow;
  bool signedAll = true;
  ForEachSignature(fields_, [&](SignatureFormField& field) {
    if (!field.IsPending()) return true;
    signedAll = field.Sign(file);
    if (signedAll) signedNow.push_back(&field);
    return signedAll;
  });
  // The written file is discarded: the fields signed in it wait for the next save.
  if (!signedAll) {
    for (SignatureFormField* field : signedNow) field->DropSignature();
  }
}

void AcroForm::ValidateSignatures() {
  ForEachSignature(fields_, [](SignatureFormField& field) {
    field.Validate();
    return true;
  });
}

std::vector<std::wstring> AcroForm::SignaturesBrokenBySave() const {
  std::vector<std::wstring> names;
  ForEachSignature(fields_, [&](SignatureFormField& field) {
    if (field.GetStatus() <= SignatureFormField::kValidWholeFile) names.push_back(field.GetFullName());
    return true;
  });
  return names;
}

}  // namespace Core
