#include "core/fonts/cid/cid_to_gid_map.h"

#include <algorithm>
#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_stream.h"

namespace Core {

void CidToGidMap::Load(const PDFObject& entry, IObjectSource* file) {
  const PDFObject* value = entry.Resolve(file);
  if (value != nullptr && value->GetType() == EPOT_Name) {
    if (!static_cast<const PDFObjectName*>(value)->Is("Identity"))
      throw CFont_Exception(ObjectError::WrongKind, "Bad CIDToGIDMap name.");
    map_.reset();
    return;
  }
  if (value == nullptr || value->GetType() != EPOT_Stream)
    throw CFont_Exception(ObjectError::WrongKind, "Bad CIDToGIDMap object.");
  std::string data = const_cast<PDFObjectStream*>(static_cast<const PDFObjectStream*>(value))->GetData(file);
  if (data.size() % 2 != 0) throw CFont_Exception(ObjectError::CannotLoad, "Bad CIDToGIDMap data");
  // CIDs are 16-bit: entries past the last one can never be asked for.
  auto map = std::make_shared<CidToGidEncoding>(std::min<std::size_t>(data.size() / 2, 0x10000));
  for (std::size_t i = 0; i < map->size(); ++i)
    (*map)[i] = (static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[2 * i])) << 8) |
                static_cast<std::uint8_t>(data[2 * i + 1]);
  map_ = std::move(map);
}

}  // namespace Core
