#pragma once
// The text of one BT ... ET block (element kind 2): its phrases in content order and the clipping
// in force at BT. When the block's render mode adds to the clip (4 to 7), `clipText` is set and
// the content builder makes a text clip of it at ET.
#include <memory>
#include <vector>

#include "core/content/elements/page_element.h"
#include "core/content/text/phrase.h"

namespace Core {

class CClipping;

class TextObject : public PageElement {
 public:
  explicit TextObject(std::shared_ptr<CClipping> clipping = nullptr);
  // Copies every phrase (pointing them at the copy); the clipping is shared.
  TextObject(const TextObject& other);
  ~TextObject() override;
  TextObject& operator=(const TextObject&) = delete;

  // The phrases from the last to the first.
  bool HitTest(const Math::Point& point, PageElement** hit) override;
  // "BT", the phrases, "ET", preceded by the first phrase's graphics state; nothing without
  // phrases.
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  // Under the block's clipping, every phrase through its font.
  void Draw(const DrawContext& context, const bool& cancel) override;
  void DrawSelection(std::shared_ptr<Graphics::RenderTarget> target) override;
  std::shared_ptr<Graphics::Geometry> GetSelectionGeometry() override;
  Math::Rectangle GetBoundingRect() override;
  std::int32_t GetKind() const override { return EPEK_TextObject; }
  void Accept(EditablePageElementVisitor& visitor) override;
  void Accept(PageElementVisitor& visitor) const override;

  // Takes the phrase over and makes it point at this block.
  void AddPhrase(std::unique_ptr<CPhrase> phrase);
  // The phrase's place in the list, -1 when it is not there.
  std::int32_t IndexOf(const CPhrase* phrase) const;
  // Takes the phrase over before `index`; a negative index or one past the end appends.
  CPhrase* InsertPhrase(std::int32_t index, std::unique_ptr<CPhrase> phrase);
  // Takes the phrase over right after `existing`; when that is not in the list, at the front.
  CPhrase* InsertAfter(const CPhrase* existing, std::unique_ptr<CPhrase> phrase);
  // Takes the phrases over right after `existing`, in order; when that is not in the list, at the
  // front.
  void InsertAfter(const CPhrase* existing, std::vector<std::unique_ptr<CPhrase>> phrases);
  // Takes the phrase out of the list and hands it over; std::out_of_range when it is not there.
  std::unique_ptr<CPhrase> RemovePhrase(const CPhrase* phrase);
  // Takes out and deletes the phrase at `index`; std::out_of_range outside the list, with
  // nothing changed.
  void RemoveAt(std::size_t index);
  // No clipping for the block and each of its phrases.
  void ClearClipping();
  const std::vector<std::unique_ptr<CPhrase>>& GetPhrases() const { return phrases_; }
  std::vector<std::unique_ptr<CPhrase>>& GetPhrases() { return phrases_; }
  const std::shared_ptr<CClipping>& GetClipping() const { return clipping_; }
  void SetClipping(std::shared_ptr<CClipping> clipping) { clipping_ = std::move(clipping); }
  bool IsClipText() const { return clipText_; }
  void SetClipText(bool clipText) { clipText_ = clipText; }

 private:
  std::vector<std::unique_ptr<CPhrase>> phrases_;
  std::shared_ptr<CClipping> clipping_;
  bool clipText_ = false;
};

}  // namespace Core
