/*
 * Turns one Page dictionary into typed values and builds a dictionary from them again for a save.
 * The constructor first passes the entries to LoadEntry, and InheritAndDefault then fills what was
 * left unset, so the two steps cannot be swapped. A node being read settles its own inherited
 * values before it makes its kids, which is why a leaf looks no further up than its parent. Later
 * changes live in the members until Save stores a fresh dictionary under the page's own number.
 */
#include "core/document/page_tree/page_tree_leaf.h"

#include "core/document/page_tree/page_tree_node.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

[[noreturn]] void ThrowFormatError(const char* function, const char* message) {
  KELO_CORE_THROW(CPages_Tree_Leaf_Exception, PageTreeError::Page, function, message);
}

}  // namespace

PdfPage::PdfPage(PDFFile& file, const PDFObjectReference& own, const PDFObjectDictionary& page, PDFPageNode* parent)
    : PdfPageTreeElement(kLeaf, own, parent), file_(file) {
  // An entry whose value is null counts as absent: a page with a null MediaBox inherits the box
  // like a page without the key.
  for (const auto& [key, value] : page) {
    if (value && value->GetType() != EPOT_Null) LoadEntry(key, *value);
  }
  InheritAndDefault();
}

PdfPage::~PdfPage() = default;

const PdfPage::OtherEntries& PdfPage::GetOtherEntries() const {
  // Static because it is returned by reference; callers can walk the entries without a null test.
  static const OtherEntries kNone;
  return other_ ? *other_ : kNone;
}

void PdfPage::LoadEntry(const std::string& key, const PDFObject& value) {
  // BuildDictionary writes Type itself and adds the kept entries last, so a Type kept here would
  // overwrite it.
  if (key == "Type") return;
  if (key == "Parent") {
    if (value.GetType() != EPOT_Reference)
      ThrowFormatError("Core::PdfPage::LoadParent", "Page object format error: Parent");
    parentReference_ = CloneAs(static_cast<const PDFObjectReference&>(value));
  } else if (key == "Resources") {
    // Resources given as a stream are read from the stream's dictionary, and anything else that
    // is no dictionary is passed over, as other readers do, rather than failing the page.
    const PDFObject* resolved = value.Resolve(&file_);
    if (resolved && resolved->GetType() == EPOT_Stream) {
      auto dictionary = std::make_unique<PDFObjectDictionary>();
      for (const auto& [entry, item] : static_cast<const PDFObjectStream*>(resolved)->GetOtherEntries()) {
        if (item) dictionary->Set(entry, *item);
      }
      resources_ = std::make_unique<CPDF_Dictionary>(dictionary.get(), PageTreeError::Page,
                                                     "Page object format error: Resources");
      NoteResources("a stream; its dictionary is read as the resources");
    } else if (resolved && resolved->GetType() != EPOT_Dictionary && resolved->GetType() != EPOT_Null) {
      // resources_ stays null in this case, so InheritAndDefault may still fill it from the
      // parent.
      NoteResources("not a dictionary; the page draws without it");
    } else {
      // The value goes in unresolved, so that a reference remains known as one and BuildDictionary
      // can write it back. A reference that resolves to nothing or to null takes this branch too.
      resources_ =
          std::make_unique<CPDF_Dictionary>(&value, PageTreeError::Page, "Page object format error: Resources");
    }
  } else if (key == "MediaBox") {
    mediaBox_ = LoadBox(value, "Core::PdfPage::LoadMediaBox", "Page object format error: MediaBox");
  } else if (key == "CropBox") {
    cropBox_ = LoadBox(value, "Core::PdfPage::LoadCropBox", "Page object format error: CropBox");
  } else if (key == "BleedBox") {
    bleedBox_ = LoadBox(value, "Core::PdfPage::LoadBleedBox", "Page object format error: BleedBox");
  } else if (key == "TrimBox") {
    trimBox_ = LoadBox(value, "Core::PdfPage::LoadTrimBox", "Page object format error: TrimBox");
  } else if (key == "ArtBox") {
    artBox_ = LoadBox(value, "Core::PdfPage::LoadArtBox", "Page object format error: ArtBox");
  } else if (key == "Rotate") {
    const PDFObjectNumber* number = value.ToNumber(&file_);
    if (!number) ThrowFormatError("Core::PdfPage::LoadRotate", "Page object format error: Rotate");
    rotate_ = static_cast<int>(number->AsInteger());
  } else if (key == "UserUnit") {
    const PDFObjectNumber* number = value.ToNumber(&file_);
    if (!number) ThrowFormatError("Core::PdfPage::LoadUserUnit", "Page object format error: UserUnit");
    userUnit_ = number->AsReal();
  } else if (key == "Annots") {
    annots_ = std::make_unique<CPDF_Array>(&value, PageTreeError::Page, "Page object format error: Annots");
  } else if (key == "Contents") {
    // Copied without being resolved, so a reference is written back as a reference.
    contents_ = value.Clone();
  } else {
    // The value is copied because the dictionary it comes from may be let go once the leaf is
    // made.
    if (!other_) other_ = std::make_unique<OtherEntries>();
    (*other_)[key] = value.Clone();
  }
}

void PdfPage::NoteResources(const std::string& what) {
  file_.AddRepair(FileRepair::Kind::PageTreeRepaired, GetOwnReference().GetNumber(), -1,
                  "page object " + std::to_string(GetOwnReference().GetNumber()) + ": Resources is " + what);
}

// The box may be direct or behind a reference, but has to be an array. An empty rectangle is no
// error: InheritAndDefault treats it as an absent box.
Math::Rectangle PdfPage::LoadBox(const PDFObject& value, const char* function, const char* message) {
  const PDFObject* resolved = value.Resolve(&file_);
  if (!resolved || resolved->GetType() != EPOT_Array) ThrowFormatError(function, message);
  return static_cast<const PDFObjectArray*>(resolved)->GetRectangle(&file_);
}

// The order matters: the media box must be settled before the crop box falls back to it, and the
// crop box before the other three boxes fall back to it. Those three are not taken from the
// parent.
void PdfPage::InheritAndDefault() {
  if (const PDFPageNode* parent = GetParentNode()) {
    if (!resources_ && parent->GetResources()) resources_ = std::make_unique<CPDF_Dictionary>(*parent->GetResources());
    if (mediaBox_.IsEmpty() && !parent->GetMediaBox().IsEmpty()) mediaBox_ = parent->GetMediaBox();
    if (cropBox_.IsEmpty() && !parent->GetCropBox().IsEmpty()) cropBox_ = parent->GetCropBox();
    if (rotate_ == -1 && parent->GetRotate() != -1) rotate_ = parent->GetRotate();
  }
  // A page with no size anywhere in its tree is shown and written as US Letter, never as a
  // zero box that viewers cannot display.
  if (mediaBox_.IsEmpty()) mediaBox_ = Math::Rectangle(0.0f, kDefaultHeight, kDefaultWidth, 0.0f);
  if (cropBox_.IsEmpty()) cropBox_ = mediaBox_;
  // A CropBox reaching past the MediaBox shows only what lies on the media, as other readers
  // draw it; one that misses the media altogether gives way to it.
  Math::Rectangle media = mediaBox_;
  media.Normalize();
  Math::Rectangle crop = cropBox_;
  crop.Normalize();
  // With media 0 to 612 across, a crop from -10 to 700 is cut to 0 to 612, while one from 700 to
  // 800 misses it and becomes the media box. A crop inside the media keeps its corners as read,
  // since only the copies are normalized.
  if (!media.Contains(crop)) cropBox_ = crop.Intersect(media) ? crop : mediaBox_;
  if (bleedBox_.IsEmpty()) bleedBox_ = cropBox_;
  if (trimBox_.IsEmpty()) trimBox_ = cropBox_;
  if (artBox_.IsEmpty()) artBox_ = cropBox_;
  // -1 marks an absent Rotate and must become 0 before the next line, which would make it 359. A
  // Rotate of -90 becomes 270.
  if (rotate_ == -1) rotate_ = 0;
  if (rotate_ < 0) rotate_ += 360;
}

// Not a pure read of the leaf, since MakeIndirect works on the file for the Annots. Inherited
// boxes, rotation and resources are written on the page itself, so it no longer depends on its
// node for them.
std::shared_ptr<PDFObjectDictionary> PdfPage::BuildDictionary() {
  auto page = std::make_shared<PDFObjectDictionary>();
  page->Set("Type", PDFObjectName("Page"));
  // A page put into the tree from a dictionary without Parent names its node too.
  if (GetParentNode()) {
    // The node comes before the Parent entry as read, which still names the old node after a page
    // has moved.
    page->Set("Parent", GetParentNode()->GetOwnReference());
  } else if (GetParentReference()) {
    page->Set("Parent", *GetParentReference());
  }
  if (resources_) {
    // Resources held by reference stay a reference: the object stays reachable, so the save
    // writes it and this leaf still names it once the saved file is read again.
    if (const PDFObjectDictionary* resources = resources_->Get_Dictionary(&file_)) {
      if (const PDFObjectReference* reference = resources_->GetReference())
        page->Set("Resources", *reference);
      else
        page->Set("Resources", *resources);
    }
  }
  page->Set("MediaBox", PDFObjectArray(mediaBox_));
  page->Set("CropBox", PDFObjectArray(cropBox_));
  if (!bleedBox_.IsEmpty()) page->Set("BleedBox", PDFObjectArray(bleedBox_));
  if (!trimBox_.IsEmpty()) page->Set("TrimBox", PDFObjectArray(trimBox_));
  if (!artBox_.IsEmpty()) page->Set("ArtBox", PDFObjectArray(artBox_));
  page->Set("Rotate", PDFObjectInt(rotate_));
  if (annots_ && !annots_->IsEmpty()) {
    if (auto reference = annots_->MakeIndirect(file_)) page->Set("Annots", *reference);
  }
  if (userUnit_ != 1.0f) page->Set("UserUnit", PDFObjectReal(userUnit_));
  if (contents_) page->Set("Contents", *contents_);
  // No key here can replace one set above, because LoadEntry keeps the keys it reads itself out of
  // this map.
  for (const auto& [key, value] : GetOtherEntries()) page->Set(key, *value);
  return page;
}

// The number stays the same, so a Kids array that names this page needs no change.
void PdfPage::Save() { file_.SetIndirectObject(BuildDictionary(), GetOwnReference().GetNumber()); }

}  // namespace Core
