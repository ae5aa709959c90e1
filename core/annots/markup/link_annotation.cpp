/*
 * Reads a link's entries into typed fields and writes them back over the dictionary the link came
 * from. Load takes an entry only when its type fits, and Save builds the entries from the fields,
 * merges them into the loaded dictionary and detaches those the link no longer holds. The setters
 * change a field and then call Annotation::Touch, so that the next Save writes the link.
 */
#include "core/annots/markup/link_annotation.h"

#include "core/annots/annotations/border_style.h"
#include "core/annots/markup/dropped_from_file.h"
#include "core/annots/markup/rewritten_dictionary.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/catalog/catalog.h"
#include "core/document/document/repository.h"
#include "core/document/names/destination.h"
#include "core/document/names/named_destinations.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

namespace {

// The index is the HighlightMode value, so the order has to follow the enum: Load stores the index
// of the matching name and Save looks the name up by it. H /O is index 2, kOutline.
constexpr const char* kModeNames[] = {"N", "I", "O", "P"};

}  // namespace

LinkAnnotation::LinkAnnotation(Repository* repository, CPDF_Root* catalog)
    : Annotation(repository, kLink), catalog_(catalog), borderStyle_(std::make_shared<BorderStyle>()) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  // Without a repository or its file actions_ stays null; Load and Save both test for that.
  if (file) actions_ = std::make_shared<PDFActionTree>(*file, catalog);
  // Black, without touching the date or the modified mark of a link about to be loaded.
  SetColor(0x000000);
  SetModified(false);
}

LinkAnnotation::~LinkAnnotation() = default;

bool LinkAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!Annotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  // The constructor's default goes first, so a BS that is present but unusable leaves no style at
  // all, and GetBorderWidth then answers the base's width.
  borderStyle_.reset();
  const PDFObject* action = dictionary.Get("A");
  if (action) {
    const PDFObject* resolved = action->Resolve(file);
    // The resolved object only serves the type test; the tree is given the entry as found. An A
    // that is no dictionary is passed over without raising, yet still keeps Dest from being read.
    if (resolved && resolved->GetType() == EPOT_Dictionary && actions_)
      actions_->Load(CPDF_Dictionary(action, AnnotationError::WrongEntry, "Link annotations: A not a dictionary"));
  } else if (const PDFObject* dest = dictionary.Get("Dest")) {
    const NameTree* tree = catalog_ ? &catalog_->GetNameTrees().GetDests() : nullptr;
    CPDF_Named_Destinations* named = catalog_ ? catalog_->GetNamedDestinations() : nullptr;
    if (std::unique_ptr<CPDF_Destination> read = ReadDestinationEntry(*dest, file, tree, named))
      destination_ = std::move(read);
  }
  const PDFObject* mode = dictionary.Get("H");
  if (mode && mode->GetType() == EPOT_Name) {
    const std::string& name = static_cast<const PDFObjectName&>(*mode).GetName();
    // An unknown name leaves highlightMode_ as it was, kNone on a new link, which Save writes as
    // /N.
    for (std::int32_t i = 0; i < 4; ++i) {
      if (name == kModeNames[i]) highlightMode_ = i;
    }
  }
  const PDFObject* uri = dictionary.Get("PA");
  if (uri && uri->GetType() == EPOT_Dictionary) uriAction_ = CloneAs(static_cast<const PDFObjectDictionary&>(*uri));
  const PDFObject* quads = dictionary.Get("QuadPoints");
  quads = quads ? quads->Resolve(file) : nullptr;
  if (quads && quads->GetType() == EPOT_Array) quadPoints_ = CloneAs(static_cast<const PDFObjectArray&>(*quads));
  const PDFObject* style = dictionary.Get("BS");
  const PDFObject* resolvedStyle = style ? style->Resolve(file) : nullptr;
  if (resolvedStyle && resolvedStyle->GetType() == EPOT_Dictionary) {
    auto read = std::make_shared<BorderStyle>();
    if (read->Load(static_cast<const PDFObjectDictionary&>(*resolvedStyle), file)) borderStyle_ = std::move(read);
  } else if (!style) {
    // Only a missing BS falls back to the base's border: its width, or 1 without one. A border 2
    // wide with dashes becomes a dashed style 2 wide.
    const std::shared_ptr<BorderProps>& border = GetBorder();
    borderStyle_ = std::make_shared<BorderStyle>(border ? border->width : 1.0f);
    if (border && !border->dashes.empty()) {
      borderStyle_->SetStyle(BorderStyle::kDashed);
      borderStyle_->SetDashArray(border->dashes);
    }
  }
  return true;
}

std::unique_ptr<PDFObject> LinkAnnotation::Save(PDFObjectArray* array, const PDFObjectReference*) {
  const bool dropped = IsDroppedFromFile(*this, GetRepository() ? GetRepository()->GetPDFFile() : nullptr);
  if (dropped) MarkAppearancesChanged(*this);
  if (!GetReference() || IsModified() || dropped) {
    std::unique_ptr<PDFObjectDictionary> built = BuildDictionary();
    built->Set("Subtype", std::make_unique<PDFObjectName>("Link"));
    // Actions win over the destination, as in Load: a destination set on a link whose action tree
    // is not empty does not reach the file.
    if (actions_ && !actions_->IsEmpty()) {
      if (std::shared_ptr<PDFObjectReference> first = actions_->GetRootDictionary()) built->Set("A", *first);
    } else if (destination_) {
      built->Set("Dest", destination_->ToArray());
    }
    if (highlightMode_ >= 0 && highlightMode_ < 4)
      built->Set("H", std::make_unique<PDFObjectName>(kModeNames[highlightMode_]));
    if (uriAction_) built->Set("PA", *uriAction_);
    if (quadPoints_) built->Set("QuadPoints", *quadPoints_);
    if (borderStyle_) built->Set("BS", borderStyle_->Save());
    std::shared_ptr<PDFObjectDictionary> dictionary = RewrittenDictionary(GetSourceDictionary(), *built, {});
    // The merge keeps loaded entries, so a cleared one would survive it. A link that went from
    // Dest to A has to lose its old Dest here.
    for (const std::string_view key : {"A", "Dest", "H", "PA", "QuadPoints", "BS"}) {
      if (!built->Get(key)) dictionary->Detach(key);
    }
    // A new link has no reference until it is written, and the lines after this block dereference
    // it.
    WriteObject(std::move(dictionary));
    SetModified(false);
  }
  if (array) array->Add(*GetReference());
  return GetReference()->Clone();
}

float LinkAnnotation::GetBorderWidth() const {
  return borderStyle_ ? borderStyle_->GetWidth() : Annotation::GetBorderWidth();
}

void LinkAnnotation::SetDestination(std::shared_ptr<CPDF_Destination> destination) {
  destination_ = std::move(destination);
  Annotation::Touch();
}

void LinkAnnotation::SetBorderWidth(float width) {
  // The style is changed in place, so holders of GetBorderStyle's pointer see the new width.
  if (borderStyle_) {
    borderStyle_->SetWidth(width);
  } else {
    borderStyle_ = std::make_shared<BorderStyle>(width);
  }
  Annotation::Touch();
}

// Any value is stored, but Save writes H only for 0 to 3: a mode of -1 takes the entry out.
void LinkAnnotation::SetHighlightMode(std::int32_t mode) {
  highlightMode_ = mode;
  Annotation::Touch();
}

}  // namespace Core
