#pragma once
// The operation kinds that DocumentPermissions decides on (0 to 35): each is granted by bits of the
// document's P flags, as DocumentPermissions's rules say, and has its own refusal notice.

namespace Command {

enum Permission : unsigned {
  kHighQualityPrint = 0,
  kPrint = 1,
  kInsertPages = 2,
  kRotatePages = 3,
  kDeletePages = 4,
  kReplacePages = 5,
  kCopy = 6,
  kCut = 7,
  kModifyContents = 8,
  kPaste = 9,
  kInsertImage = 10,
  kChangeFonts = 11,
  kModifyAttachments = 12,
  kModifyProperties = 13,
  kBringToFront = 14,
  kSendToBack = 15,
  kModifyAnnotations = 16,
  kConvertToWord = 17,
  kConvertToHtml = 18,
  kConvertToImage = 19,
  kConvertToExcel = 20,
  kConvertToTxt = 21,
  kCopyToPdf = 22,
  kModifyLinks = 23,
  kModifyStamps = 24,
  kModifyShapes = 25,
  // The copy rule once more; no operation asks it.
  kCopyAlternate = 26,
  kModifyInk = 27,
  kChangeResolution = 28,
  kFillForms = 29,
  kCreateFormFields = 30,
  kOptimizedSave = 31,
  kSave = 32,
  kSplitDocument = 33,
  kRenameBookmark = 34,
  kExtractPages = 35,
};

}  // namespace Command
