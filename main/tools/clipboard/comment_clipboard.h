#pragma once
// Comments on the clipboard: a self-contained block under the private type
// "AnnotationClipboardData" (a versioned, length-checked header, then a one-page PDF file that
// holds the copied annotations with their appearances by value), so that it stays valid after its
// document, or the program that copied it, is gone. A block that does not add up, or whose file
// does not read, pastes nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Core {
class Annotation;
class Document;
}  // namespace Core

namespace Tools::CommentClipboard {

// The block of the comments of `source`; none when none of them can be written.
std::optional<std::string> Encode(Core::Document& source,
                                  const std::vector<std::shared_ptr<Core::Annotation>>& comments);
// Whether the block is one of comments (the form-field record is another).
bool IsCommentBlock(const std::string& block);
// The block's comments made anew in `target`'s file, not yet on any page; empty for a malformed
// block.
std::vector<std::shared_ptr<Core::Annotation>> Decode(const std::string& block, Core::Document& target);

}  // namespace Tools::CommentClipboard
