#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/math.hpp"
#include "platform/reflection_builder.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// A horizontal strip of slides driven by a scroll bar (0 centres the first slide, 1 the last):
// it glides to the nearest slide when released, enlarges the centred slide and brings it to the
// front, shrinks the others, lets only the centred slide be tapped, and keeps its mode's
// open-level index of the level selection on the centred slide. Each time it is enabled it steps
// forward to the mode's highest unlocked level. SliderMenu and SliderMenu1 are its two copies,
// one per mode.
class SlideCarousel : public Component {
  public:
    static constexpr const char* kCarSelectionName = "CarSelectionScrollScript";

    bool Enable_Show_ScrollBar = false;
    bool IsLevelPanel = false;
    ScrollbarRef HorizontalScrollBar;
    // Scroll target of the next and previous buttons, in 0..1.
    float k = 0.0f;
    // The last move came from a button, so the bar glides towards k.
    bool ButtonClicked = false;
    RectRef ScrollContent;
    std::vector<ObjectRef> LevelThumbnails;
    float Element_Width = 0.0f;
    float Element_Height = 0.0f;
    float Element_Margin = 0.0f;
    float Element_Scale = 0.0f;
    float Transition_In = 0.0f;
    float Transition_Out = 0.0f;
    // Turns off the glide to the nearest slide when no finger is down.
    bool DesktopPlatform = false;
    // Number of slides minus one, and the scroll distance between two neighbours.
    float n = 0.0f;
    float ScrollSteps = 0.0f;

    // Settings declared for the scenes that the strip does not read.
    ObjectRef YourCanvas;
    std::int32_t SlidesInView = 0;
    bool ShowButtons = false;
    ImageRef ButtonSprite;
    ImageRef Background;
    std::vector<ObjectRef> LevelBlurs;
    std::string SlidesNamePrefix = "Button 0";
    Color PreviousSlideColor{1.0f, 1.0f, 1.0f, 255.0f};
    Color ActiveSlideColor{1.0f, 1.0f, 1.0f, 255.0f};
    Color NextSlideColor{1.0f, 1.0f, 1.0f, 255.0f};

    // One slide to the right or left: the open-level index wraps round the level list, k stops
    // at 0 and 1.
    void NextButton();
    void PreviousButton();
    // The scroll view's drag notification: the finger takes over from the buttons.
    void ContentDrag();

    // Whether slide `i` of `count` is the centred one at scroll value `v`: v lies in
    // (S·(i − ½), S·(i + ½)], the top held to 1. A lone slide is always centred.
    static bool centred(std::size_t i, std::size_t count, float v);
    // The scroll distance between neighbours of `count` slides; 0 below two slides.
    static float scroll_steps(std::size_t count);

  protected:
    void on_enable() override;
    void update() override;
    void on_disable() override;

    // What tells the two copies apart.
    struct ModeRow {
        std::string_view unlocked_key;
        std::int32_t* open_index;
        const std::vector<ObjectRef>& (*level_buttons)();
        std::string_view disable_prefix;  // before the index in the disable log line
    };
    virtual const ModeRow& mode() const = 0;

  private:
    void lay_out_car_selection();
    void highlight_open_level();
    void show_looks(std::size_t centre);
    float bar_value() const;
    void set_bar_value(float v);
};

// Registers a copy of the strip under `name`.
template <class T>
void register_slide_carousel(std::string name) {
    TypeRegistry::global()
        .component<T>(std::move(name))
        .template field<bool>("Enable_Show_ScrollBar", &T::Enable_Show_ScrollBar)
        .template field<bool>("IsLevelPanel", &T::IsLevelPanel)
        .template field<ScrollbarRef>("HorizontalScrollBar", &T::HorizontalScrollBar)
        .template field<float>("k", &T::k)
        .template field<bool>("ButtonClicked", &T::ButtonClicked)
        .template field<RectRef>("ScrollContent", &T::ScrollContent)
        .template field<std::vector<ObjectRef>>("LevelThumbnails", &T::LevelThumbnails)
        .template field<float>("Element_Width", &T::Element_Width)
        .template field<float>("Element_Height", &T::Element_Height)
        .template field<float>("Element_Margin", &T::Element_Margin)
        .template field<float>("Element_Scale", &T::Element_Scale)
        .template field<float>("Transition_In", &T::Transition_In)
        .template field<float>("Transition_Out", &T::Transition_Out)
        .template field<bool>("DesktopPlatform", &T::DesktopPlatform)
        .template field<float>("n", &T::n)
        .template field<float>("ScrollSteps", &T::ScrollSteps)
        .template field<ObjectRef>("YourCanvas", &T::YourCanvas)
        .template field<std::int32_t>("SlidesInView", &T::SlidesInView)
        .template field<bool>("ShowButtons", &T::ShowButtons)
        .template field<ImageRef>("ButtonSprite", &T::ButtonSprite)
        .template field<ImageRef>("Background", &T::Background)
        .template field<std::vector<ObjectRef>>("LevelBlurs", &T::LevelBlurs)
        .template field<std::string>("SlidesNamePrefix", &T::SlidesNamePrefix)
        .template field<Color>("PreviousSlideColor", &T::PreviousSlideColor)
        .template field<Color>("ActiveSlideColor", &T::ActiveSlideColor)
        .template field<Color>("NextSlideColor", &T::NextSlideColor)
        .op("NextButton", &T::NextButton)
        .op("PreviousButton", &T::PreviousButton)
        .op("ContentDrag", &T::ContentDrag);
}

}  // namespace vandor
