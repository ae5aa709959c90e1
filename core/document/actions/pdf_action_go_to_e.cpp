/*
 * Reads a GoToE action once, in its constructor: the destination, the relation to the target, then
 * the embedded file's name. Neither ModelledKeys nor WriteEntries is overridden, so the base class
 * writes S and the other loaded entries back and these fields serve readers only.
 */
#include "core/document/actions/pdf_action_go_to_e.h"

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionGoToE::PDFActionGoToE(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kGoToE) {
  const PDFObjectDictionary* dictionary = GetLoadedDictionary();
  const PDFObject* d = dictionary ? dictionary->Get("D") : nullptr;
  if (!d) {
    KELO_CORE_THROW(COutline_Hierarchy_Exception, NavigationError::ActionEntryMissing,
                    "Core::PDFActionGoToE::PDFActionGoToE", "Required Action.D (GoToE Action)");
  }
  // May stay null: only a missing D raises here, not one that yields no destination.
  destination_ = ReadDestination(*d);
  const PDFObject* t = GetResolved("T");
  if (!t || t->GetType() != EPOT_Dictionary) return;
  const auto& target = static_cast<const PDFObjectDictionary&>(*t);
  const PDFObject* r = target.Get("R");
  if (r && r->GetType() == EPOT_Name) {
    const auto& relation = static_cast<const PDFObjectName&>(*r);
    if (relation.Is("P")) relationship_ = Relationship::kParent;
    if (relation.Is("C")) relationship_ = Relationship::kChild;
  }
  const PDFObject* n = target.Get("N");
  // Needs the relation settled first: N counts when R is C, and is ignored when R is P.
  if (relationship_ == Relationship::kChild && n && (n->GetType() == EPOT_Literal || n->GetType() == EPOT_HexString))
    name_ = static_cast<const PDFObjectString&>(*n).GetBytes();
}

}  // namespace Core
