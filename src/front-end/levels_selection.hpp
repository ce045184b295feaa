#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

enum class GameMode;
class Routine;

// The level selection: the player picks a mode and one of its unlocked levels, which becomes
// Global_Script::CurrLevelIndex before the gameplay scene loads behind a progress bar. The bar
// fills by a fixed step per frame, about 500 frames from empty, and the gameplay scene is shown
// only once it is full, however fast the load.
class Levels_Selection : public Component {
  public:
    static constexpr float kBarStep = 0.002f;

    // Set when the scene starts; the carousels reach the level lists through it.
    inline static Ref<Levels_Selection> instance{"Levels_Selection.instance"};
    // The level entry of each mode that its carousel highlights.
    inline static std::int32_t levelOpenMission1 = 0;
    inline static std::int32_t levelOpenMission2 = 0;

    TextRef coinsText;
    // Hidden when loading begins: the selection content and the back button.
    ObjectRef back;
    ObjectRef button_back;
    // Shown when loading begins.
    ObjectRef loading;
    AudioClipRef buttonSound;   // a level tapped
    AudioClipRef buttonSound1;  // the mode and back buttons
    // The mode 1 and mode 2 level panels.
    std::vector<ObjectRef> Missions;
    // The ten level entries of each mode in level order. Each starts locked (button not
    // interactable, lock overlay child 1 shown); child 0 is the carousel's highlight.
    std::vector<ObjectRef> levelsMission1;
    std::vector<ObjectRef> levelsMission2;
    TextRef loadingText;
    ImageRef loadingBar;

    // Choose a mode: store it, show its panel and unlock its first "Tank1" / "Tank2" levels, the
    // count first held to 1..10.
    void mission1();
    void mission2();
    // A level button: `number` is the level index (0 to 9 mode 1, 10 to 19 mode 2).
    void Levels(std::int32_t number);
    // Starts the progress-bar load of the gameplay scene.
    void OnLoading();
    // Loads the gameplay scene at once, without the bar.
    void NextScene();
    // Back to the build position before this one (the weapon shop).
    void OnBtnBack();

    // The percentage text under the bar for a fill amount: "<size=35>50%</size>".
    static std::string loading_text(float fill);

  protected:
    void start() override;

  private:
    void choose_mode(GameMode mode);
    Routine load_gameplay();
};

void register_levels_selection();

}  // namespace vandor
