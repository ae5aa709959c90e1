#pragma once
// What the document needs of the services built above it: its pages, its interactive form, its
// optional content and its caret. Each is a narrow interface here, implemented by the subsystem
// that owns the service; page_stub.h gives the least versions a document can load and save with.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/math/point.h"
#include "core/document/document/repository.h"
#include "core/objects/crypt/pdf_file_security.h"

namespace Core {

class CPDF_Root;
class Document;
class IObjectStore;
class PDFObject;
class PDFObjectDictionary;
class SaveContext;
class PDFObjectReference;
class PdfPage;
class RasterImage;

// One page of the document's page list, over its leaf of the page tree.
class IDocumentPage {
 public:
  virtual ~IDocumentPage() = default;
  virtual PdfPage& GetLeaf() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsModified() const = 0;
  virtual void Load() = 0;
  // Writes the annotations back into the page's objects.
  virtual void SaveAnnotations() = 0;
  // Writes content stream and resources back; clears the modified mark.
  virtual void SaveContent() = 0;
  virtual void SaveResources() = 0;
  // Drops the loaded content and annotations.
  virtual void Unload() = 0;
  // What a save loads to write a page and lets go after: the content and resources only. The
  // annotations the page has read stay its own, for undo steps and views hold them.
  virtual void LoadContent() = 0;
  virtual void UnloadContent() = 0;
  // Tells the images of the loaded content where the page draws them, for optimised save `save`;
  // a page without parsed content has nothing to tell.
  virtual void NoteImagePlacements(std::uint64_t /*save*/) {}
  // The crop box in device units (96 per inch, times UserUnit), turned for Rotate 90 and 270.
  virtual Math::Point GetRotatedSize() const = 0;
  // A modified page writes its content and its leaf on the next save.
  virtual void SetModified(bool modified) = 0;
  // A page whose dictionary changed but whose content did not (a page copied in as stored): it
  // counts as modified, and the next save writes its leaf with its content and resources as they
  // are, without parsing them, unless the page is loaded then (whoever loaded it may have changed
  // its content) or a later SetModified(true) asked for the content again.
  virtual void SetDictionaryModified() { SetModified(true); }
  virtual bool IsContentModified() const { return IsModified(); }
  // Writes the leaf as it stands; clears the modified mark.
  virtual void SaveDictionary() { SaveContent(); }
  // Drops the cached rendering, so the page is drawn anew.
  virtual void Invalidate() = 0;
};

// The background loader of the document's pages. The document owns it, makes it before its pages
// and cancels it before its pages go (closing or loading again); pages reach it through
// Document::GetPageLoader.
class IPageLoader {
 public:
  virtual ~IPageLoader() = default;
  // Forgets every queued page and waits for the page being loaded, if any.
  virtual void CancelAll() = 0;
};

// The worker threads that fill the pages' prepared renderings. The document makes it with its
// page list and stops it (queue emptied, threads joined) before its pages go.
class IPageRenderer {
 public:
  virtual ~IPageRenderer() = default;
  // For good: the renderer takes no work afterwards.
  virtual void Stop() = 0;
};

// The thread that fills the pages' prepared thumbnails; runs only while it has work.
class IThumbRenderer {
 public:
  virtual ~IThumbRenderer() = default;
  // Forgets every queued page and waits for the page being drawn, if any.
  virtual void CancelAll() = 0;
};

// The interactive form of the document.
class IDocumentForm {
 public:
  virtual ~IDocumentForm() = default;
  virtual bool HasPendingSignatures() const = 0;
  // A save begins: the waiting signatures take its time as their signing time.
  virtual void StampPendingSignatures() {}
  // Signs, in the written file, the waiting signature field it was written with placeholders for
  // (one per write: the others wait for an update of their own). False when that signing fails.
  virtual bool SignPendingSignatures(const std::filesystem::path& file, SaveContext& context) = 0;
  virtual void ClearPendingSignatures() = 0;
  // Writes a new form dictionary as an indirect object and answers its reference; null when the
  // catalog's entry is to stay as it is.
  virtual std::shared_ptr<PDFObjectReference> Write(IObjectStore& file) = 0;
};

// The optional-content properties (layers) of the document.
class IDocumentOptionalContent {
 public:
  virtual ~IDocumentOptionalContent() = default;
  // Writes the properties; the catalog's OCProperties entry becomes the reference answered.
  virtual std::shared_ptr<PDFObjectReference> Save() = 0;
};

// The caret and selection of the document.
class IDocumentCaret {
 public:
  virtual ~IDocumentCaret() = default;
  virtual void ResetSelection() = 0;
  virtual void RefreshSelection() = 0;
  // Hides the selection and ends the calling thread's binding of the caret to the pages; a
  // caret without bindings has nothing to do.
  virtual void Detach() {}
};

// The appearances the program carries for notes and standard stamps, built into forms of the
// document on first use and kept for its lifetime (core/annots/appearance_streams). Every call
// may come from any thread.
class IPredefinedAppStreams {
 public:
  virtual ~IPredefinedAppStreams() = default;
  // The note icon (normal, down) as a drawing of its form; the same element on every call.
  virtual std::shared_ptr<RasterImage> GetNoteIcon() = 0;
  virtual std::shared_ptr<RasterImage> GetNoteIconDown() = 0;
  // The standard stamp of an index (0..17; any other index draws as 0), built now when missing;
  // empty when it cannot be built.
  virtual std::shared_ptr<RasterImage> GetStampAppearance(std::int32_t index) = 0;
  // The stamp when it is built; otherwise empty at once, and it is built in the background.
  virtual std::shared_ptr<RasterImage> PeekStampAppearance(std::int32_t index) = 0;
  // For good: no stamp is built afterwards; waits for the one being built. The document calls
  // it before its repository closes.
  virtual void Stop() = 0;
};

// The header and footer items of one document (core/page/headers_footers): kept outside the
// pages' content while the document is open, written into every page of their set as artifacts
// by a save and recognised from them again as pages load.
class IDocumentColontitles {
 public:
  virtual ~IDocumentColontitles() = default;
  // Whether a page that loads is examined for stored items (set unless saving or comparing).
  virtual void SetRecogniseOnLoad(bool recognise) = 0;
  // Whether a page that loads loses the stored artifacts that show an existing item (saving).
  virtual void SetStripKnownOnLoad(bool strip) = 0;
  // Before pages are written: until FinishSave a page that loads is not examined but loses the
  // stored artifacts that show an existing item; the pages of each item's set are marked modified
  // together and the items' forms are built. A recognition under way on another thread ends
  // first, so that every item it finds has its form.
  virtual void PrepareForSave() = 0;
  // Drops every item.
  virtual void Clear() = 0;
  // After a save, with no lock of it held: pages that load are examined again. When the file was
  // written the items are dropped (they stand in its pages) and the pages still loaded are read
  // again, so that the items are recognised anew; a page another thread loads meanwhile finds
  // either the items or recognition, never neither.
  virtual void FinishSave(bool written) = 0;
};

// How a document makes its services; empty members take the least versions of page_stub.h.
struct DocumentServices {
  std::function<std::unique_ptr<IDocumentPage>(Document&, PdfPage&)> createPage;
  // Without it pages have no background loader.
  std::function<std::unique_ptr<IPageLoader>(Document&)> createPageLoader;
  // Without them pages have no background rendering.
  std::function<std::unique_ptr<IPageRenderer>(Document&)> createPageRenderer;
  std::function<std::unique_ptr<IThumbRenderer>(Document&)> createThumbRenderer;
  // Built with the resolved AcroForm dictionary, or null when the catalog has none.
  std::function<std::unique_ptr<IDocumentForm>(Document&, const PDFObjectDictionary*)> createForm;
  // Built from the catalog's OCProperties entry when it has one; a failure leaves the document
  // without optional content. Without this service the entry is kept as read.
  std::function<std::shared_ptr<IDocumentOptionalContent>(Document&, const PDFObject&)> createOptionalContent;
  std::function<std::unique_ptr<IDocumentCaret>(Document&)> createCaret;
  // One header/footer manager per document, made with it; without it the document has no items.
  std::function<std::shared_ptr<IDocumentColontitles>(Document&)> createColontitles;
  // Made with each loaded repository; without it the document has no built-in appearances.
  std::function<std::unique_ptr<IPredefinedAppStreams>(Document&)> createPredefinedAppStreams;
  // Builds the security handler of an encrypted file; without one an encrypted file cannot be read.
  SecurityHandlerFactory securityHandlerFactory;
  // How the document's repository makes resources, one factory per kind (see repository.h).
  ResourceFactories resourceFactories;
};

}  // namespace Core
