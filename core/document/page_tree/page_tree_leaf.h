#pragma once
// A leaf of the page tree: one Page dictionary with its inherited attributes resolved, so every
// leaf carries complete Resources, boxes and rotation.

#include <map>
#include <memory>
#include <string>

#include "common/math/rectangle.h"
#include "core/document/page_tree/page_tree_element.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/wrappers/cpdf_array.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

class PDFFile;

class PdfPage : public PdfPageTreeElement {
 public:
  // The size a page gets when neither it nor any node above it has a MediaBox (US Letter).
  static constexpr float kDefaultWidth = 612.0f;
  static constexpr float kDefaultHeight = 792.0f;

  // Raises CPages_Tree_Leaf_Exception (50) for entries of the wrong kind.
  PdfPage(PDFFile& file, const PDFObjectReference& own, const PDFObjectDictionary& page, PDFPageNode* parent);
  ~PdfPage() override;

  CPDF_Dictionary* GetResources() const { return resources_.get(); }
  const PDFObject* GetContents() const { return contents_.get(); }
  CPDF_Array* GetAnnots() const { return annots_.get(); }
  float GetUserUnit() const { return userUnit_; }
  int GetRotate() const { return rotate_; }
  const Math::Rectangle& GetMediaBox() const { return mediaBox_; }
  const Math::Rectangle& GetCropBox() const { return cropBox_; }
  const Math::Rectangle& GetBleedBox() const { return bleedBox_; }
  const Math::Rectangle& GetTrimBox() const { return trimBox_; }
  const Math::Rectangle& GetArtBox() const { return artBox_; }
  using OtherEntries = std::map<std::string, std::unique_ptr<PDFObject>, std::less<>>;
  // Entries the leaf does not read itself, as read.
  const OtherEntries& GetOtherEntries() const;

  void SetMediaBox(const Math::Rectangle& box) { mediaBox_ = box; }
  void SetCropBox(const Math::Rectangle& box) { cropBox_ = box; }
  void SetBleedBox(const Math::Rectangle& box) { bleedBox_ = box; }
  void SetTrimBox(const Math::Rectangle& box) { trimBox_ = box; }
  void SetArtBox(const Math::Rectangle& box) { artBox_ = box; }
  void SetRotate(int rotate) { rotate_ = rotate; }
  void SetResources(std::unique_ptr<CPDF_Dictionary> resources) { resources_ = std::move(resources); }
  void SetAnnots(std::unique_ptr<CPDF_Array> annots) { annots_ = std::move(annots); }
  void SetContents(std::unique_ptr<PDFObject> contents) { contents_ = std::move(contents); }

  // A new Page dictionary from the current values.
  std::shared_ptr<PDFObjectDictionary> BuildDictionary();
  // Stores the dictionary in the file under the page's own number.
  void Save();

 private:
  void LoadEntry(const std::string& key, const PDFObject& value);
  // Lists a Resources entry read past among the file's repairs.
  void NoteResources(const std::string& what);
  Math::Rectangle LoadBox(const PDFObject& value, const char* function, const char* message);
  void InheritAndDefault();

  PDFFile& file_;
  std::unique_ptr<CPDF_Dictionary> resources_;
  Math::Rectangle mediaBox_;
  Math::Rectangle cropBox_;
  Math::Rectangle bleedBox_;
  Math::Rectangle trimBox_;
  Math::Rectangle artBox_;
  int rotate_ = -1;
  std::unique_ptr<CPDF_Array> annots_;
  float userUnit_ = 1.0f;
  std::unique_ptr<PDFObject> contents_;
  // Made for the first such entry: most pages have none, and every page of a document holds this.
  std::unique_ptr<OtherEntries> other_;
};

}  // namespace Core
