#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/ui.hpp"
#include "platform/ui_layout.hpp"

namespace vandor {

class AdvertOverlay;
class Engine;
class FontAtlas;
class Log;
class UiBatch;
class UiInteraction;

// Turns the laid-out UI into triangles. Images draw in their colour, shaped by their sprite (""
// a plain rectangle, "rounded" rounded corners, "circle" a circle or ellipse) and cut by their
// fill; a button's image is tinted while hovered or pressed and greyed when not interactable.
// Sliders draw a track, a fill up to the value and a round handle; scroll bars a track and a
// handle; texts their rich text in the DejaVu faces.
class UiPainter {
  public:
    explicit UiPainter(FontAtlas& atlas) : atlas_(atlas) {}

    void paint_ui(const UiLayout& layout, const UiInteraction& pointer, Log& log, UiBatch& batch);
    // Advert placeholders over the UI: banners at their anchors, then a shown interstitial over
    // the whole window with its close control.
    void paint_adverts(const AdvertOverlay& adverts, const CanvasFrame& frame, UiBatch& batch);
    // Text in `box`: `size` canvas units drawn at `pixel_scale` pixels per unit.
    void paint_text(std::string_view text, const UiRect& box, float size, Color color,
                    TextAlign align, float pixel_scale, UiBatch& batch, bool bold = false);

  private:
    void paint_image(GameObject& o, const UiElement& e, const UiInteraction& pointer, Log& log,
                     UiBatch& batch);
    void paint_slider(GameObject& o, const UiElement& e, const UiInteraction& pointer,
                      UiBatch& batch);
    void paint_scrollbar(GameObject& o, const UiElement& e, const UiInteraction& pointer,
                         UiBatch& batch);

    FontAtlas& atlas_;
    std::set<std::string, std::less<>> unknown_sprites_;
};

}  // namespace vandor
