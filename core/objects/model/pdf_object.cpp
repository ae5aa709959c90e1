#include "core/objects/model/pdf_object.h"

#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/object_source.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_number.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

PDFObject* PDFObject::Resolve(IObjectSource* file) {
  if (type_ != EPOT_Reference) return this;
  return file ? file->LoadObjByRef(static_cast<const PDFObjectReference&>(*this)) : nullptr;
}

const PDFObject* PDFObject::Resolve(IObjectSource* file) const {
  if (type_ != EPOT_Reference) return this;
  return file ? file->LoadObjByRef(static_cast<const PDFObjectReference&>(*this)) : nullptr;
}

const PDFObjectNumber* PDFObject::ToNumber(IObjectSource* file) const {
  const PDFObject* resolved = Resolve(file);
  if (!resolved) return nullptr;
  const auto type = resolved->GetType();
  if (type != EPOT_Int && type != EPOT_Real) return nullptr;
  return static_cast<const PDFObjectNumber*>(resolved);
}

const PDFObjectNumber& PDFObject::AsNumber(IObjectSource* file) const {
  const PDFObjectNumber* number = ToNumber(file);
  if (!number) throw CObjects_Exception(ObjectError::WrongKind, "Bad object type");
  return *number;
}

const PDFObjectName& PDFObject::AsName(IObjectSource* file) const {
  const PDFObject* resolved = Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Name)
    throw CObjects_Exception(ObjectError::WrongKind, "Bad object type");
  return static_cast<const PDFObjectName&>(*resolved);
}

const PDFObjectReference& PDFObject::ExpectReference() const {
  if (type_ != EPOT_Reference) throw CObjects_Exception(ObjectError::WrongKind, "Bad object type.");
  return static_cast<const PDFObjectReference&>(*this);
}

const PDFObjectReference* PDFObject::ExpectReference(IObjectSource* /*file*/) const {
  return type_ == EPOT_Reference ? static_cast<const PDFObjectReference*>(this) : nullptr;
}

PDFObjectStream* PDFObject::ToStream(IObjectSource* file) {
  PDFObject* resolved = Resolve(file);
  return resolved && resolved->GetType() == EPOT_Stream ? static_cast<PDFObjectStream*>(resolved) : nullptr;
}

const PDFObjectStream* PDFObject::ToStream(IObjectSource* file) const {
  const PDFObject* resolved = Resolve(file);
  return resolved && resolved->GetType() == EPOT_Stream ? static_cast<const PDFObjectStream*>(resolved) : nullptr;
}

const PDFObjectLiteral* PDFObject::ToLiteralString(IObjectSource* file) const {
  const PDFObject* resolved = Resolve(file);
  return resolved && resolved->GetType() == EPOT_Literal ? static_cast<const PDFObjectLiteral*>(resolved) : nullptr;
}

}  // namespace Core
