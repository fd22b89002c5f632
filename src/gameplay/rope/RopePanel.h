#pragma once
// The rope button of a level. The component's object stays active; panelObj (its first child,
// holding DrawRopeButton) is shown while an anchor sees a tie point or a rope is tied. The
// button ties or unties by what the anchor itself says, so an untie by the R key never leaves
// the button a press behind.
#include "foundation/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class DrawRope;

class RopePanel : public SingleInstance<RopePanel> {
 public:
  TIDECROSS_CLONEABLE(RopePanel)

  platform::Ref<platform::ui::Button> DrawRopeButton;
  platform::Ref<platform::GameObject> panelObj;
  bool isDrawLine = false;                  // what the last press did
  platform::Ref<DrawRope> currentDrawRope;  // the anchor that showed the button

  void Awake() override;
  void Start() override;

  void Show(bool shown);
  bool Shown() const { return panelObj && panelObj->ActiveSelf(); }
  void DrawRopeButtonClick();
};

}  // namespace TeamplateGame
