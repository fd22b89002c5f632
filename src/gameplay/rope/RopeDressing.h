#pragma once
// What the car templates and the level builders call for rope towing. Node names come from
// RopeNames.h.
namespace platform {
class GameObject;
}

namespace TeamplateGame::RopeDressing {

// The car's RopeAnchor node gets its rope (a line, hidden until tied) and DrawRope; false when
// the car has no anchor.
bool DressAnchor(platform::GameObject& car);
// Every "Tow_*" root below `root` follows a car once tied (FollowOtherTarget, off until then).
// Returns how many there were.
int DressTowables(platform::GameObject& root);

}  // namespace TeamplateGame::RopeDressing
