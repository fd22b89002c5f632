#pragma once
// Who Tidecross is, for each of its programs (the game, the room server).
namespace product {

inline constexpr const char* kName = "Tidecross";
inline constexpr const char* kVersion = TIDECROSS_VERSION;
// The id the game presents to a room server and the server insists on.
inline constexpr const char* kAppId = "tidecross";
// The game's reverse-DNS id on the desktop (its desktop entry's name): other apps are asked
// about by ids of this form, and this one is always installed.
inline constexpr const char* kDesktopId = "net.tidecross.Tidecross";
// The per-user data folder's name, and the installed share/<folder>/content.
inline constexpr const char* kFolder = TIDECROSS_FOLDER;
inline constexpr const char* kLogFile = "tidecross.log";

}  // namespace product
