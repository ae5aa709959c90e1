#include "core/document/actions/pdf_action_launch.h"

#include <utility>

#include "common/text_conversion.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionLaunch::PDFActionLaunch(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kLaunch), winOperation_("open") {
  if (const PDFObject* win = GetResolved("Win"); win && win->GetType() == EPOT_Dictionary) {
    fromWin_ = true;
    const auto& parameters = static_cast<const PDFObjectDictionary&>(*win);
    const std::pair<const char*, std::string*> fields[] = {
        {"F", &winFile_}, {"D", &winDirectory_}, {"O", &winOperation_}, {"P", &winParameters_}};
    for (const auto& [key, field] : fields) {
      const PDFObject* value = parameters.Get(key);
      if (value) value = value->Resolve(&file_);
      if (value && (value->GetType() == EPOT_Literal || value->GetType() == EPOT_HexString))
        *field = static_cast<const PDFObjectString&>(*value).GetBytes();
    }
    return;
  }
  const PDFObject* f = GetResolved("F");
  if (!f) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::ActionEntryMissing,
                    "Core::PDFActionLaunch::PDFActionLaunch", "Required Action.F (Launch Action)");
  }
  if (f->GetType() == EPOT_Dictionary || f->GetType() == EPOT_Literal || f->GetType() == EPOT_HexString) {
    fileSpecification_ = std::make_shared<PDFFileSpecification>();
    fileSpecification_->Load(f, &file_);
  }
}

PDFActionLaunch::PDFActionLaunch(IObjectStore& file, CPDF_Root* catalog, const std::string& fileName)
    : PDFAction(file, catalog, nullptr, kLaunch),
      fileSpecification_(std::make_shared<PDFFileSpecification>(0, Common::AnsiToWide(fileName))) {}

PDFActionLaunch::PDFActionLaunch(IObjectStore& file, CPDF_Root* catalog, const std::wstring& path)
    : PDFAction(file, catalog, nullptr, kLaunch), fileSpecification_(std::make_shared<PDFFileSpecification>(0, path)) {}

std::vector<std::string_view> PDFActionLaunch::ModelledKeys() const {
  // Beside Win, F was not read: it is carried over as it stands.
  if (fromWin_) return {"S"};
  return {"S", "F"};
}

void PDFActionLaunch::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  if (fileSpecification_) dictionary.Set("F", *fileSpecification_->Save(file_));
}

}  // namespace Core
