#pragma once
// The window messages a view's window procedure and its strategies see, by their Win32 numbers:
// the window's life, its size, and the input the window system delivers. Mouse messages carry the
// client point in the long parameter (x in the low 16 bits, y in the high, both signed) and the
// modifier bits (Platform::Ui::Modifier) in the word parameter; key messages the virtual-key
// number and the modifier bits in the long parameter, character messages the character.

#include <cstdint>

#include "panekit/interfaces/framework_types.h"

namespace Panekit::Message {

inline constexpr MessageCode Create = 0x0001, Destroy = 0x0002, Size = 0x0005, Close = 0x0010;
inline constexpr MessageCode QueryEndSession = 0x0011, EndSession = 0x0016, GetMinMaxInfo = 0x0024;
inline constexpr MessageCode NcHitTest = 0x0084, NcRightButtonUp = 0x00A5, SysCommand = 0x0112;
inline constexpr MessageCode EraseBackground = 0x0014, NcCalcSize = 0x0083, NcPaint = 0x0085, NcActivate = 0x0086;
inline constexpr MessageCode KeyDown = 0x0100, KeyUp = 0x0101, Char = 0x0102;
inline constexpr MessageCode MouseMove = 0x0200, LeftButtonDown = 0x0201, LeftButtonUp = 0x0202;
inline constexpr MessageCode LeftButtonDoubleClick = 0x0203, RightButtonDown = 0x0204, RightButtonUp = 0x0205;
inline constexpr MessageCode MiddleButtonDown = 0x0207, MiddleButtonUp = 0x0208, MouseWheel = 0x020A;
inline constexpr MessageCode User = 0x0400;

// The end-session messages' long parameter of a request to close one program (it restarts).
inline constexpr MessageLParam EndSessionCloseApp = 1;

// WM_SIZE's size types.
inline constexpr MessageWParam SizeRestored = 0, SizeMinimized = 1, SizeMaximized = 2;

inline MessageLParam PointParam(int x, int y) {
  return static_cast<MessageLParam>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                                    static_cast<std::uint16_t>(x));
}
inline int PointX(MessageLParam lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline int PointY(MessageLParam lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

}  // namespace Panekit::Message

// The answers to the non-client hit-test message: where on the window a screen point lies.
namespace Panekit::HitTest {
inline constexpr MessageResult Transparent = -1, Client = 1, Caption = 2;
inline constexpr MessageResult Left = 10, Right = 11, Top = 12, TopLeft = 13, TopRight = 14;
inline constexpr MessageResult Bottom = 15, BottomLeft = 16, BottomRight = 17;
}  // namespace Panekit::HitTest
