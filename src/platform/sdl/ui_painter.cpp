/*
 * Translates laid-out game objects, advert placeholders and loose text into rectangles, fills and
 * glyphs in a UiBatch; the drawing itself happens elsewhere. paint_ui() goes through the layout's
 * elements and hands each to the painter of every component it carries, and all text ends up in
 * paint_text(). What is painted later lies on top, so paint_adverts() has to follow paint_ui() for
 * the adverts to cover the game's UI. Between frames the painter keeps only the set of sprite
 * names it has already reported.
 */
#include "platform/sdl/ui_painter.hpp"

#include <algorithm>

#include "platform/advert_overlay.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/sdl/font_atlas.hpp"
#include "platform/sdl/rich_text.hpp"
#include "platform/sdl/ui_batch.hpp"
#include "platform/ui_control_geometry.hpp"
#include "platform/ui_interaction.hpp"

namespace vandor {

namespace {

constexpr float kRoundedRadius = 14.0f;  // canvas units
constexpr Color kTrack{0.12f, 0.13f, 0.16f, 0.85f};
constexpr Color kAccent{0.98f, 0.66f, 0.16f, 1.0f};
constexpr Color kHandle{0.96f, 0.96f, 0.96f, 1.0f};

// Channels stop at 1, so brightening a colour that is already near white shifts it towards white;
// alpha is multiplied and not capped.
Color scaled(Color c, float brightness, float alpha = 1.0f) {
    return Color{std::min(c.r * brightness, 1.0f), std::min(c.g * brightness, 1.0f),
                 std::min(c.b * brightness, 1.0f), c.a * alpha};
}

// A control's look for its state: brighter under the pointer, darker held down, faded when a
// button cannot be clicked.
Color state_tint(Color c, const GameObject& o, const UiInteraction& pointer, bool enabled) {
    // The order sets the priority: a disabled control ignores the pointer, and a control held down
    // shows as pressed even though the pointer is also over it.
    if (!enabled) return scaled(c, 0.78f, 0.5f);
    if (pointer.pressed() == &o) return scaled(c, 0.78f);
    if (pointer.hovered() == &o) return scaled(c, 1.12f);
    return c;
}

// An inset of half the size or more leaves no area, and the batch drops such a rectangle.
UiRect inset(const UiRect& r, float by) {
    return UiRect{r.min + Vec2(by), r.max - Vec2(by)};
}

UiRect centred(Vec2 center, Vec2 size) {
    return UiRect{center - size * 0.5f, center + size * 0.5f};
}

}  // namespace

void UiPainter::paint_ui(const UiLayout& layout, const UiInteraction& pointer, Log& log,
                         UiBatch& batch) {
    // Elements are painted in the layout's order. Within one object the image comes first and the
    // text last, so that a button's label lies on its picture.
    for (const UiElement& e : layout.elements()) {
        GameObject& o = *e.object;
        if (o.image()) paint_image(o, e, pointer, log, batch);
        if (o.slider()) paint_slider(o, e, pointer, batch);
        if (o.scrollbar()) paint_scrollbar(o, e, pointer, batch);
        if (const UiText* t = o.text())
            paint_text(t->text, e.rect, t->font_size, t->color, t->align, e.pixel_scale.y, batch);
    }
}

void UiPainter::paint_image(GameObject& o, const UiElement& e, const UiInteraction& pointer,
                            Log& log, UiBatch& batch) {
    const UiImage& image = *o.image();
    Color color = image.color;
    if (const UiButton* button = o.button())
        color = state_tint(color, o, pointer, button->interactable);
    float radius = 0.0f;
    if (image.sprite == "rounded") {
        // The smaller scale keeps the corners circular and within proportion when the two axes are
        // scaled differently.
        radius = kRoundedRadius * std::min(e.pixel_scale.x, e.pixel_scale.y);
    } else if (image.sprite == "circle") {
        // Half the shorter side makes a circle of a square and a pill of a longer rectangle.
        radius = 0.5f * std::min(e.rect.size().x, e.rect.size().y);
    } else if (!image.sprite.empty() && unknown_sprites_.insert(image.sprite).second) {
        // insert() succeeds only for a new name, so an unknown sprite is logged once, with the
        // first object that used it, and not again on every frame.
        log.line("Unknown sprite \"" + image.sprite + "\" on " + o.path() +
                 ": drawn as a plain rectangle (known: rounded, circle)");
    }
    batch.filled(e.rect, color, image.fill_method, image.fill_amount(), radius);
}

void UiPainter::paint_slider(GameObject& o, const UiElement& e, const UiInteraction& pointer,
                             UiBatch& batch) {
    const UiSlider& slider = *o.slider();
    const bool vertical = is_vertical(e.rect);
    // The size across the direction of travel; the track, its rounding and the handle are all
    // derived from it.
    const float thickness = vertical ? e.rect.size().x : e.rect.size().y;
    const float t = slider_fraction(slider);
    // Without an image of its own the slider draws a track; with one, the image is the track.
    UiRect track = e.rect;
    // The track is the middle 40% of the element: a thickness of 30 pixels gives a track 12 wide,
    // and the radius of 6 rounds its ends fully.
    if (vertical) {
        track.min.x = e.rect.center().x - thickness * 0.2f;
        track.max.x = e.rect.center().x + thickness * 0.2f;
    } else {
        track.min.y = e.rect.center().y - thickness * 0.2f;
        track.max.y = e.rect.center().y + thickness * 0.2f;
    }
    if (!o.image()) batch.rect(track, kTrack, thickness * 0.2f);
    UiRect fill = track;
    Vec2 handle_at = e.rect.center();
    // With y downward a vertical slider fills from the bottom: on a track from y 100 to 300, a
    // fraction of 0.25 puts the fill's top and the handle's centre at 250.
    if (vertical) {
        fill.min.y = track.max.y - track.size().y * t;
        handle_at.y = fill.min.y;
    } else {
        fill.max.x = track.min.x + track.size().x * t;
        handle_at.x = fill.max.x;
    }
    // At a fraction of 0 the fill has no area and the batch leaves it out.
    batch.rect(fill, kAccent, thickness * 0.2f);
    const Color handle = state_tint(kHandle, o, pointer, true);
    // A dark disc slightly larger than the handle goes underneath as its rim. The radius is larger
    // than either disc allows, and the batch cuts it down to a full circle.
    batch.rect(centred(handle_at, Vec2(thickness * 1.1f)), Color{0, 0, 0, 0.35f}, thickness);
    batch.rect(centred(handle_at, Vec2(thickness * 0.9f)), handle, thickness);
}

void UiPainter::paint_scrollbar(GameObject& o, const UiElement& e, const UiInteraction& pointer,
                                UiBatch& batch) {
    const float thickness = std::min(e.rect.size().x, e.rect.size().y);
    if (!o.image()) batch.rect(e.rect, kTrack, thickness * 0.5f);
    // The margin scales with the bar: at a thickness of 20 the handle is drawn 3 pixels in from
    // each side, 14 across, and its radius of 7 makes it a pill.
    const UiRect handle = inset(scrollbar_handle(*o.scrollbar(), e.rect), thickness * 0.15f);
    batch.rect(handle, state_tint(Color{0.78f, 0.8f, 0.84f, 1.0f}, o, pointer, true),
               thickness * 0.35f);
}

void UiPainter::paint_text(std::string_view text, const UiRect& box, float size, Color color,
                           TextAlign align, float pixel_scale, UiBatch& batch, bool bold) {
    if (text.empty() || color.a <= 0.0f) return;
    // The given size, colour and weight are the starting style; tags in the text can change it, as
    // the size line of a large banner does.
    const auto runs = parse_rich_text(text, TextStyle{size, color, bold});
    for (const PlacedGlyph& g : lay_out_text(runs, atlas_, box, align, pixel_scale)) {
        const AtlasGlyph* glyph = atlas_.glyph(g.c, g.bold);
        // A character without a glyph in the atlas is skipped; the others keep the places the
        // layout gave them.
        if (!glyph) continue;
        // Atlas glyphs are measured in fractions of the text height, so an offset of 0.1 at 20
        // pixels moves the quad by 2 pixels.
        const Vec2 min = g.pen + glyph->offset * g.pixel_height;
        batch.glyph(UiRect{min, min + glyph->size * g.pixel_height}, glyph->uv_min, glyph->uv_max,
                    g.color);
    }
}

void UiPainter::paint_adverts(const AdvertOverlay& adverts, const CanvasFrame& frame,
                              UiBatch& batch) {
    // Lengths below are in canvas units and become pixels through this factor. Font sizes stay in
    // canvas units, because paint_text() is given the factor separately.
    const float unit = frame.scale;
    for (const auto& [id, banner] : adverts.banners()) {
        const UiRect r = AdvertOverlay::banner_rect(banner, frame);
        batch.rect(r, Color{0.16f, 0.17f, 0.2f, 1.0f});
        // The darker rectangle underneath shows as a border two units wide.
        batch.rect(inset(r, 2.0f * unit), Color{0.93f, 0.93f, 0.9f, 1.0f});
        const UiRect badge{r.min + Vec2(6.0f * unit), r.min + Vec2(34.0f, 22.0f) * unit};
        batch.rect(badge, Color{0.98f, 0.78f, 0.18f, 1.0f}, 4.0f * unit);
        paint_text("Ad", badge, 12.0f, Color{0.1f, 0.1f, 0.1f, 1.0f}, TextAlign::Center, unit,
                   batch, true);
        // Only a banner at least 100 units high has room for a second line with its size: 300 x
        // 250 shows it, 320 x 50 shows the label alone.
        const bool large = banner.size.y >= 100.0f;
        const std::string label = banner.label.empty() ? "Advert" : banner.label;
        const std::string size_line = std::to_string(static_cast<int>(banner.size.x)) + " x " +
                                      std::to_string(static_cast<int>(banner.size.y));
        paint_text(large ? label + "\n<size=14>" + size_line + "</size>" : label,
                   inset(r, 8.0f * unit), large ? 22.0f : 16.0f, Color{0.15f, 0.16f, 0.2f, 1.0f},
                   TextAlign::Center, unit, batch);
    }
    // From here on everything covers the banners too, as it joins the batch after them.
    if (!adverts.interstitial_shown()) return;
    const UiRect screen{Vec2(0.0f), frame.window};
    batch.rect(screen, Color{0.04f, 0.05f, 0.07f, 0.97f});
    const UiRect panel = centred(screen.center(), Vec2(720.0f, 400.0f) * unit);
    batch.rect(panel, Color{0.15f, 0.17f, 0.22f, 1.0f}, 18.0f * unit);
    paint_text("ADVERTISEMENT", UiRect{panel.min, Vec2(panel.max.x, panel.min.y + 80.0f * unit)},
               18.0f, Color{0.98f, 0.78f, 0.18f, 1.0f}, TextAlign::Center, unit, batch, true);
    paint_text(adverts.interstitial_label().empty() ? "Interstitial" : adverts.interstitial_label(),
               inset(panel, 40.0f * unit), 40.0f, Color{1, 1, 1, 1}, TextAlign::Center, unit,
               batch);
    // The place comes from AdvertOverlay and not from the panel, so changing the panel's size here
    // does not move the control.
    const UiRect close = AdvertOverlay::interstitial_close_rect(frame);
    batch.rect(close, Color{0.92f, 0.92f, 0.92f, 1.0f}, close.size().x * 0.5f);
    paint_text("\xc3\x97", close, 40.0f,  // the multiplication sign, in UTF-8
               Color{0.1f, 0.1f, 0.12f, 1.0f}, TextAlign::Center, unit, batch, true);
}

}  // namespace vandor
