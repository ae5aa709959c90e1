/*
 * Turns the operators of a content stream into page elements, appended in painting order to a
 * target sequence. State operators only change graphics_ and text_, which elements take as they
 * are made; path and text operators gather into path_ and textObject_ until a painting or closing
 * operator moves them into the innermost open group, or into the target when no group is open.
 * Finish has to follow the last operator, as it closes what the content left open. With SetPieces
 * the target is a sequence of the builder's own, handed to a callback and dropped each time enough
 * has been placed.
 */
#include "core/content/stream/page_element_sequence_builder.h"

#include <stdexcept>
#include <string>

#include "core/content/color/color.h"
#include "core/content/color/color_space.h"
#include "core/content/color/color_space_device_cmyk.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/dp_element.h"
#include "core/content/elements/mp_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/text/phrase.h"
#include "core/content/text/phrase_clip_object.h"
#include "core/content/text/text_object.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// Render modes 4 to 7 have this bit and add their text to the clipping; modes 0 to 3 do not.
bool ClipsText(std::int32_t renderMode) { return (renderMode & 4) != 0; }

// What the phrase of one shown string takes at most, counted against the page's decoding limit
// before the string is decoded: the phrase with its heap blocks, and per byte one character of a
// one-byte code (a longer code makes fewer characters). Anything but a string, and an empty
// string in an array, makes no phrase.
std::size_t PhraseCost(const PDFObject* string) {
  constexpr std::size_t kPhraseBytes = sizeof(CPhrase) + 64;
  constexpr std::size_t kCharBytes = 11;
  if (!string || (string->GetType() != EPOT_Literal && string->GetType() != EPOT_HexString)) return 0;
  const std::size_t bytes = static_cast<const PDFObjectString*>(string)->GetBytes().size();
  // A string of 10 bytes costs kPhraseBytes + 110.
  return bytes == 0 ? 0 : kPhraseBytes + bytes * kCharBytes;
}

// Makes a colour in the space of the current one. Without a space the first component is taken as
// gray, or 0 when there is none. The pattern goes in only with keepPattern; otherwise it is
// ignored.
std::shared_ptr<Color> ColorIn(const std::shared_ptr<Color>& current, const std::vector<float>& components,
                               std::shared_ptr<Resource> pattern, bool keepPattern) {
  std::shared_ptr<ColorSpace> space = current ? current->GetSpace() : nullptr;
  if (!space) return Color::CreateGray(components.empty() ? 0.0f : components[0]);
  if (keepPattern) return std::make_shared<Color>(space, std::move(pattern), components);
  return std::make_shared<Color>(space, components);
}

}  // namespace

PageElementSequenceBuilder::PageElementSequenceBuilder(PageElementSequence& target, PageRepository& resources)
    : target_(&target), resources_(resources) {}

PageElementSequenceBuilder::~PageElementSequenceBuilder() = default;

// Where the next element goes. The answer changes whenever a group is pushed or popped, so the
// order of those steps around an Append decides the parent.
PageElementSequence& PageElementSequenceBuilder::Current() { return groups_.empty() ? *target_ : *groups_.back(); }

void PageElementSequenceBuilder::Finish() {
  // Text comes first because it belongs in the innermost group, which the loop below folds away. A
  // path that no operator painted is dropped.
  CloseText();
  path_.reset();
  while (!groups_.empty()) {
    // Groups still open are closed as if their EMC had come, innermost first: popped before the
    // Append, so that Current() is the group around them.
    auto group = std::move(groups_.back());
    groups_.pop_back();
    Current().Append(std::move(group));
  }
  if (pieceLimit_ == 0) return;
  // The last run goes to the sink however short it is, unless it is empty. With the limit back at
  // 0, a second Finish does not reach the sink again.
  pieceLimit_ = 0;
  if (piece_->GetCount() > 0) pieceFull_(*piece_);
  piece_ = std::make_unique<PageElementSequence>();
  target_ = piece_.get();
}

// From here on elements go to piece_ and no longer to the constructor's target, so this is to be
// called before the first operator. The sink gets each piece by reference, for the length of the
// call.
void PageElementSequenceBuilder::SetPieces(std::size_t limit, PieceSink full) {
  pieceLimit_ = limit;
  pieceFull_ = std::move(full);
  placed_ = 0;
  piece_ = std::make_unique<PageElementSequence>();
  target_ = piece_.get();
}

void PageElementSequenceBuilder::ChargeText(std::size_t bytes) {
  // Charge raises past the limit, so pieceCharged_ grows only by what was really counted and
  // EndPiece can give back that amount.
  PageDecodingLimit::Charge(bytes);
  if (pieceLimit_ != 0) pieceCharged_ += bytes;
}

// Called once the elements are in their sequence, as it may hand that sequence over or throw; what
// was placed before a throw stays. The limit is looked at after the whole count is added: an array
// of 10000 strings under a limit of 8192 goes into one piece.
void PageElementSequenceBuilder::Placed(std::size_t count) {
  if (PageDecodingLimit::PlaceElements(count)) {
    const std::string bound = std::to_string(PageDecodingLimit::GetElementCap());
    Repository* store = resources_.GetStore();
    if (PDFFile* file = store ? store->GetPDFFile() : nullptr) {
      file->AddRepair(FileRepair::Kind::ContentCut, 0, -1,
                      "a page holds more than " + bound + " elements; those after them are left out here");
    }
    throw PageDecodingLimitExceeded("the page holds more than " + bound + " elements");
  }
  if (pieceLimit_ == 0) return;
  placed_ += count;
  if (placed_ >= pieceLimit_) EndPiece();
}

namespace {

// A marked-content group like `group`, without its content.
std::unique_ptr<PageElementSequence> EmptyLike(const PageElementSequence& group) {
  // Follows the three ways a BDC is made: with a membership, with a properties object, or with the
  // name of one. Any other group is cast to BMCElement, so a new kind of group given to OpenGroup
  // needs a branch here.
  if (group.GetKind() == EPEK_BDC) {
    const auto& bdc = static_cast<const BDCElement&>(group);
    if (bdc.GetMembership()) return std::make_unique<BDCElement>(bdc.GetMembership());
    if (bdc.GetProperties()) return std::make_unique<BDCElement>(bdc.GetTag(), bdc.GetProperties());
    return std::make_unique<BDCElement>(bdc.GetTag(), bdc.GetPropertiesName());
  }
  return std::make_unique<BMCElement>(static_cast<const BMCElement&>(group).GetTag());
}

}  // namespace

// Ends a piece in the middle of the content. Open groups are closed into it, and empty groups like
// them are opened for the next, so elements on both sides of the cut stay in the same marked
// content: with A around B open, this piece gets A holding B, and the next starts with a new A and
// B.
void PageElementSequenceBuilder::EndPiece() {
  placed_ = 0;
  // Text that clips is not split, as CloseText makes one clip from the whole text object. An
  // object that has shown nothing simply stays open for the next piece.
  if (textObject_ && !textObject_->IsClipText() && !textObject_->GetPhrases().empty()) {
    // The text shown so far goes with this piece; the text matrices carry on.
    std::unique_ptr<TextObject> shown = std::move(textObject_);
    // Appended directly and not through CloseText, whose Placed would, with a limit of 1, start
    // EndPiece again from inside itself.
    Current().Append(std::move(shown));
    OpenText();
  }
  std::vector<std::unique_ptr<PageElementSequence>> reopened;
  reopened.reserve(groups_.size());
  // Made before the loop below moves the groups away.
  for (const auto& group : groups_) reopened.push_back(EmptyLike(*group));
  while (!groups_.empty()) {
    auto group = std::move(groups_.back());
    groups_.pop_back();
    Current().Append(std::move(group));
  }
  std::unique_ptr<PageElementSequence> full = std::move(piece_);
  piece_ = std::make_unique<PageElementSequence>();
  // The operators that set this flag are not repeated for each piece, so the next piece takes it
  // from this one.
  piece_->SetGlyphMetrics(full->HasGlyphMetrics());
  target_ = piece_.get();
  groups_ = std::move(reopened);
  // The builder is already set up for the next piece when the sink runs. The sink may throw to end
  // the parse, and it must not hold on to the piece, which is freed on the next line.
  if (full->GetCount() > 0) pieceFull_(*full);
  full.reset();
  // A text object that clips stays whole, and its text with it: its charge stays too.
  if (textObject_ && !textObject_->GetPhrases().empty()) return;
  // Charges of text that was held back add up in pieceCharged_ and come off here at the end of a
  // later piece that leaves no shown text open.
  PageDecodingLimit::GiveBack(pieceCharged_);
  pieceCharged_ = 0;
}

// Keeps painting order when something is painted between strings: the text shown so far is closed
// and appended first, and a new text object takes what follows, so a string, an image and a string
// give text, image, text. The text matrices belong to the builder and not to the text object, so
// the second string goes on from where they stand.
void PageElementSequenceBuilder::AppendPainted(std::unique_ptr<PageElement> element) {
  const bool split = textObject_ && !textObject_->GetPhrases().empty();
  if (split) CloseText();
  Current().Append(std::move(element));
  Placed();
  if (split) OpenText();
}

// --- Graphics state ---

void PageElementSequenceBuilder::SaveState() {
  // Hostile content may nest q without end; past the limit the levels are only counted, so that
  // memory stays bounded and their Q operators still pair up.
  if (stack_.size() >= kMaxSavedStates) {
    ++uncountedSaves_;
    return;
  }
  stack_.push_back({graphics_, text_});
}

void PageElementSequenceBuilder::RestoreState() {
  // The levels that were only counted are the innermost, so their Q operators come first. They
  // restore nothing: what changed since their q stays in force.
  if (uncountedSaves_ > 0) {
    --uncountedSaves_;
    return;
  }
  // A Q without its q is ignored.
  if (stack_.empty()) return;
  graphics_ = std::move(stack_.back().graphics);
  text_ = std::move(stack_.back().text);
  stack_.pop_back();
}

void PageElementSequenceBuilder::ConcatMatrix(float a, float b, float c, float d, float e, float f) {
  matrixOperand_.SetElements(a, b, c, d, e, f);
  // The operand stands on the left, as cm is defined: the new matrix acts on coordinates first,
  // and the matrices set before it act on the result.
  graphics_.matrix = matrixOperand_ * graphics_.matrix;
}

void PageElementSequenceBuilder::SetLineWidth(float width) { graphics_.lineWidth = width; }

void PageElementSequenceBuilder::SetLineCap(std::int32_t style) {
  graphics_.lineCap = static_cast<Graphics::LineCap::Enum>(style);
}

void PageElementSequenceBuilder::SetLineJoin(std::int32_t style) {
  graphics_.lineJoin = static_cast<Graphics::LineJoin::Enum>(style);
}

void PageElementSequenceBuilder::SetMiterLimit(float limit) { graphics_.miterLimit = limit; }

void PageElementSequenceBuilder::SetDash(const PDFObjectArray& lengths, float phase) {
  // The whole pattern is replaced, and an empty array leaves a solid line. One entry goes in for
  // each item, so dashes and gaps keep their turns after a bad item: [3 /X 2] gives 3, 0, 2.
  graphics_.EditExtras().dashArray.clear();
  for (std::size_t i = 0; i < lengths.Size(); ++i) {
    const PDFObject* item = lengths.Get(i);
    // Anything but a number counts as a zero length.
    const auto* number = item ? item->ToNumber(nullptr) : nullptr;
    graphics_.EditExtras().dashArray.push_back(number ? number->AsReal() : 0.0f);
  }
  graphics_.EditExtras().dashPhase = phase;
}

void PageElementSequenceBuilder::SetRenderingIntent(const std::string& intent) {
  // A name that is none of these four leaves the intent as it was.
  if (intent == "AbsoluteColorimetric") {
    graphics_.renderingIntent = 3;
  } else if (intent == "RelativeColorimetric") {
    graphics_.renderingIntent = 1;
  } else if (intent == "Saturation") {
    graphics_.renderingIntent = 2;
  } else if (intent == "Perceptual") {
    graphics_.renderingIntent = 0;
  }
}

void PageElementSequenceBuilder::SetFlatness(float flatness) { graphics_.EditExtras().flatness = flatness; }

void PageElementSequenceBuilder::SetExtGState(const std::string& name) {
  // A name that finds nothing, or something that is not a graphics state, changes nothing. The
  // text part is applied only when the resource is an ExtGStateResource as well.
  const auto resource = resources_.GetResource(name, ERK_ExtGState);
  const auto* state = dynamic_cast<const CGraphics_State*>(resource.get());
  if (!state) return;
  state->ApplyToGraphicsState(graphics_);
  if (const auto* withText = dynamic_cast<const ExtGStateResource*>(state)) withText->ApplyToTextState(text_);
}

// --- Paths ---

VectorImage& PageElementSequenceBuilder::Path() {
  // Made on first use. The state given here is provisional: FinishPath replaces it with the one in
  // force at the painting operator.
  if (!path_) path_ = std::make_unique<VectorImage>(graphics_);
  return *path_;
}

// Only "m" and "re" open a path. A segment or "h" with no path open has no current point to
// start from and is left out, as other readers leave it out.
void PageElementSequenceBuilder::MoveTo(float x, float y) { Path().MoveTo(x, y); }
void PageElementSequenceBuilder::LineTo(float x, float y) {
  if (path_) path_->LineTo(x, y);
}
void PageElementSequenceBuilder::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  if (path_) path_->CurveTo(x1, y1, x2, y2, x3, y3);
}
void PageElementSequenceBuilder::CurveToV(float x2, float y2, float x3, float y3) {
  if (path_) path_->CurveToV(x2, y2, x3, y3);
}
void PageElementSequenceBuilder::CurveToY(float x1, float y1, float x3, float y3) {
  if (path_) path_->CurveToY(x1, y1, x3, y3);
}
void PageElementSequenceBuilder::AppendRectangle(float x, float y, float width, float height) {
  Path().AppendRectangle(x, y, width, height);
}
void PageElementSequenceBuilder::ClosePath() {
  if (path_) path_->ClosePath();
}

// A clip given before its path (W re n) clips with the path that follows, as other readers take
// it.
void PageElementSequenceBuilder::ClipNonZero() { Path().SetClip(true, false); }

void PageElementSequenceBuilder::ClipEvenOdd() { Path().SetClip(true, true); }

void PageElementSequenceBuilder::AddClip(std::shared_ptr<CClip_Object> clip) {
  // Only the current state gets the new clipping, so a Q brings back the clipping saved by its q.
  graphics_.clipping = CClipping::With(graphics_.clipping, std::move(clip));
}

// Ends the open path for the painting operators and for n: gives it its paint kind and the state
// in force now, appends it if it paints, then adds its clip if W or W* was given. Without an open
// path nothing happens.
void PageElementSequenceBuilder::FinishPath(std::int32_t paintKind) {
  if (!path_) return;
  std::unique_ptr<VectorImage> path = std::move(path_);
  path->ShrinkToFit();
  path->SetPaintKind(paintKind);
  path->EditParams() = graphics_;
  // With paintedPathsOut_ painted paths are left out of the sequence, but a W on one of them still
  // clips what follows.
  const bool kept = paintKind != EPK_None && !paintedPathsOut_;
  std::shared_ptr<VectorImage> clip;
  // A path that is kept needs a copy for its clip, because the clip loses its own clipping below
  // while the painted path must keep it. When the path is moved instead, `path` is null from here
  // on; the code below uses it only when it was kept.
  if (path->IsClip()) {
    // A path that paints nothing (W n) or is left out becomes the clip itself instead of a copy.
    clip = kept ? std::shared_ptr<VectorImage>(path->Clone().release()) : std::shared_ptr<VectorImage>(std::move(path));
    // The clip's own path is not clipped by the clipping it joins.
    clip->EditParams().clipping.reset();
  }
  if (paintKind != EPK_None && paintedPathsOut_) {
    // The text after the path starts a text object of its own, as with the path kept.
    if (textObject_ && !textObject_->GetPhrases().empty()) {
      CloseText();
      OpenText();
    }
  } else if (kept) {
    AppendPainted(std::move(path));
  }
  // The path is not clipped by its own W; the elements after it are.
  if (clip) AddClip(std::make_shared<CVector_Clip_Object>(std::move(clip)));
}

// These operators differ only in the kind they pass. No closing segment is added for the closing
// ones: that is left to the kind.
void PageElementSequenceBuilder::StrokePath() { FinishPath(EPK_Stroke); }
void PageElementSequenceBuilder::CloseStrokePath() { FinishPath(EPK_CloseStroke); }
void PageElementSequenceBuilder::FillPath() { FinishPath(EPK_Fill); }
void PageElementSequenceBuilder::FillPathEvenOdd() { FinishPath(EPK_FillEvenOdd); }
void PageElementSequenceBuilder::FillStrokePath() { FinishPath(EPK_FillStroke); }
void PageElementSequenceBuilder::FillStrokePathEvenOdd() { FinishPath(EPK_FillStrokeEvenOdd); }
void PageElementSequenceBuilder::CloseFillStrokePath() { FinishPath(EPK_CloseFillStroke); }
void PageElementSequenceBuilder::CloseFillStrokePathEvenOdd() { FinishPath(EPK_CloseFillStrokeEvenOdd); }
void PageElementSequenceBuilder::EndPath() { FinishPath(EPK_None); }

// --- Text ---

void PageElementSequenceBuilder::OpenText() {
  // Takes the clipping of this moment, so after a CloseText it includes the clip that the closed
  // text may just have added.
  textObject_ = std::make_unique<TextObject>(graphics_.clipping);
  textObject_->SetClipText(ClipsText(text_.renderMode));
}

// Appends the open text object and, if it clips, adds its clip to the state. An object without
// phrases is dropped. Returns true whenever one was open, even an empty one, so that a caller in
// the middle of a text block knows to open another.
bool PageElementSequenceBuilder::CloseText() {
  if (!textObject_) return false;
  std::unique_ptr<TextObject> text = std::move(textObject_);
  if (text->GetPhrases().empty()) return true;
  // Its phrases were counted as they were shown.
  PageDecodingLimit::Charge(sizeof(TextObject) + 64);
  std::shared_ptr<CClip_Object> clip;
  // Made from the text object before the next line gives it away.
  if (text->IsClipText()) clip = std::make_shared<CPhrase_Clip_Object>(*text);
  Current().Append(std::move(text));
  if (clip) AddClip(std::move(clip));
  Placed();
  return true;
}

void PageElementSequenceBuilder::BeginText() {
  // A BT without the ET of the block before it: that block's text is kept, not dropped.
  CloseText();
  // The matrices start afresh only at BT. Text objects that the builder reopens within a block go
  // on from the matrices as they are.
  textMatrix_.Reset();
  textLineMatrix_.Reset();
  OpenText();
}

// Leaves no text object open, so strings shown before the next BT are ignored. The font, spacings
// and other text state stay for the next block.
void PageElementSequenceBuilder::EndText() { CloseText(); }

void PageElementSequenceBuilder::SetCharSpacing(float spacing) { text_.charSpacing = spacing; }
void PageElementSequenceBuilder::SetWordSpacing(float spacing) { text_.wordSpacing = spacing; }
void PageElementSequenceBuilder::SetHorizontalScaling(float scaling) { text_.horizontalScaling = scaling; }
void PageElementSequenceBuilder::SetLeading(float leading) { text_.leading = leading; }
void PageElementSequenceBuilder::SetTextRise(float rise) { text_.rise = rise; }

void PageElementSequenceBuilder::SetFont(const std::string& name, float size) {
  // PageDecodingLimitExceeded is a runtime_error too and ends here when loading raises it. The
  // budget stays passed, so the next charge raises it again and the parse still ends.
  try {
    auto font = std::dynamic_pointer_cast<FontResource>(resources_.GetResource(name, ERK_Font));
    // A name that gives no font keeps the font and the size set before.
    if (!font) return;
    text_.font = CCore_Font(font, name);
    text_.font.SetSize(size);
    // The glyphs of a Type 3 font are content streams themselves, so the font is given the
    // resources this content is read with.
    if (font->IsType3()) font->UpdateGlyphDescription(resources_);
  } catch (const std::runtime_error&) {
    // A font that cannot be loaded leaves the text state as it was.
  }
}

// A text object clips as a whole or not at all, so a change from painting to clipping splits it
// once it has shown something. One that already clips is not split when the mode changes back: it
// stays whole until it is closed.
void PageElementSequenceBuilder::SetTextRenderMode(std::int32_t mode) {
  text_.renderMode = mode;
  if (textObject_ && !textObject_->IsClipText() && ClipsText(mode) && !textObject_->GetPhrases().empty()) {
    // The text shown so far does not clip; what follows does. The text matrices carry on.
    std::unique_ptr<TextObject> shown = std::move(textObject_);
    Current().Append(std::move(shown));
    OpenText();
    Placed();
  }
  // An object that has shown nothing yet takes the new mode in either direction, without a split.
  if (textObject_ && textObject_->GetPhrases().empty()) textObject_->SetClipText(ClipsText(mode));
}

// Moves from the start of the current line and not from the end of the last string, which is why
// the line matrix is kept apart and then copied to the text matrix.
void PageElementSequenceBuilder::MoveTextPosition(float tx, float ty) {
  textLineMatrix_.Translate(tx, ty, true);
  textMatrix_ = textLineMatrix_;
}

void PageElementSequenceBuilder::MoveTextPositionSetLeading(float tx, float ty) {
  // "0 -14 TD" sets the leading to 14, so a T* after it moves down another 14.
  text_.leading = -ty;
  MoveTextPosition(tx, ty);
}

// Replaces both matrices instead of multiplying them, so a Td or T* that follows counts from here.
void PageElementSequenceBuilder::SetTextMatrix(float a, float b, float c, float d, float e, float f) {
  textMatrix_.SetElements(a, b, c, d, e, f);
  textLineMatrix_ = textMatrix_;
}

void PageElementSequenceBuilder::NextLine() { MoveTextPosition(0, -text_.leading); }

void PageElementSequenceBuilder::EnsureFont() {
  // No default font is registered yet: text without a font shows nothing.
}

// The operators that show a single string end here. Outside a text block there is no text object,
// and the string is neither charged nor shown.
void PageElementSequenceBuilder::ShowString(const PDFObject& text) {
  EnsureFont();
  if (!textObject_) return;
  // Comes before the phrase is made, so a string past the limit raises before its characters take
  // any memory.
  ChargeText(PhraseCost(&text));
  text_.textMatrix = textMatrix_;
  textObject_->AddPhrase(std::make_unique<CPhrase>(textObject_.get(), text, textMatrix_, text_, graphics_));
  // Has to come last: it may end the piece, which moves textObject_ away and opens a new one,
  // while the phrase was made for the old one.
  Placed();
}

void PageElementSequenceBuilder::ShowText(const PDFObject& text) { ShowString(text); }

void PageElementSequenceBuilder::NextLineShowText(const PDFObject& text) {
  NextLine();
  ShowString(text);
}

void PageElementSequenceBuilder::SetSpacingNextLineShowText(float wordSpacing, float charSpacing,
                                                            const PDFObject& text) {
  // Both spacings stay in force for later text, as if set by Tw and Tc.
  text_.wordSpacing = wordSpacing;
  text_.charSpacing = charSpacing;
  NextLineShowText(text);
}

void PageElementSequenceBuilder::ShowTextArray(const PDFObjectArray& items) {
  EnsureFont();
  if (!textObject_) return;
  std::size_t cost = 0;
  // The array is charged as a whole before its first phrase is made; numbers cost nothing. [(AB)
  // -120 (C)] costs two phrases and 3 bytes of text: 2 * kPhraseBytes + 33.
  for (std::size_t i = 0; i < items.Size(); ++i) cost += PhraseCost(items.Get(i));
  ChargeText(cost);
  text_.textMatrix = textMatrix_;
  std::size_t skipped = 0;
  auto phrases = CPhrase::GetPhrases(textObject_.get(), items, textMatrix_, text_, graphics_, skipped);
  // Passed-over elements are recorded on the file, one entry for the whole array. Without a store
  // or a file they go unrecorded, and the strings are shown either way.
  if (skipped != 0) {
    Repository* store = resources_.GetStore();
    if (PDFFile* file = store ? store->GetPDFFile() : nullptr) {
      file->AddRepair(FileRepair::Kind::TextElementSkipped, 0, -1,
                      "a text array: " + std::to_string(skipped) + (skipped == 1 ? " element" : " elements") +
                          " neither a number nor a string passed over; its strings are shown");
    }
  }
  for (auto& phrase : phrases) textObject_->AddPhrase(std::move(phrase));
  // The phrases were moved out one by one, which leaves the vector's size as it was: three strings
  // count as 3, and a piece can end only after the last of them.
  Placed(phrases.size());
}

// The widths and bounds of d0 and d1 are not kept here; the operators only mark the sequence as
// one with glyph metrics.
void PageElementSequenceBuilder::SetGlyphWidth(float, float) { Current().SetGlyphMetrics(true); }

void PageElementSequenceBuilder::SetGlyphWidthAndBounds(float, float, float, float, float, float) {
  Current().SetGlyphMetrics(true);
}

// --- Colour ---

void PageElementSequenceBuilder::SetStrokeColorSpace(const std::string& name) {
  // A new space comes with a colour made from it alone; the components of the old colour are not
  // carried over. A name that gives no colour space leaves the colour as it was.
  auto space = std::dynamic_pointer_cast<ColorSpace>(resources_.GetResource(name, ERK_ColorSpace));
  if (space) graphics_.strokeColor = std::make_shared<Color>(space);
}

void PageElementSequenceBuilder::SetFillColorSpace(const std::string& name) {
  auto space = std::dynamic_pointer_cast<ColorSpace>(resources_.GetResource(name, ERK_ColorSpace));
  if (space) graphics_.fillColor = std::make_shared<Color>(space);
}

void PageElementSequenceBuilder::SetStrokeColor(const std::vector<float>& components) {
  graphics_.strokeColor = ColorInSpaceOf(graphics_.strokeColor, components);
}

void PageElementSequenceBuilder::SetStrokeColorN(const std::vector<float>& components) { SetStrokeColor(components); }

void PageElementSequenceBuilder::SetStrokePattern(const std::vector<float>& components, const std::string& name) {
  const auto& current = graphics_.strokeColor;
  // The name is looked up only when the current colour is a pattern colour. Otherwise it is
  // ignored, and the components make a plain colour in the current space.
  const bool pattern = current && current->IsPattern();
  graphics_.strokeColor =
      ColorIn(current, components, pattern ? resources_.GetResource(name, ERK_Pattern) : nullptr, pattern);
}

void PageElementSequenceBuilder::SetFillColor(const std::vector<float>& components) {
  graphics_.fillColor = ColorInSpaceOf(graphics_.fillColor, components);
}

void PageElementSequenceBuilder::SetFillColorN(const std::vector<float>& components) { SetFillColor(components); }

void PageElementSequenceBuilder::SetFillPattern(const std::vector<float>& components, const std::string& name) {
  const auto& current = graphics_.fillColor;
  const bool pattern = current && current->IsPattern();
  graphics_.fillColor =
      ColorIn(current, components, pattern ? resources_.GetResource(name, ERK_Pattern) : nullptr, pattern);
}

// The device operators set the space together with the colour, so the space or pattern chosen
// before plays no part.
void PageElementSequenceBuilder::SetStrokeGray(float gray) {
  graphics_.strokeColor = SharedColor(ColorSpaceDeviceGray::Instance(), std::array{gray});
}
void PageElementSequenceBuilder::SetFillGray(float gray) {
  graphics_.fillColor = SharedColor(ColorSpaceDeviceGray::Instance(), std::array{gray});
}
void PageElementSequenceBuilder::SetStrokeRGB(float r, float g, float b) {
  graphics_.strokeColor = SharedColor(ColorSpaceDeviceRgb::Instance(), std::array{r, g, b});
}
void PageElementSequenceBuilder::SetFillRGB(float r, float g, float b) {
  graphics_.fillColor = SharedColor(ColorSpaceDeviceRgb::Instance(), std::array{r, g, b});
}
void PageElementSequenceBuilder::SetStrokeCMYK(float c, float m, float y, float k) {
  graphics_.strokeColor = SharedColor(ColorSpaceDeviceCmyk::Instance(), std::array{c, m, y, k});
}
void PageElementSequenceBuilder::SetFillCMYK(float c, float m, float y, float k) {
  graphics_.fillColor = SharedColor(ColorSpaceDeviceCmyk::Instance(), std::array{c, m, y, k});
}

// New components for the space that the current colour is in. Without a space the first component
// is taken as gray: 0.5 gives middle gray, and no component gives 0, which is black.
std::shared_ptr<Color> PageElementSequenceBuilder::ColorInSpaceOf(const std::shared_ptr<Color>& current,
                                                                  const std::vector<float>& components) {
  const std::shared_ptr<ColorSpace> space = current ? current->GetSpace() : nullptr;
  if (!space)
    return SharedColor(ColorSpaceDeviceGray::Instance(), std::array{components.empty() ? 0.0f : components[0]});
  // SharedColor works from a space and components alone and would lose the pattern, so a pattern
  // colour is made anew.
  if (current->IsPattern()) return std::make_shared<Color>(space, current->GetPattern(), components);
  return SharedColor(space, components);
}

std::shared_ptr<Color> PageElementSequenceBuilder::SharedColor(const std::shared_ptr<ColorSpace>& space,
                                                               std::span<const float> values) {
  // Colours never change once made, and elements share the colours of the state they hold: a
  // colour set again as it was (each of a run of paths setting its "0 g", a chart's few colours
  // set for each of its marks) is the one made before, found without making another to compare.
  for (const std::shared_ptr<Color>* held : {&graphics_.fillColor, &graphics_.strokeColor}) {
    if (*held && (*held)->EqualsMade(space, values)) return *held;
  }
  for (const std::shared_ptr<Color>& recent : recentColors_) {
    // Slots not filled yet are null.
    if (recent && recent->EqualsMade(space, values)) return recent;
  }
  auto made = std::make_shared<Color>(space, std::vector<float>(values.begin(), values.end()));
  // The recent colours form a ring: a new one takes the place of the oldest, and after the last
  // slot comes slot 0 again, so the search above stays short however many colours the content
  // sets.
  recentColors_[nextRecentColor_] = made;
  nextRecentColor_ = (nextRecentColor_ + 1) % recentColors_.size();
  return made;
}

// --- Shadings, images, XObjects ---

void PageElementSequenceBuilder::PaintShading(const std::string& name) { AddShading(name); }

void PageElementSequenceBuilder::PaintInlineImage(const PDFObjectDictionary& image, const std::string& data) {
  AddInlineImage(image, data);
}

void PageElementSequenceBuilder::PaintXObject(const std::string& name) { AddXObject(name); }

void PageElementSequenceBuilder::AddShading(const std::string& name) {
  // A name that the resources do not have paints nothing, and the open text object is not split
  // for it.
  if (auto shading = resources_.GetResource(name, ERK_Shading)) {
    AppendPainted(std::make_unique<ShadingImage>(name, shading, graphics_));
  }
}

void PageElementSequenceBuilder::AddInlineImage(const PDFObjectDictionary& image, const std::string& data) {
  // The span looks into `data` without copying it, so it is good only as long as the caller's
  // string lives.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  AppendPainted(std::make_unique<InlineImage>(image, std::span<const std::uint8_t>(bytes, data.size()), resources_,
                                              graphics_, resources_.GetFile()));
}

// Whatever XObject the name finds becomes a RasterImage with the current state; forms and images
// are not told apart here.
void PageElementSequenceBuilder::AddXObject(const std::string& name) {
  if (auto xobject = resources_.GetResource(name, ERK_XObject)) {
    AppendPainted(std::make_unique<RasterImage>(name, xobject, graphics_));
  }
}

// --- Marked content ---

void PageElementSequenceBuilder::MarkPoint(const std::string& tag) { AppendPainted(std::make_unique<MPElement>(tag)); }

void PageElementSequenceBuilder::MarkPointWithPropertiesName(const std::string& tag, const std::string& properties) {
  AppendPainted(std::make_unique<DPElement>(tag, properties));
}

void PageElementSequenceBuilder::MarkPointWithProperties(const std::string& tag,
                                                         const PDFObjectDictionary& properties) {
  AppendPainted(std::make_unique<DPElement>(tag, &properties));
}

// Text belongs to the group it is shown in, so what was shown before goes to the outer sequence,
// and that must happen before the push changes Current(). BT (a) Tj /P BMC (b) Tj EMC ET gives the
// text a, then a group holding the text b.
void PageElementSequenceBuilder::OpenGroup(std::unique_ptr<PageElementSequence> group) {
  const bool reopen = CloseText();
  groups_.push_back(std::move(group));
  if (reopen) OpenText();
}

void PageElementSequenceBuilder::BeginMarkedContent(const std::string& tag) {
  OpenGroup(std::make_unique<BMCElement>(tag));
}

void PageElementSequenceBuilder::BeginMarkedContentWithPropertiesName(const std::string& tag,
                                                                      const std::string& properties) {
  // OC marks optional content: the group then carries the membership found under the name in the
  // Properties resources. When nothing is found, it keeps tag and name like any other group.
  if (tag == "OC") {
    if (auto membership = resources_.GetResource(properties, ERK_Properties)) {
      OpenGroup(std::make_unique<BDCElement>(std::move(membership)));
      return;
    }
  }
  OpenGroup(std::make_unique<BDCElement>(tag, properties));
}

void PageElementSequenceBuilder::BeginMarkedContentWithProperties(const std::string& tag,
                                                                  const PDFObjectDictionary& properties) {
  if (tag == "OC") {
    // The same for a dictionary written in the content itself: the store is asked for the resource
    // it stands for, and without a store or a result the group keeps the dictionary.
    if (Repository* store = resources_.GetStore()) {
      auto membership = std::dynamic_pointer_cast<Resource>(store->GetResource(ERK_Properties, &properties));
      if (membership) {
        OpenGroup(std::make_unique<BDCElement>(std::move(membership)));
        return;
      }
    }
  }
  OpenGroup(std::make_unique<BDCElement>(tag, &properties));
}

void PageElementSequenceBuilder::EndMarkedContent() {
  // An EMC without its BMC or BDC is ignored.
  if (groups_.empty()) return;
  // The text goes into the group before the group is closed. This may end a piece and put empty
  // copies in groups_, but as many as before, so back() is still the group that EMC ends.
  const bool reopen = CloseText();
  auto group = std::move(groups_.back());
  groups_.pop_back();
  // Popped first, so that Current() is the parent here and not the group itself.
  Current().Append(std::move(group));
  if (reopen) OpenText();
  // Counts the group itself; what it holds was counted as it was placed. Last, as it may end the
  // piece and replace groups_.
  Placed();
}

// BX and EX say how unknown operators are to be taken; they make no element and change no state.
void PageElementSequenceBuilder::BeginCompatibility() {}

void PageElementSequenceBuilder::EndCompatibility() {}

}  // namespace Core
