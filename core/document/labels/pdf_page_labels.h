#pragma once
// The page labels of a document ("i", "ii", "A-1"...): the catalog's PageLabels number tree read
// once into one text per page. Read only; the catalog writes the PageLabels entry back as read.
// A number tree given through Kids is read leaf by leaf; one that leads back to a node already
// read, a Type that is not PageLabel, or a prefix or style of the wrong kind raises, and the
// document then goes on without labels.

#include <cstdint>
#include <string>
#include <vector>

namespace Core {

class IObjectSource;
class PDFObject;
class PDFObjectDictionary;

class PDFPageLabels {
 public:
  // Numbers above this are written in decimal in every style: a Roman or letter text of a hostile
  // St would otherwise take megabytes for each page.
  static constexpr std::int64_t kMaxStyledNumber = 100000;

  // No labels.
  explicit PDFPageLabels(IObjectSource* file) : file_(file) {}
  // Raises CObjects_Exception (16: an entry of the wrong kind, 17: a Type other than PageLabel)
  // and CPage_Labels_Exception (41: a number tree that loops or nests too deep).
  PDFPageLabels(IObjectSource* file, const PDFObjectDictionary& pageLabels, int pageCount);

  bool HasLabels() const { return hasLabels_; }
  // The label of the page (counted from 1); the number in decimal past the stored labels; empty
  // without labels (the caller shows the number itself).
  std::wstring GetLabel(int pageNumber) const;
  // The first page (from 1) whose label is exactly the text, else 0. Without labels: the text read
  // as a decimal number (leading blanks and a sign allowed; 0 when there is none).
  int FindPage(const std::wstring& text) const;
  const std::vector<std::wstring>& GetLabels() const { return labels_; }

  // The number in the style the name gives: D decimal, R and r Roman, A and a letters (27 is AA,
  // 53 AAA); empty for any other name and for 0 or less in the Roman and letter styles. Raises
  // CObjects_Exception (16) when the style is not a name.
  static std::wstring MakeNumberingStyledString(const PDFObject& style, std::int64_t number);

 private:
  void Load(const PDFObjectDictionary& pageLabels, int pageCount);
  // Pages [first, end) from the range's dictionary, or plain numbers without one.
  void LoadRange(const PDFObjectDictionary* dictionary, int first, int end);

  IObjectSource* file_;
  std::vector<std::wstring> labels_;
  bool hasLabels_ = false;
};

}  // namespace Core
