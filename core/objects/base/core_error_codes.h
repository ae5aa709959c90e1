#pragma once
// The category codes that the core's exceptions carry. A code names the kind of failure, not the
// place: every place that fails the same way raises the same code, and catchers may test it.
// The values are fixed; callers outside the core compare against them.

#include <concepts>
#include <cstdint>

namespace Core {

// Failures of the core as a whole (CCore_Exception).
enum class CoreError : std::int32_t {
  SaveCancelled = 0,  // a save cancelled through its progress context: "Abort save thread"
  NotOffered = 1,  // an operation the object model does not offer
};

// Object wrappers built over an object of the wrong kind (CDocument_Exception). The wrappers raise
// the code their caller chooses, usually one of the caller's own category.
enum class WrapperError : std::int32_t {
  WrongKind = 0,  // a wrapper over the wrong kind
  WrongKindChosenByCaller = 2,  // the same, with the code a caller chose for it
  WrongKindWithoutMessage = 63,  // the same, raised without a message
};

// Output buffers (CBuffer_Exception).
enum class BufferError : std::int32_t {
  CannotReachFile = 5,  // "Flush buffer. Cannot open file." and "... Cannot write to the file"
};

// Files as a whole (CFile_Exception).
enum class FileError : std::int32_t {
  SystemResourceMissing = 6,  // something the system should give is missing: "No temporary directory found"
  BlockedForReading = 7,  // "File is blocked for reading"; stored data that cannot be read again
  NotPdf = 8,  // not a readable PDF file: "PDF header id missing", "File structure is illegal."
};

// A file's encryption (CEncryption_Exception).
enum class EncryptionError : std::int32_t {
  UnsupportedHandler = 90,  // a security handler revision this version cannot read: "Unsupported CryptAlgorithm type"
};

// Tokens and the objects read from them (CToken_Exception).
enum class TokenError : std::int32_t {
  BadCrossReference = 10,  // a cross-reference section that cannot be read: "No find reference or trailer"
  WrongTokenInsteadOfObj = 25,  // "Wrong token instead of obj"
  CannotMakeObject = 26,  // "Cannot make object from token"
  UnexpectedEnd = 27,  // input ends inside a token, array, dictionary or stream
  Unrecognised = 28,  // unknown keyword or tokenizer state; character-map lexing
  TooLong = 29,  // "Token too long"
  UnknownKeyword = 30,  // "Unknown Keyword"
  Unexpected = 31,  // a token that may not stand where it stands: "Unexpected token EOF"
  WrongType = 32,  // "Type other than Int", "Type other than Reference"
};

// The trailer (CTrailer_Exception).
enum class TrailerError : std::int32_t {
  Missing = 13,  // "There is no trailer in file"
  NotDictionary = 14,  // the trailer is not a dictionary
};

// PDF objects (CObjects_Exception; the kind mismatches also with CDocument_Exception).
enum class ObjectError : std::int32_t {
  WrongKind = 16,  // an object of an unexpected kind: "Object type isn't Bool" and its sisters
  WrongSort = 17,  // the right kind, not the expected sort: "PDFObjectStream"
  NumberMismatch = 18,  // "Reference and object number mismatch"
  WrongStreamEntry = 19,  // stream dictionary entries of a wrong kind: "Wrong stream format. Type Filter"
  NotStream = 20,  // a reference that should lead to a stream and does not
  CannotLoad = 22,  // a referenced structure that cannot be loaded: "Reference is not Dictionary"
  CannotSave = 23,  // "Can't save dictionary. Wrong format"; stream data that cannot be compressed
  CannotSaveName = 55,  // "Can not save /Name"
};

// The document catalog (CRoot_Exception; the entries also with CCore_Exception, CDocument_Exception).
enum class RootError : std::int32_t {
  RootMissing = 34,  // "Document Catalog root entry not found"
  WrongEntry = 35,  // catalog entries of a wrong kind; "Document without pages."
  CommitFailed = 36,  // committing object changes before a save failed
};

// Outlines, destinations and actions (COutline_Hierarchy_Exception, PDFActionException,
// CDocument_Exception).
enum class NavigationError : std::int32_t {
  Outline = 37,  // outline structure: "First without Last"; "Wrong Destination", "Wrong Action"
  SiblingNotReference = 38,  // "Prev not EPOT_Reference", "Next not EPOT_Reference"
  Destination = 39,  // "Destination array is broken", "Unknown Destination format"
  ActionEntryMissing = 40,  // a required action entry missing; "Wrong Next Action"
  DestinationNotFound = 89,  // "Cant find destination"
};

// Page labels (CPage_Labels_Exception).
enum class PageLabelsError : std::int32_t {
  CannotLoad = 41,  // "Cannot load page labels"
};

// The page tree (CPages_Tree_Exception and its branches; nodes and pages also CDocument_Exception).
enum class PageTreeError : std::int32_t {
  RootMissing = 43,  // "Missing pages tree root"
  RootNotFound = 44,  // "Pages tree root not found"
  RootCannotLoad = 45,  // "Can't load pages tree root"
  Node = 46,  // page-tree nodes: "Missing page tree node", "Page tree node type isn't Node"
  Element = 49,  // "Cannot find page for deleting", "No or wrong kids", "Must be a dictionary"
  Page = 50,  // page objects: "Page object format error: MediaBox" and its sisters
};

// Content streams (COperand_Exception, COperation_Exception).
enum class ContentError : std::int32_t {
  Operand = 54,  // content operands: "Load_TJ"
  OperationTypeMismatch = 59,  // "Operation type mismatch VectorImage"
};

// Annotations (CAnnotations_Exception; wrong entries CDocument_Exception).
enum class AnnotationError : std::int32_t {
  MissingPopup = 60,  // "Missing markup annotation Popup"
  MissingPageView = 61,  // "Page view is missing"
  WrongEntry = 62,  // annotation entries of a wrong kind: "Link annotations: A not a dictionary"
};

// Fonts (CFont_Exception).
enum class FontError : std::int32_t {
  FreeTypeInit = 72,  // "FreeType failed initialization"
  Unsupported = 91,  // a font, face or encoding this version cannot use: "Font kind not supported"
};

// Drawing and typing on a device (CRendering_Exception, CCore_Exception,
// AbsentProperSystemFontException).
enum class GuiError : std::int32_t {
  Rendering = 77,  // "Page image bit-block transfer", "Page drawing to device context error"
  TextExtent = 87,  // "GetTextExtentPoint ERROR"
  NoProperSystemFont = 88,  // no installed font can show a character the user typed or pasted
};

template <class T>
concept CoreErrorEnum = std::same_as<T, CoreError> || std::same_as<T, WrapperError> || std::same_as<T, BufferError> ||
    std::same_as<T, FileError> || std::same_as<T, EncryptionError> || std::same_as<T, TokenError> ||
    std::same_as<T, TrailerError> || std::same_as<T, ObjectError> || std::same_as<T, RootError> ||
    std::same_as<T, NavigationError> || std::same_as<T, PageLabelsError> || std::same_as<T, PageTreeError> ||
    std::same_as<T, ContentError> || std::same_as<T, AnnotationError> || std::same_as<T, FontError> ||
    std::same_as<T, GuiError>;

// A code as an exception takes it: one of the named codes, or a code a caller passes on (the
// object wrappers raise with the code of their caller's category).
class CoreErrorCode {
 public:
  constexpr CoreErrorCode(std::int32_t value) noexcept : value_(value) {}
  template <CoreErrorEnum E>
  constexpr CoreErrorCode(E code) noexcept : value_(static_cast<std::int32_t>(code)) {}

  constexpr std::int32_t Value() const noexcept { return value_; }

 private:
  std::int32_t value_;
};

}  // namespace Core
