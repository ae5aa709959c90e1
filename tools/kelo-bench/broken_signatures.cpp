#include "tools/kelo-bench/broken_signatures.h"

#include <vector>

#include "common/text_conversion.h"
#include "core/forms/fields/acro_form.h"

namespace KeloBench {

std::string BrokenSignatures::Names(const Core::Document& document) {
  const auto* form = dynamic_cast<const Core::AcroForm*>(document.GetAcroForm());
  if (!form) return {};
  std::string names;
  for (const std::wstring& name : form->SignaturesBrokenBySave()) {
    names += (names.empty() ? "" : ", ") + Common::WideToUtf8(name);
  }
  return names;
}

std::string BrokenSignatures::Refusal(const std::string& names) {
  return "the save rewrites the signed bytes and breaks the signatures " + names + " (" + kOption + " saves anyway)";
}

}  // namespace KeloBench
