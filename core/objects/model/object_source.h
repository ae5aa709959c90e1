#pragma once
// What the object model needs of the file its objects come from: resolving references and
// bringing stream data to its decoded state. The file reader implements it.

namespace Core {

class PDFObject;
class PDFObjectReference;
class PDFObjectStream;

class IObjectSource {
 public:
  virtual ~IObjectSource() = default;

  // The object that the reference names, borrowed from the file's object table.
  virtual PDFObject* LoadObjByRef(const PDFObjectReference& reference) = 0;
  // Brings the stream's data to the decoded state; false when that fails.
  virtual bool EnsureStreamLoaded(PDFObjectStream& stream) = 0;

 protected:
  IObjectSource() = default;
  IObjectSource(const IObjectSource&) = default;
  IObjectSource& operator=(const IObjectSource&) = default;
};

}  // namespace Core
