#pragma once
// Who Tidecross is, for each of its programs (the game, the room server).
namespace product {

inline constexpr const char* kName = "Tidecross";
inline constexpr const char* kVersion = TIDECROSS_VERSION;
// The id the game presents to a room server and the server insists on.
inline constexpr const char* kAppId = "tidecross";
// The per-user data folder's name, and the installed share/<folder>/content.
inline constexpr const char* kFolder = TIDECROSS_FOLDER;
inline constexpr const char* kLogFile = "tidecross.log";

}  // namespace product
