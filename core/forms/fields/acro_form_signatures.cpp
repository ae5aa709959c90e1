// The form's part of saving signatures: signing the new one in the written file, checking all of
// them afterwards, forgetting the ones made in a file that did not become the document's, and
// naming the verified ones a save breaks.
#include <functional>
#include <stdexcept>
#include <string>

#include "common/text_conversion.h"
#include "core/document/save/appended_save.h"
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

void AcroForm::StampPendingSignatures() {
  ForEachSignature(fields_, [](SignatureFormField& field) {
    field.StampSigningTime();
    return true;
  });
}

void AcroForm::HoldBackLaterSignatures() {
  bool first = true;
  ForEachSignature(fields_, [&](SignatureFormField& field) {
    const bool pending = field.IsPending();
    field.HoldBack(pending && !first);
    if (pending) first = false;
    return true;
  });
}

void AcroForm::KeepHeldBackSignaturesModified() {
  ForEachSignature(fields_, [](SignatureFormField& field) {
    if (field.IsHeldBack()) field.SetModified(true);
    return true;
  });
}

bool AcroForm::SignPendingSignatures(const std::filesystem::path& written, SaveContext&) {
  std::vector<SignatureFormField*> pending;
  SignatureFormField* placed = nullptr;
  ForEachSignature(fields_, [&](SignatureFormField& field) {
    if (!field.IsPending()) return true;
    pending.push_back(&field);
    if (!placed && !field.IsHeldBack()) placed = &field;
    return true;
  });
  // Each further signature needs an update of its own after the bytes the one before covers; a
  // save that rewrites the file whole would change them.
  if (pending.size() > 1 && !AppendedSave::CanFollow(GetPDFFile())) {
    std::string names;
    for (SignatureFormField* field : pending) {
      names += (names.empty() ? "" : ", ") + Common::WideToUtf8(field->GetFullName());
      field->DropSignature();
    }
    throw std::runtime_error("a save makes one new signature at most; waiting to be signed: " + names);
  }
  if (pending.empty()) return true;
  FileHandle file;
  if (!placed || !file.Open(written, false)) return false;
  // The written file is discarded when the signing fails: the field waits for the next save.
  if (placed->Sign(file)) return true;
  placed->DropSignature();
  return false;
}

void AcroForm::ClearPendingSignatures() {
  ForEachSignature(fields_, [](SignatureFormField& field) {
    field.KeepSignature();
    return true;
  });
  ValidateSignatures();
}

void AcroForm::ForgetWrittenSignatures() {
  ForEachSignature(fields_, [](SignatureFormField& field) {
    if (field.IsSignedInWrittenFile()) field.DropSignature();
    return true;
  });
}

void AcroForm::ValidateSignatures() {
  ForEachSignature(fields_, [](SignatureFormField& field) {
    field.Validate();
    return true;
  });
}

std::vector<std::wstring> AcroForm::SignaturesBrokenBySave() const {
  // A save appended to the signed bytes breaks none.
  if (AppendedSave::Applies(GetPDFFile())) return {};
  std::vector<std::wstring> names;
  ForEachSignature(fields_, [&](SignatureFormField& field) {
    if (field.GetStatus() <= SignatureFormField::kValidWholeFile) names.push_back(field.GetFullName());
    return true;
  });
  return names;
}

}  // namespace Core
