#pragma once
// One open PDF document: its file, catalog, page tree and page list, and the services that hang
// on them. Load turns a file into this object graph; Save and SaveTo commit every pending change
// into PDF objects and write a complete new file. The page-list operations change the page tree
// and the page list together.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/document/catalog/catalog.h"
#include "core/document/document/detached_page.h"
#include "core/document/document/document_services.h"
#include "core/document/document/inherited_page_attributes.h"
#include "core/document/document/reference_map.h"
#include "core/document/history/action_history.h"
#include "core/document/info/document_author_info.h"
#include "core/document/page_tree/page_tree.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/file/pdf_file_object_table.h"
#include "platform/wide_path.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class EmbeddedFileManager;
class Image;
class InsertPageContext;
class Resource;
class XObjectForm;
class FileInfo;
class PDFOutlineHierarchy;
class PDFPageLabels;
class PDFObject;
class SaveContext;

class Document {
 public:
  // Results of Save and SaveTo.
  enum SaveResult : std::uint32_t {
    kSaved = 0,
    // Copy-only done, or the target cannot be opened for writing (the document keeps a usable file).
    kCopiedOrTargetNotWritable = 1,
    kNoTemporaryFile = 2,
    // Cancelled through the save context.
    kCancelled = 3,
    // Committing or writing failed, whatever the failure; the target is as it was.
    kWriteFailed = 4,
    // The written file could not be flushed or put in place; the target is as it was. Save goes on
    // with the document's own file, SaveTo with the written file.
    kReplaceFailed = 5,
    // Copy-only: the document's file could not be copied to the target.
    kCopyFailed = 6,
    kReopenFailed = 0x80000000u,
    kOwnFileLost = 0x80000001u,
  };

  // What a written file brings with it: its cross-reference table and the offset of its section,
  // whether that is a cross-reference stream, and the changed objects as they were written.
  struct WrittenFile {
    std::unique_ptr<CPDF_Xref_Table> table;
    std::int64_t sectionOffset = 0;
    bool streamSection = false;
    IndirectObjectTable::Objects objects;
    // Every section the save wrote, oldest first, and whether the first was appended to the
    // file's own bytes (a signed file) rather than begin a whole new file.
    std::vector<std::int64_t> sections;
    bool appendedToOwnBytes = false;
  };
  // Writes the whole document into an open, empty file; raises or answers false on failure. With
  // `written` holding an earlier write of the same save, whose bytes the file holds, it appends
  // an update of what changed since (a further new signature).
  using FileWriterFunction =
      std::function<bool(PDFFile& file, FileHandle& target, SaveContext& context, WrittenFile& written)>;

  explicit Document(DocumentServices services = {});
  virtual ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  virtual void OnModified() {}

  // False only when the password request said false; raises on every other failure.
  bool Load(const std::filesystem::path& path);
  // The target becomes the document's file.
  std::uint32_t Save(const std::filesystem::path& target, bool copyOnly, SaveContext& context);
  // Writes a copy; the document keeps its file, except with copy-only, which moves it as Save does.
  std::uint32_t SaveTo(const std::filesystem::path& target, bool copyOnly, SaveContext& context);
  // Writes every pending change into PDF objects: 0 done, 3 cancelled.
  int CommitObjectChanges(SaveContext& context);
  bool CopyFileTo(const std::filesystem::path& path);
  void CloseFile();
  void SetFileWriter(FileWriterFunction writer) { writer_ = std::move(writer); }

  std::wstring GetFileName() const { return Platform::FromPath(path_); }
  std::filesystem::path GetFilePath() const { return path_; }
  // Whether the file is read with a protection, as its security handler knows it (the trailer's
  // Encrypt entry when the handler is not the standard one).
  bool IsEncrypted() const;
  bool IsLoaded() const { return loaded_; }
  // Why the last save failed while writing, in the core's own short words; empty when it did not
  // fail there (the result code alone then says what went wrong).
  const std::string& GetLastSaveError() const { return saveError_; }

  PDFFile& GetPDFFile() { return *file_; }
  std::shared_ptr<CPDF_Root> GetRoot() const { return root_; }
  PDFPageTree* GetPageTree() const { return pageTree_.get(); }
  IDocumentForm* GetAcroForm() const { return loaded_ ? form_.get() : nullptr; }
  ActionHistory& GetActionHistory() { return history_; }
  // The caret and selection of the document's text (Core::CCaret with the engine's services).
  IDocumentCaret& GetCaret() const { return *caret_; }
  // The document's header/footer manager; null when the services make none.
  IDocumentColontitles* GetColontitleManager() const { return colontitles_.get(); }
  // The background loader of the pages; null when the services make none.
  IPageLoader* GetPageLoader() const { return pageLoader_.get(); }
  // The background renderers of the pages; null when the services make none.
  IPageRenderer* GetPageRenderer() const { return pageRenderer_.get(); }
  IThumbRenderer* GetThumbRenderer() const { return thumbRenderer_.get(); }
  // The optional-content properties; empty when the document has none.
  std::shared_ptr<IDocumentOptionalContent> GetOCProperties() const { return ocProperties_; }
  // The store of shared page resources, made when the document loads; null before.
  std::shared_ptr<Repository> GetRepository() const { return repository_; }
  // The built-in note and stamp appearances of the loaded document; null without the service.
  IPredefinedAppStreams* GetPredefinedAppStreamsMan() const { return predefinedAppStreams_.get(); }
  // The attachments, read from the EmbeddedFiles name tree when the document loads; null before.
  EmbeddedFileManager* GetEmbeddedFileManager() const { return attachments_.get(); }
  // The outline, built at the first call after a load or a save (so that a document whose outline
  // nobody looks at reads and adds nothing for it); its groups go into the action history. Null
  // before a load.
  PDFOutlineHierarchy* GetOutlines();
  // The page labels as read when the document loaded; without labels when they are unusable.
  const PDFPageLabels* GetPageLabels() const { return labels_.get(); }
  // The document information, written afresh at every save.
  std::shared_ptr<FileInfo> GetFileInfo() const { return info_; }
  // What loading and saving stamp into the information (nothing by default).
  void SetAuthorInfo(DocumentAuthorInfo author) { authorInfo_ = std::move(author); }

  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  IDocumentPage* GetPage(int index) const;
  int GetPageIndex(const IDocumentPage* page) const;
  // Number counted from 1 of the first page whose leaf is the object; -1 when none.
  int GetPageNumberByObject(const PDFObject& object) const;
  // (0, 0) for an index outside the pages.
  Math::Point GetPageSize(int index) const;

  // Page-list operations. An index names a page of the list, -1 the place in front of the first
  // page; the page goes right after the page at the index, into the node that holds its leaf (the
  // first page's node for -1). An index outside the list raises std::out_of_range before anything
  // changes. Each raises the pages-changed signal at its end.
  //
  // Builds a page from a Page dictionary of this document's file, completed from `inherited`
  // where neither the dictionary nor its new node sets an attribute. Raises
  // CPages_Tree_Element_Exception when the reference names no dictionary.
  void InsertNewPage(const PDFObjectReference& reference, int index,
                     const InheritedPageAttributes* inherited = nullptr);
  // Puts a page taken out by DeletePage back; its modified mark changes only when the leaf now
  // has another parent than the one its dictionary names, so that the leaf is written anew.
  void InsertPage(DetachedPage page, int index);
  // Takes the page and its leaf out; nodes left empty leave the tree.
  DetachedPage DeletePage(int index);
  // The page lands right after the page that was at `to`: moving forward it ends at `to`, moving
  // backward at `to` + 1. A `from` outside the list, or equal to `to`, changes nothing.
  void MovePage(int from, int to);
  // Copying from another document (or this one). Copies are made in this document's file as new
  // objects; the source is only read.
  //
  // Deep copy of what `reference` names in the source's file, every reference inside rewritten to
  // its copy; `map` says what is copied already or replaced. A stream whose data cannot be read
  // becomes a null object. Raises CObjects_Exception (16) for an object that is a reference.
  std::shared_ptr<PDFObjectReference> CloneExternalObject(Document& source, const PDFObjectReference& reference,
                                                          ReferenceMap& map);
  // The same for a value held directly by a source object (a stream's copy is made for a stream).
  std::unique_ptr<PDFObject> CloneExternalValue(Document& source, const PDFObject& value, ReferenceMap& map);
  // Copies the source's pages (indices from 0, in list order, repeats allowed) in after the page
  // at `index` (-1: in front of the first page). Links to source pages not in the list become
  // null; pages keep what they inherited in the source. Raises std::out_of_range before anything
  // changes for an index outside either list.
  bool InsertPages(Document& source, int index, const std::vector<int>& pages, InsertPageContext& progress);
  // A new form of this document drawing the source's page (its content, own Resources and
  // MediaBox, turned by its /Rotate); empty for an index outside the source's pages.
  std::shared_ptr<XObjectForm> CreateFormXObjectFromPage(Document& source, int index);
  // The resource of the source written, copied here, and made the content of the first page,
  // whose boxes become the form's box. False when the resource does not write to a reference or
  // there is no first page to take it.
  bool ImportFormAsFirstPage(const std::shared_ptr<Resource>& resource, Document& source);

  // Images on pages.
  //
  // A form drawing the image over a box of its pixel size.
  std::shared_ptr<XObjectForm> CreateFormXObjectFromImage(const std::shared_ptr<Image>& image);
  // The image stretched over the page's crop box; nothing for an index outside the pages.
  void AddImageToPage(int index, const std::shared_ptr<Image>& image);
  // The image at its physical size (pixels at its resolution) on the first page, whose boxes
  // become the image's; `softMask` may be null.
  void FillFirstPageWithImage(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& softMask);

  // Drawing a page onto a target of the imaging library, loading it when needed; false when the
  // index has no page object. Raises CRendering_Exception (77) for an index outside the pages.
  bool Draw(int index, const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
            const Math::Matrix& extra, bool content, bool annotations);
  // The page's cached rendering (or its content) drawn on the target as the view shows it; no
  // loading. Raises CRendering_Exception (77) for an index outside the pages.
  bool PagePixelCopy(int index, const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                     const Math::Rectangle& visible, const Math::Point& origin);

  boost::signals2::connection ConnectPagesChanged(const std::function<void()>& slot) {
    return pagesChanged_.connect(slot);
  }

 protected:
  // Asked once per load, after the file's structure and security handler are read: true when
  // the handler can decrypt the file (no password needed, or one it accepted was given to it).
  virtual bool RequestPassword() = 0;

 private:
  void LoadRoot();
  void LoadPagesTree();
  void BuildPageList();
  // Stops the renderers and cancels the loader, so that no thread works on the pages.
  void StopPageThreads();
  void BuildPageList(PDFPageNode& node);
  void LoadForm();
  void LoadOptionalContent();
  void CheckPageIndex(int index, const char* function) const;
  // The node a page goes into for the index, and the leaf it follows there (null for the front).
  PDFPageNode& TargetNode(int index, PdfPage*& after) const;
  std::unique_ptr<IDocumentPage> CreatePage(PdfPage& leaf);
  // InsertNewPage up to its mark: the page placed in tree and list, not yet marked or signalled.
  IDocumentPage& PlaceNewPage(const PDFObjectReference& reference, int index, const InheritedPageAttributes* inherited);
  void LoadAttachments();
  // Mends what the outline's First/Next chain shows to be wrong, and lists the mends among the
  // file's repairs. One that cannot be read is replaced by an empty one and set aside, to be
  // written back as read unless the empty one gets items.
  void LoadOutlines();
  void LoadPageLabels();
  void LoadFileInfo();
  // Commits the changes and writes the whole document into `output`, an open, empty file.
  // `update`: the output holds the last write of this save, and an update follows it.
  std::uint32_t WriteTemporary(FileHandle& output, SaveContext& context, bool update = false);
  // Signs the new signatures in the written file at `path`, one per update: each after the first
  // in an update of its own appended to the file the one before it signed.
  std::uint32_t SignWrittenFile(const std::filesystem::path& path, SaveContext& context);
  // Reads from now on from `file`, the file just written, with its table and with the security
  // settings it was written with.
  bool ReadFrom(const std::filesystem::path& file);
  void DropPrivateCopy();
  std::uint32_t SaveCopyOnly(const std::filesystem::path& target);

  DocumentServices services_;
  CriticalSection lock_;
  std::unique_ptr<PDFFile> file_;
  bool loaded_ = false;
  std::unique_ptr<IDocumentCaret> caret_;
  ActionHistory history_;
  // Its items are drawn by the page threads and refer to pages and the repository: it goes after
  // the threads stop and the history is cleared, before the repository closes.
  std::shared_ptr<IDocumentColontitles> colontitles_;
  std::shared_ptr<CPDF_Root> root_;
  std::unique_ptr<PDFPageTree> pageTree_;
  std::unique_ptr<IDocumentForm> form_;
  std::shared_ptr<IDocumentOptionalContent> ocProperties_;
  std::shared_ptr<Repository> repository_;
  // Built against repository_: goes before it closes.
  std::unique_ptr<IPredefinedAppStreams> predefinedAppStreams_;
  std::unique_ptr<EmbeddedFileManager> attachments_;
  // Declared after the history: the history's outline steps hold its nodes and go first.
  std::unique_ptr<PDFOutlineHierarchy> outlines_;
  // The catalog's Outlines entry that could not be read; null when it could.
  std::unique_ptr<CPDF_Dictionary> unreadOutlines_;
  // Counts the optimised saves, so that each one notes the images' uses afresh.
  std::uint64_t optimisedSaves_ = 0;
  std::unique_ptr<PDFPageLabels> labels_;
  std::shared_ptr<FileInfo> info_;
  DocumentAuthorInfo authorInfo_;
  // Declared before the pages: it is cancelled before they go and outlives them.
  std::unique_ptr<IPageLoader> pageLoader_;
  std::unique_ptr<IPageRenderer> pageRenderer_;
  std::unique_ptr<IThumbRenderer> thumbRenderer_;
  std::vector<std::unique_ptr<IDocumentPage>> pages_;
  boost::signals2::signal<void()> pagesChanged_;
  FileWriterFunction writer_;
  WrittenFile written_;
  std::string saveError_;
  // The document's file as the user knows it.
  std::filesystem::path path_;
  // When a written copy could not be put in place, the written file the document goes on with,
  // in the core's temporary folder; deleted once the document moves on.
  std::filesystem::path privateCopy_;
};

}  // namespace Core
