#pragma once
// How the workspace program and the getting-started program meet: the program's file name beside
// the workspace program, and the channel on which a running getting-started window is asked to
// come to the front (by the workspace program, or by a second start that then ends), and asked
// which process it is.

namespace Common::GettingStarted {

inline constexpr wchar_t kProgramName[] = L"welcomer";
inline constexpr char kChannelName[] = "welcomer";
// Come to the front: answered 1 once the window was asked to.
inline constexpr unsigned kComeToFront = 1;
// Which process shows the window: answered 1 with the process id in decimal as the payload, so
// that the workspace program ends that window and no other one of the user's.
inline constexpr unsigned kWhichProcess = 2;

}  // namespace Common::GettingStarted
