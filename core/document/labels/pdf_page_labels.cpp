/*
 * Flattens the PageLabels number tree into one stored text per page, so that later lookups need no
 * tree. Loading collects the tree's key and value pairs, turns them into ranges that each run up
 * to the start of the next, and appends the labels range by range, which makes the position in
 * labels_ the page index. The styling of a single number is a separate step that needs no loaded
 * tree. All of this happens during construction; the lookups afterwards only read the vector and a
 * flag telling whether a usable tree was found.
 */
#include "core/document/labels/pdf_page_labels.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <set>
#include <utility>

#include "core/document/labels/roman_numeral.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/model/text_string.h"

namespace Core {

namespace {

constexpr const char* kLoadRange = "Core::PDFPageLabels::LoadRange";
constexpr const char* kStyled = "Core::PDFPageLabels::MakeNumberingStyledString";
constexpr const char* kLoad = "Core::PDFPageLabels::Load";
// Number trees are shallow; deeper nesting is taken for a hostile file.
constexpr int kMaxTreeDepth = 64;

using Pairs = std::vector<std::pair<const PDFObject*, const PDFObject*>>;

const PDFObjectDictionary* AsDictionary(const PDFObject* object, IObjectSource* file) {
  const PDFObject* resolved = object ? object->Resolve(file) : nullptr;
  return resolved && resolved->GetType() == EPOT_Dictionary ? static_cast<const PDFObjectDictionary*>(resolved)
                                                            : nullptr;
}

// The key and value pairs of the node's Nums, or of its Kids' leaves in order. False when a node
// gives neither (the tree has no usable labels).
bool CollectPairs(const PDFObjectDictionary& node, IObjectSource* file, std::set<const PDFObject*>& path, int depth,
                  Pairs& pairs) {
  // path collects the nodes on the way down, and an insert that fails raises before the recursion
  // could run without end. Depth starts at 0, so 65 levels are read and the next one raises.
  if (depth > kMaxTreeDepth || !path.insert(&node).second)
    KELO_CORE_THROW(CPage_Labels_Exception, PageLabelsError::CannotLoad, kLoad, "Cannot load page labels");
  bool found = false;
  if (const PDFObject* numsEntry = node.Get("Nums")) {
    const PDFObject* nums = numsEntry->Resolve(file);
    if (!nums || nums->GetType() != EPOT_Array) return false;
    const auto& array = static_cast<const PDFObjectArray&>(*nums);
    // An odd count leaves a key without its value, and the whole array is then refused: three
    // entries give no pair at all, not even the first.
    if (array.Size() % 2 != 0) return false;
    for (std::size_t i = 0; i < array.Size(); i += 2) pairs.emplace_back(array.Get(i), array.Get(i + 1));
    // An empty Nums counts as found too. Load then has only its closing range and gives all pages
    // plain numbers.
    found = true;
  } else if (const PDFObject* kidsEntry = node.Get("Kids")) {
    const PDFObject* kids = kidsEntry->Resolve(file);
    if (!kids || kids->GetType() != EPOT_Array) return false;
    const auto& array = static_cast<const PDFObjectArray&>(*kids);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObjectDictionary* kid = AsDictionary(array.Get(i), file);
      // One readable kid is enough. A kid that is no dictionary or gives nothing is passed over
      // without losing the pairs of its siblings.
      if (kid && CollectPairs(*kid, file, path, depth + 1, pairs)) found = true;
    }
  }
  // Taken off the path again, so that a sibling naming the same leaf reads it once more instead of
  // raising.
  path.erase(&node);
  return found;
}

// The letter repeats once more after every 26 numbers. For 28, 27 % 26 picks index 1 and 27 / 26 +
// 1 gives two letters: BB. The number must be at least 1, which the caller checks.
std::wstring Letters(std::int64_t number, wchar_t first) {
  const auto index = static_cast<wchar_t>((number - 1) % 26);
  return std::wstring(static_cast<std::size_t>((number - 1) / 26 + 1), static_cast<wchar_t>(first + index));
}

std::wstring Decimal(std::int64_t number) { return std::to_wstring(number); }

}  // namespace

PDFPageLabels::PDFPageLabels(IObjectSource* file, const PDFObjectDictionary& pageLabels, int pageCount) : file_(file) {
  Load(pageLabels, pageCount);
}

void PDFPageLabels::Load(const PDFObjectDictionary& pageLabels, int pageCount) {
  Pairs found;
  std::set<const PDFObject*> path;
  if (pageLabels.Size() == 0 || !CollectPairs(pageLabels, file_, path, 0, found)) return;
  std::vector<std::pair<int, const PDFObjectDictionary*>> ranges;
  for (const auto& [key, value] : found) {
    // Keys are taken as they stand, without resolving, so a key given as a reference is passed
    // over.
    if (!key || key->GetType() != EPOT_Int) continue;
    const std::int64_t first = static_cast<const PDFObjectInt&>(*key).GetValue();
    // Keys are page indexes from 0. One equal to pageCount gets through, but its range is empty
    // and LoadRange adds nothing for it.
    if (first < 0 || first > pageCount) continue;
    // Keys out of order would put labels on the wrong pages: the later, smaller key is passed over.
    if (!ranges.empty() && first <= ranges.back().first) continue;
    if (!value) continue;
    const PDFObjectDictionary* dictionary = nullptr;
    if (value->GetType() == EPOT_Dictionary) {
      dictionary = static_cast<const PDFObjectDictionary*>(value);
    } else if (value->GetType() == EPOT_Reference) {
      // A reference that leads to no dictionary keeps its range with a null entry, so its pages
      // get plain numbers. A direct value of another kind drops the pair instead, and the range
      // before it runs on.
      dictionary = AsDictionary(value, file_);
    } else {
      continue;
    }
    ranges.emplace_back(static_cast<int>(first), dictionary);
  }
  // The closing entry gives the last range its end and makes front() valid when no pair was
  // usable.
  ranges.emplace_back(pageCount, nullptr);
  if (ranges.front().first != 0) LoadRange(nullptr, 0, ranges.front().first);
  // The ranges ascend and touch, so each page gets exactly one label. With keys 0 and 4 and 6
  // pages, the calls cover [0, 4) and [4, 6).
  for (std::size_t i = 0; i + 1 < ranges.size(); ++i) LoadRange(ranges[i].second, ranges[i].first, ranges[i + 1].first);
  hasLabels_ = true;
}

void PDFPageLabels::LoadRange(const PDFObjectDictionary* dictionary, int first, int end) {
  if (end <= first) return;
  if (!dictionary) {
    // Plain numbers follow the page's place in the document, not in the range: a range starting at
    // index 2 begins with 3.
    for (int page = first; page < end; ++page) labels_.push_back(Decimal(page + 1));
    return;
  }
  // Type is optional, but it is tested without resolving, so a reference here raises as a wrong
  // kind.
  if (const PDFObject* type = dictionary->Get("Type")) {
    if (type->GetType() != EPOT_Name)
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, kLoadRange, "Page Labels: Object type isn't name");
    if (!static_cast<const PDFObjectName&>(*type).Is("PageLabel"))
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongSort, kLoadRange,
                      "Page Labels: Object value is not PageLabel");
  }
  std::wstring prefix;
  if (const PDFObject* p = dictionary->Get("P")) {
    const PDFObject* resolved = p->Resolve(file_);
    if (!resolved || (resolved->GetType() != EPOT_Literal && resolved->GetType() != EPOT_HexString)) {
      KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, kLoadRange,
                      "Page Labels: Object type isn't Literal or Hex_String");
    }
    prefix = static_cast<const PDFObjectString&>(*resolved).GetUnicodeText();
  }
  std::int64_t start = 1;
  if (const PDFObject* st = dictionary->Get("St")) {
    // A start that is not an integer is passed over: the range counts from 1.
    const PDFObject* resolved = st->Resolve(file_);
    if (resolved && resolved->GetType() == EPOT_Int) start = static_cast<const PDFObjectInt&>(*resolved).GetValue();
    // Far beyond any label, and clear of overflow when the page offset is added.
    start = std::clamp<std::int64_t>(start, -(std::int64_t{1} << 53), std::int64_t{1} << 53);
  }
  const PDFObject* style = dictionary->Get("S");
  if (style) style = style->Resolve(file_);
  for (int page = first; page < end; ++page) {
    std::wstring label = prefix;
    // The count restarts with each range: with first 4 and St 5, the page at index 6 gets number
    // 7.
    if (style) label += MakeNumberingStyledString(*style, start + (page - first));
    // A label left empty, as by an unknown style without a prefix, becomes the page number, so no
    // empty text is stored.
    labels_.push_back(label.empty() ? Decimal(page + 1) : std::move(label));
  }
}

std::wstring PDFPageLabels::MakeNumberingStyledString(const PDFObject& style, std::int64_t number) {
  if (style.GetType() != EPOT_Name)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, kStyled, "Page Labels: Object type isn't name");
  const std::string& name = static_cast<const PDFObjectName&>(style).GetName();
  if (name == "D") return Decimal(number);
  // Unknown names leave before the size test below; otherwise a number above the limit would come
  // out in decimal for them.
  if (name != "R" && name != "r" && name != "A" && name != "a") return {};
  if (number <= 0) return {};
  // This bound also keeps the number within 32 bits for the cast before the Roman conversion.
  if (number > kMaxStyledNumber) return Decimal(number);
  if (name == "A") return Letters(number, L'A');
  if (name == "a") return Letters(number, L'a');
  const std::string roman = ToRomanNumeral(static_cast<std::int32_t>(number));
  std::wstring text(roman.begin(), roman.end());
  if (name == "r") {
    for (wchar_t& c : text) c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

std::wstring PDFPageLabels::GetLabel(int pageNumber) const {
  if (!hasLabels_) return {};
  // Page 0 and negative numbers fail this test too and come back in decimal.
  if (pageNumber >= 1 && static_cast<std::size_t>(pageNumber) <= labels_.size())
    return labels_[static_cast<std::size_t>(pageNumber) - 1];
  return Decimal(pageNumber);
}

int PDFPageLabels::FindPage(const std::wstring& text) const {
  if (hasLabels_) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      if (labels_[i] == text) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  wchar_t* end = nullptr;
  // Parsing stops at the first character that is no digit, so "12b" gives 12. Values outside int
  // are pinned to its ends before the cast. The result is not compared with a page count, so it
  // can be negative or past the last page.
  const long long number = std::wcstoll(text.c_str(), &end, 10);
  if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (number < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(number);
}

}  // namespace Core
