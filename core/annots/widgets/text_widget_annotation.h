#pragma once
// The widget of a text field: a widget annotation and the editable text of its field at once.
// Its appearance is built from scratch from the field's value, flags (multiline, password,
// comb), quadding and maximum length: background and border, then a marked-content section "Tx"
// with the laid-out lines. A password shows as asterisks and never reaches the file as text.
// An unbound widget keeps the appearance it was read with.

#include <memory>
#include <string>

#include "core/annots/widgets/variable_text_widget.h"

namespace Core {

class TextWidgetAnnotation : public VariableTextWidget {
 public:
  explicit TextWidgetAnnotation(Repository* repository);
  ~TextWidgetAnnotation() override;

  // Builds an appearance when the file gives none; a stored one is kept until something changes.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* reference) override;
  void Draw(const DrawContext& context, bool force) override;
  void UpdateAppearance() override;
  // The field's value changed: shown at once.
  void ShowFieldValue(const std::wstring& value) override;

  // Typing and deleting rebuild the appearance before the widget is next drawn or saved.
  void Insert(const std::wstring& text) override;
  void Delete(bool backward) override;

  // The field's flags as this widget reads them.
  bool IsMultilineField() const;
  bool IsPasswordField() const;
  bool IsCombField() const;

 private:
  void RebuildIfEdited();

  bool valueTaken_ = false;
  bool edited_ = false;
};

}  // namespace Core
