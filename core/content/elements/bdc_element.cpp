/*
 * Reads, draws and writes a marked-content sequence that carries properties. The constructor used
 * decides the form: a tag with a copied dictionary, a tag with a resource name, or an
 * optional-content membership, which takes precedence when writing. Picking, drawing and writing
 * of the content itself are left to the base sequence, with checks or operators put around them.
 */
#include "core/content/elements/bdc_element.h"

#include "core/content/elements/content_visibility.h"
#include "core/content/elements/editable_page_element_visitor.h"
#include "core/content/elements/page_element_visitor.h"
#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {
namespace {

bool IsName(const PDFObject* object, std::string_view name) {
  return object && object->GetType() == EPOT_Name && static_cast<const PDFObjectName*>(object)->Is(name);
}

}  // namespace

BDCElement::BDCElement(std::string tag, const PDFObjectDictionary* properties)
    : tag_(std::move(tag)), properties_(properties ? CloneAs(*properties) : nullptr) {}

BDCElement::BDCElement(std::string tag, std::string propertiesName)
    : tag_(std::move(tag)), propertiesName_(std::move(propertiesName)) {}

BDCElement::BDCElement(std::shared_ptr<Resource> membership) : membership_(std::move(membership)) {}

BDCElement::~BDCElement() = default;

bool BDCElement::IsPageNumberingArtifact() const {
  return tag_ == "Artifact" && properties_ && IsName(properties_->Get("Type"), "Pagination") &&
         IsName(properties_->Get("Subtype"), "Page numbering");
}

bool BDCElement::IsVisible() const {
  // A cast of null gives null, so one test covers both no membership and a membership that does
  // not implement the interface; either way the content is visible.
  const auto* visibility = dynamic_cast<const IContentVisibility*>(membership_.get());
  return !visibility || visibility->IsContentVisible();
}

bool BDCElement::HitTest(const Math::Point& point, PageElement** hit) {
  if (IsPageNumberingArtifact()) {
    // Clears the caller's result, so no earlier hit survives when the artifact is passed over.
    if (hit) *hit = nullptr;
    return false;
  }
  return PageElementSequence::HitTest(point, hit);
}

void BDCElement::Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) {
  if (membership_) {
    out.WriteString("/OC ");
    // Registered, so the resource dictionary written afterwards lists it.
    PDFObjectName::WriteName(out, resources.AddResource(membership_));
  } else {
    PDFObjectName::WriteName(out, tag_);
    out.WriteString(" ");
    if (properties_) {
      properties_->Save(out);
    } else {
      PDFObjectName::WriteName(out, propertiesName_);
    }
  }
  out.WriteString(" BDC\n");
  // The content goes between BDC and EMC to keep the operators paired. Visibility is not
  // consulted, so hidden content is still written.
  PageElementSequence::Write(out, resources, written, file);
  out.WriteString("EMC\n");
}

void BDCElement::Draw(const DrawContext& context, const bool& cancel) {
  if (IsVisible()) PageElementSequence::Draw(context, cancel);
}

void BDCElement::Accept(EditablePageElementVisitor& visitor) { visitor.VisitBDC(*this); }

void BDCElement::Accept(PageElementVisitor& visitor) const { visitor.VisitBDC(*this); }

}  // namespace Core
