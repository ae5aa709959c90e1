#pragma once
// One optional-content group (a layer): its name, intent and usage. Its on/off state is not
// kept here but in the default configuration.

#include <memory>
#include <string>

#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class PDFFile;

class OCG {
 public:
  // A reference becomes the group's own; the object must resolve to a dictionary, else
  // std::runtime_error "Bad object type". Raises CObjects_Exception for a Type other than OCG
  // and for an Intent or Usage of the wrong kind.
  OCG(PDFFile& file, const PDFObject& object);
  OCG(const OCG&) = delete;
  OCG& operator=(const OCG&) = delete;

  void LoadDictionary(const PDFObjectDictionary& dictionary);
  // The dictionary as read with Type, Name, Intent and Usage set from the group, so keys this
  // class does not know survive a save. An empty name is written as an empty string.
  std::unique_ptr<PDFObjectDictionary> SaveDictionary() const;
  // Replaces the group's own object, or adds a new one that becomes its own; its reference.
  std::unique_ptr<PDFObjectReference> Save();

  const PDFObjectReference* GetReference() const { return reference_.get(); }
  std::wstring GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  // A name or an array of names as read; null without one.
  const PDFObject* GetIntent() const { return intent_.get(); }
  const PDFObjectDictionary* GetUsage() const { return usage_.get(); }

 private:
  void LoadIntent(const PDFObjectDictionary& dictionary);

  PDFFile& file_;
  std::unique_ptr<PDFObjectReference> reference_;
  std::wstring name_;
  std::unique_ptr<PDFObject> intent_;
  std::unique_ptr<PDFObjectDictionary> usage_;
  // What was read, the base of the written dictionary.
  std::unique_ptr<PDFObjectDictionary> loaded_;
};

}  // namespace Core
