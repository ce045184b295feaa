#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/arg.hpp"
#include "platform/handles.hpp"
#include "platform/math.hpp"

namespace vandor {

// A call a designer wires to a control: an operation of a component on some object, by name.
struct UiCall {
    ObjectRef target;
    std::string component;
    std::string op;
    Arg arg;
};

// Calls wired in the scene plus listeners added by code, run in that order.
struct UiEvent {
    std::vector<UiCall> calls;
    std::vector<std::function<void()>> listeners;
};

// Placement on the 1280x720 reference canvas: anchors and pivot in 0..1 of the parent rect,
// position of the pivot relative to the anchors, size in canvas units.
struct RectTransform {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    Vec2 position{0.0f, 0.0f};
};

enum class TextAlign { Left, Center, Right };

struct UiText {
    std::string text;
    float font_size = 24.0f;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UiImage {
  public:
    Color color{1, 1, 1, 1};
    FillMethod fill_method = FillMethod::None;
    std::string sprite;

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

  private:
    float fill_amount_ = 1.0f;
};

// Horizontal value control. Setting the value clamps it (and rounds it with whole_numbers) and
// fires on_value_changed only when the value actually changes.
class UiSlider {
  public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    UiEvent on_value_changed;

    float value() const { return value_; }
    // Returns true when the value changed, so the caller dispatches on_value_changed.
    bool set_value(float v);

  private:
    float value_ = 0.0f;
};

// Scroll bar of a scroll view: value 0..1 is the scrolled position, size the handle's share.
class UiScrollbar {
  public:
    float size = 0.2f;
    UiEvent on_value_changed;

    float value() const { return value_; }
    bool set_value(float v);

  private:
    float value_ = 0.0f;
};

struct UiButton {
    bool interactable = true;
    UiEvent on_click;
};

}  // namespace vandor
