#pragma once
// How the workspace program and the getting-started program meet: the program's file name beside
// the workspace program, and the channel on which a running getting-started window is asked to
// come to the front (by the workspace program, or by a second start that then ends).

namespace Common::GettingStarted {

inline constexpr wchar_t kProgramName[] = L"welcomer";
inline constexpr char kChannelName[] = "welcomer";
// The one message: come to the front. Answered 1 once the window was asked to.
inline constexpr unsigned kComeToFront = 1;

}  // namespace Common::GettingStarted
