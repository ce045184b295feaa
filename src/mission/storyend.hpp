#pragma once

#include "platform/component.hpp"
#include "platform/handles.hpp"

namespace vandor {

struct Collision;

// The level's opening cutscene. While the story plays it keeps the play-time overlay, the
// pause button and the player's HUD hidden and the on-screen controls off, offers the skip control
// after one second of game time, and when the story ends (skipped, or its character reaching an
// object tagged "End") hands over to gameplay. It must sit inside `story`, so that it stops with
// it.
class storyend : public Component {
  public:
    static constexpr double kSkipDelaySeconds = 1.0;
    // Game time before the story's character is placed with the player.
    static constexpr double kPlaceCharacterSeconds = 0.1;

    // The story sequence; deactivated when the cutscene ends.
    ObjectRef story;
    // The gameplay objects and the player's root; activated when the cutscene ends.
    ObjectRef gameplay;
    ObjectRef player;
    // The character used inside the story; may be unassigned. Moved under `player` at the end.
    ObjectRef fpschar;
    // Where the character stands (position and rotation) after the cutscene.
    ObjectRef standpos;
    // The on-screen controls: the object tagged "controls", found when the cutscene starts.
    ObjectRef controls;
    // The player's HUD (health, weapon, rounds, kills, timer): the object tagged "hud", found when
    // the cutscene starts; may be missing.
    ObjectRef hud;

    // Shows the dialogs' skip control, unless the cutscene has already ended.
    void Skipdelay();
    // Ends the cutscene: player, overlay, pause button, HUD, controls and gameplay on; story and
    // skip control off; the character placed with the player 0.1 s of game time later.
    void skipall();
    // Moves the character under the player, at the stand position and rotation.
    void delay();

  protected:
    void start() override;
    void update() override;
    void on_trigger_enter(GameObject& other) override;
    void on_collision_enter(const Collision& collision) override;

  private:
    void touched(const GameObject& other);
    bool ended_ = false;
};

void register_storyend();

}  // namespace vandor
