#pragma once
// A six-page document whose pages show their numbers ("Page 1" ...), in two nodes of three under
// the root: the first node sets no MediaBox (its pages do), the second sets one for its pages. A
// seventh page dictionary ("Page 7") lies outside the tree, with no boxes, resources or rotation.

#include <string>

#include "core/document/document/document.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/page_tree/page_tree_node.h"
#include "testing/pdf_builder.h"

namespace Core::SixPages {

constexpr int kResourcesObject = 5;
constexpr int kFontObject = 6;
constexpr int kSpareObject = 22;

inline std::string Build() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 6 >>");
  pdf.AddObject(3, "<< /Type /Pages /Parent 2 0 R /Kids [10 0 R 12 0 R 14 0 R] /Count 3 >>");
  pdf.AddObject(4, "<< /Type /Pages /Parent 2 0 R /Kids [16 0 R 18 0 R 20 0 R] /Count 3 /MediaBox [0 0 612 792] >>");
  pdf.AddObject(5, "<< /Font << /F1 6 0 R >> >>");
  pdf.AddObject(6, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int page = 1; page <= 7; ++page) {
    const int number = 8 + 2 * page;
    std::string dictionary = "<< /Type /Page /Contents " + std::to_string(number + 1) + " 0 R";
    if (page <= 6) dictionary += " /Resources 5 0 R /Parent " + std::string(page <= 3 ? "3" : "4") + " 0 R";
    if (page <= 3) dictionary += " /MediaBox [0 0 612 792]";
    pdf.AddObject(number, dictionary + " >>");
    pdf.AddStream(number + 1, "", "BT /F1 36 Tf 72 600 Td (Page " + std::to_string(page) + ") Tj ET");
  }
  pdf.AddXrefSection("/Size 24 /Root 1 0 R");
  return pdf.Bytes();
}

// The digit a leaf shows, from its object number.
inline char NumberOf(const PdfPageTreeElement& leaf) {
  return static_cast<char>('1' + (leaf.GetOwnReference().GetNumber() - 10) / 2);
}

inline std::string ListOrder(const Document& document) {
  std::string order;
  for (int i = 0; i < document.GetPageCount(); ++i) order += NumberOf(document.GetPage(i)->GetLeaf());
  return order;
}

inline void CollectLeaves(const PDFPageNode& node, std::string& order) {
  for (std::size_t i = 0; i < node.GetKidCount(); ++i) {
    const PdfPageTreeElement& kid = *node.GetKid(i);
    if (kid.IsLeaf()) {
      order += NumberOf(kid);
      if (kid.GetParentNode() != &node) order += '!';  // a leaf that names another parent
    } else {
      CollectLeaves(static_cast<const PDFPageNode&>(kid), order);
    }
  }
}

inline std::string TreeOrder(const Document& document) {
  std::string order;
  CollectLeaves(*document.GetPageTree()->GetRootNode(), order);
  return order;
}

}  // namespace Core::SixPages
