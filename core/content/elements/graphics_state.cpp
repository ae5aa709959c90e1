#include "core/content/elements/graphics_state.h"

namespace Core {

CGraphics_State::CGraphics_State() : Resource(ERK_ExtGState), entries_(std::make_unique<PDFObjectDictionary>()) {}

CGraphics_State::~CGraphics_State() = default;

void CGraphics_State::SetEntry(std::string_view key, std::unique_ptr<PDFObject> value) {
  entries_->Set(key, std::move(value));
}

bool CGraphics_State::IsEmpty() const { return entries_->Size() == 0; }

void CGraphics_State::DoLoad(const PDFObject& object, Repository*) {
  if (object.GetType() == EPOT_Dictionary)
    entries_ = std::make_unique<PDFObjectDictionary>(static_cast<const PDFObjectDictionary&>(object));
}

std::unique_ptr<PDFObject> CGraphics_State::DoSave(Repository*) {
  return std::make_unique<PDFObjectDictionary>(*entries_);
}

}  // namespace Core
