#pragma once
// The widget of a signature field. Its appearance shows a caption at the bottom, "Signed by:"
// with the signer and "Date:" with the signing time, and above it a picture, the first page of
// the signature template. The signer comes from a verified signature, or, for a field the save
// signs, from its signing identity (the signer source): the caption is drawn before the widget is
// written, so it is in the signed bytes. A widget without a signer keeps the appearance it was
// read with, and an unsigned field's widget loses its border. A new signature widget takes the template as its icon;
// without the template it shows the caption alone. A stored look placed as the icon is kept whole
// at its fitted size: the caption goes into the room the box leaves below or beside it, and is left
// out where that room cannot hold it legibly.

#include <filesystem>
#include <memory>
#include <string>

#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/signature_signer_source.h"
#include "core/annots/widgets/variable_text.h"

namespace Core {

class XObjectForm;

class SignatureWidgetAnnotation : public WidgetAnnotation, public VariableText {
 public:
  // The template's path below the program's folder.
  static constexpr const char* kTemplatePath = "Templates/Signature.template";

  // A widget to be loaded.
  explicit SignatureWidgetAnnotation(Repository* repository);
  // A new widget at the rectangle whose icon is the first page of the template in `folder` (the
  // program's folder when empty).
  SignatureWidgetAnnotation(Repository* repository, const Math::Rectangle& rect,
                            const std::filesystem::path& folder = {});
  ~SignatureWidgetAnnotation() override;

  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // A widget of a field this save signs draws the signing identity's caption first.
  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* reference) override;
  // Builds the caption and the icon; a loaded widget whose signer is not verified keeps its
  // stored appearance.
  void UpdateAppearance() override;

  void SetSignerSource(std::shared_ptr<const ISignatureSignerSource> source);
  // A stored look as the icon, kept whole: the caption never covers it.
  void SetStoredLook(std::shared_ptr<XObjectForm> look);
  // "Signed by: NAME\rDate: YYYY.MM.DD hh:mm:ss +zz"; empty without a signer.
  std::wstring GetCaptionText() const;
  // The signing time as the caption shows it.
  static std::wstring FormatTime(const PDFDate& time);

 private:
  void LoadTemplate(const std::filesystem::path& folder);
  // The caption's lines at the bottom of the area, at `size` (0: the DA's, 14 when automatic);
  // the area's bottom goes above them.
  void DrawCaption(XObjectForm& form, Math::Rectangle& area, float size = 0);
  // The stored look fitted whole, the caption in the strip below or beside it that holds it larger.
  void DrawLookAndCaption(XObjectForm& form, const Math::Rectangle& area);
  void DrawIcon(XObjectForm& form, const Math::Rectangle& area);

  std::shared_ptr<const ISignatureSignerSource> signerSource_;
  bool created_ = false;
  bool storedLook_ = false;
  // The caption the appearance built here shows.
  std::wstring drawnCaption_;
};

}  // namespace Core
