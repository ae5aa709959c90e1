// Pages and resources of another document turned into forms of this one.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/objects/model/pdf_objects.h"
#include "core/page/copy/page_for_content.h"
#include "core/page/page/page.h"

namespace Core {

namespace {

bool IsWhiteSpace(std::uint8_t c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == 0; }

// The decoded bytes of the stream the reference names, appended; nothing for anything else or
// for data that cannot be decoded.
void AppendDecoded(PDFFile& file, const PDFObject& value, std::vector<std::uint8_t>& out) {
  if (value.GetType() != EPOT_Reference) return;
  PDFObject* object = file.LoadObjByRef(static_cast<const PDFObjectReference&>(value));
  if (object->GetType() != EPOT_Stream) return;
  try {
    const std::string data = static_cast<PDFObjectStream&>(*object).GetData(&file);
    out.insert(out.end(), data.begin(), data.end());
  } catch (const std::runtime_error&) {
    // A stream that cannot be read adds nothing.
  }
}

// A page's content, one stream or an array of them, as one decoded byte sequence. Tokens never
// span two streams, but the last of one and the first of the next may touch: a line feed keeps
// them apart.
std::vector<std::uint8_t> DecodedContent(PDFFile& file, const PDFObject* contents) {
  std::vector<std::uint8_t> out;
  if (!contents) return out;
  const PDFObject* resolved = contents->Resolve(&file);
  if (resolved && resolved->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*resolved);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const std::size_t before = out.size();
      AppendDecoded(file, *array.Get(i), out);
      if (out.size() > before && !IsWhiteSpace(out.back())) out.push_back('\n');
    }
  } else {
    AppendDecoded(file, *contents, out);
  }
  return out;
}

std::unique_ptr<PDFObjectArray> MatrixArray(const Math::Matrix& matrix) {
  const Math::MatrixElements m = matrix.GetElements();
  auto array = std::make_unique<PDFObjectArray>();
  for (const float value : {m.a, m.b, m.c, m.d, m.e, m.f}) array->Add(std::make_unique<PDFObjectReal>(value));
  return array;
}

}  // namespace

std::shared_ptr<XObjectForm> Document::CreateFormXObjectFromPage(Document& source, int index) {
  // Forms live in the repository of a loaded document.
  if (index < 0 || index >= source.GetPageCount() || !repository_) return nullptr;
  PDFFile& from = source.GetPDFFile();
  PDFFile::AccessGuard access(from);
  const PdfPage& leaf = source.GetPage(index)->GetLeaf();
  const PDFObject* page = from.LoadObjByRef(leaf.GetOwnReference());
  const PDFObject* contents = page->GetType() == EPOT_Dictionary
                                  ? static_cast<const PDFObjectDictionary&>(*page).Get("Contents")
                                  : leaf.GetContents();

  auto stream = std::make_shared<PDFObjectStream>(DecodedContent(from, contents), FilterCode::Flate);
  stream->SetState(StreamState::Decoded);
  stream->SetReleasable(false);
  stream->Set("Type", std::make_unique<PDFObjectName>("XObject"));
  stream->Set("Subtype", std::make_unique<PDFObjectName>("Form"));
  // What the page inherits from its nodes counts as much as its own entries: a page without its
  // own MediaBox would otherwise give a form that shows nothing.
  ReferenceMap map;
  if (CPDF_Dictionary* resources = leaf.GetResources(); resources && !resources->IsEmpty()) {
    if (const PDFObjectReference* reference = resources->GetReference()) {
      stream->Set("Resources", CloneAs(*CloneExternalObject(source, *reference, map)));
    } else {
      stream->Set("Resources", CloneExternalValue(source, *resources->GetDirect(), map));
    }
  }
  const Math::Rectangle box = leaf.GetMediaBox();
  stream->Set("BBox", std::make_unique<PDFObjectArray>(box));
  // The form shows the page turned as /Rotate shows it, its box from the same corner.
  Math::Matrix matrix;
  matrix.RotateRectangle(static_cast<float>(leaf.GetRotate()), box, true);
  stream->Set("Matrix", MatrixArray(matrix));
  auto group = std::make_unique<PDFObjectDictionary>();
  group->Set("S", std::make_unique<PDFObjectName>("Transparency"));
  group->Set("I", std::make_unique<PDFObjectBool>(true));
  stream->Set("Group", std::move(group));

  const std::shared_ptr<PDFObjectReference> reference = file_->AddIndirectObject(stream);
  auto form = std::make_shared<XObjectForm>();
  form->Load(reference.get(), repository_.get());
  return form;
}

bool Document::ImportFormAsFirstPage(const std::shared_ptr<Resource>& resource, Document& source) {
  if (!resource || !repository_) return false;
  const std::unique_ptr<PDFObject> written = resource->Save(source.GetRepository().get());
  if (!written || written->GetType() != EPOT_Reference) return false;
  ReferenceMap map;
  const std::shared_ptr<PDFObjectReference> copy =
      CloneExternalObject(source, static_cast<const PDFObjectReference&>(*written), map);
  auto form = std::make_shared<XObjectForm>();
  form->Load(copy.get(), repository_.get());

  auto* page = dynamic_cast<Page*>(GetPage(0));
  if (!page) return false;
  LoadPageForContent(*this, *page);
  {
    Page::ContentLock lock(*page);
    page->GetRepository().SetParent(form->GetResources(), false);
    PageElementSequence& content = lock.GetContent();
    while (content.GetCount() > 0) content.Remove(content.GetChild(content.GetCount() - 1));
    if (const auto& elements = form->GetContent()) {
      while (elements->GetCount() > 0) content.Append(elements->Remove(elements->GetChild(0)));
    }
  }
  PdfPage& leaf = page->GetLeaf();
  const Math::Rectangle box = form->GetFormBBox();
  leaf.SetMediaBox(box);
  leaf.SetArtBox(box);
  leaf.SetBleedBox(box);
  leaf.SetCropBox(box);
  leaf.SetTrimBox(box);
  page->SetModified(true);
  return true;
}

}  // namespace Core
