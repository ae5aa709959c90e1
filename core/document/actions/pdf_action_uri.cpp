/*
 * Keeps a link target as raw bytes: loading takes them from a literal or hex string, and writing
 * puts out a literal whichever form was read.
 */
#include "core/document/actions/pdf_action_uri.h"

#include "core/objects/model/pdf_objects.h"

namespace Core {

PDFActionURI::PDFActionURI(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary& loaded)
    : PDFAction(file, catalog, &loaded, kURI) {
  const PDFObject* uri = GetResolved("URI");
  // A missing entry or one of another kind leaves uri_ empty.
  if (uri && (uri->GetType() == EPOT_Literal || uri->GetType() == EPOT_HexString))
    uri_ = static_cast<const PDFObjectString&>(*uri).GetBytes();
}

PDFActionURI::PDFActionURI(IObjectStore& file, CPDF_Root* catalog, std::string uri)
    : PDFAction(file, catalog, nullptr, kURI), uri_(std::move(uri)) {}

void PDFActionURI::WriteEntries(PDFObjectDictionary& dictionary) const {
  WriteKindName(dictionary);
  dictionary.Set("URI", std::make_unique<PDFObjectLiteral>(uri_));
}

}  // namespace Core
