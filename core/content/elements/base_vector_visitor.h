#pragma once
// A visitor over the path elements of a vector image, one operation per element class. The
// subpath visit walks the children in order.
namespace Core {

class CPE_C_Curve;
class CPE_Closer;
class CPE_Line;
class CPE_Move;
class CPE_Rect;
class CPE_Subpath;
class CPE_V_Curve;
class CPE_Y_Curve;

class BaseVectorVisitor {
 public:
  virtual void VisitCloser(const CPE_Closer& element) = 0;
  virtual void VisitYCurve(const CPE_Y_Curve& element) = 0;
  virtual void VisitVCurve(const CPE_V_Curve& element) = 0;
  virtual void VisitCCurve(const CPE_C_Curve& element) = 0;
  virtual void VisitRect(const CPE_Rect& element) = 0;
  virtual void VisitLine(const CPE_Line& element) = 0;
  virtual void VisitMove(const CPE_Move& element) = 0;
  // Every child's Accept with this visitor, in order.
  virtual void VisitSubpath(const CPE_Subpath& element);

 protected:
  BaseVectorVisitor() = default;
  ~BaseVectorVisitor() = default;
  BaseVectorVisitor(const BaseVectorVisitor&) = default;
  BaseVectorVisitor& operator=(const BaseVectorVisitor&) = default;
};

}  // namespace Core
