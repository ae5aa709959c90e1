#pragma once
// The additional actions of a form field that belong to the field rather than to its widgets:
// keystroke (K), format (F), validate (V) and calculate (C), each an action tree. Loading reads
// them from the field's AA; writing replaces only those four keys, and only once one of the trees
// has changed, so the widget's own triggers in AA (mouse-up and the like) stay as read.

#include <array>
#include <memory>
#include <string_view>

#include "core/document/actions/pdf_action_tree.h"

namespace Core {

class CPDF_Root;
class IObjectSource;
class IObjectStore;
class PDFObjectDictionary;

class FormFieldActions {
 public:
  enum Trigger : std::size_t { kKeystroke = 0, kFormat = 1, kValidate = 2, kCalculate = 3 };
  static constexpr std::array<std::string_view, 4> kKeys = {"K", "F", "V", "C"};

  FormFieldActions(IObjectStore& file, CPDF_Root* catalog);
  FormFieldActions(const FormFieldActions&) = delete;
  FormFieldActions& operator=(const FormFieldActions&) = delete;

  PDFActionTree& Get(Trigger trigger) { return *trees_[trigger]; }
  const PDFActionTree& Get(Trigger trigger) const { return *trees_[trigger]; }
  // Reads the four keys of the AA entry (a dictionary, or a reference to one); a broken action
  // leaves its tree empty.
  void Load(const PDFObjectDictionary& field, IObjectSource* file);
  // Whether a tree changed since loading (its change signal was raised).
  bool IsChanged() const { return *changed_; }
  // Into the field's dictionary: AA as read with the four keys written from the trees; an AA
  // left empty is removed. Does nothing while no tree has changed.
  void Write(PDFObjectDictionary& field, IObjectSource* file) const;

 private:
  std::array<std::unique_ptr<PDFActionTree>, 4> trees_;
  std::shared_ptr<bool> changed_ = std::make_shared<bool>(false);
};

}  // namespace Core
