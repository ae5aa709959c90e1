#pragma once
// The Extend entry of axial and radial shadings: its first two booleans.
namespace Core {

class IObjectSource;
class PDFObject;

// Both false when the entry is missing or holds something else.
void ReadExtend(const PDFObject* value, IObjectSource* file, bool& start, bool& end);

}  // namespace Core
