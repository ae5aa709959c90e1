#pragma once
// Base of every PDF value. The type code is the one run-time type test the rest of the system
// uses: callers compare it and then cast to the class of that kind.

#include <cstdint>
#include <memory>

namespace Core {

class OutputBuffer;
class IObjectSource;
class PDFObjectNumber;
class PDFObjectName;
class PDFObjectReference;
class PDFObjectStream;
class PDFObjectLiteral;

enum PDFObjectType : std::uint32_t {
  EPOT_Bool = 0x1,
  EPOT_Int = 0x2,
  EPOT_Real = 0x3,
  EPOT_Literal = 0x5,
  EPOT_HexString = 0x6,
  EPOT_Name = 0x10,
  EPOT_Keyword = 0x20,
  EPOT_Array = 0x40,
  EPOT_Dictionary = 0x80,
  EPOT_Stream = 0x100,
  EPOT_Null = 0x200,
  EPOT_Indirect = 0x400,
  EPOT_Reference = 0x800,
};

class PDFObject {
 public:
  virtual ~PDFObject() = default;

  // Writes the object in PDF syntax, nothing before or after it.
  virtual void Save(OutputBuffer& out) = 0;
  // A new, independent copy; the caller owns it.
  virtual std::unique_ptr<PDFObject> Clone() const = 0;
  // False for null; true for the object itself; otherwise by kind (some kinds raise on a mismatch).
  virtual bool IsEqual(const PDFObject* other) const = 0;

  PDFObjectType GetType() const { return type_; }

  // The object itself, or for a reference the object the file loads for it (null without a file).
  PDFObject* Resolve(IObjectSource* file);
  const PDFObject* Resolve(IObjectSource* file) const;
  // The resolved object as a number, or null when it is not one.
  const PDFObjectNumber* ToNumber(IObjectSource* file) const;
  // As ToNumber, but raises std::runtime_error "Bad object type" instead of answering null.
  const PDFObjectNumber& AsNumber(IObjectSource* file) const;
  // The resolved object as a name; raises std::runtime_error "Bad object type" otherwise.
  const PDFObjectName& AsName(IObjectSource* file) const;
  // The object as a reference; raises std::runtime_error "Bad object type." otherwise.
  const PDFObjectReference& ExpectReference() const;
  // The object itself when it is a reference, else null; the reference is not resolved. (The file
  // argument is unused; it keeps the form of the other helpers.)
  const PDFObjectReference* ExpectReference(IObjectSource* file) const;
  // The resolved object as a stream, or null when it is not one.
  PDFObjectStream* ToStream(IObjectSource* file);
  const PDFObjectStream* ToStream(IObjectSource* file) const;
  // The resolved object as a literal string, or null (a hex string is not one).
  const PDFObjectLiteral* ToLiteralString(IObjectSource* file) const;

 protected:
  explicit PDFObject(PDFObjectType type) : type_(type) {}
  PDFObject(const PDFObject&) = default;
  PDFObject& operator=(const PDFObject&) = default;

 private:
  PDFObjectType type_;
};

// Clone of an object whose class is known (a clone keeps the class of its source).
template <class T>
std::unique_ptr<T> CloneAs(const T& object) {
  return std::unique_ptr<T>(static_cast<T*>(object.Clone().release()));
}

template <class T>
std::unique_ptr<T> CloneAs(const std::unique_ptr<T>& object) {
  return object ? CloneAs(*object) : nullptr;
}

}  // namespace Core
