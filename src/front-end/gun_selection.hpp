#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio_clip.hpp"
#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

class ValueCheck;

// The weapon shop: the player browses the weapons one at a time, buys locked ones with coins and
// selects an owned one for play. A weapon's "Weapons<i>" key holds its remaining price, 0 once
// owned; the scene's price list seeds the keys on the first visit only, and weapon 0 is always
// owned. The per-weapon lists are parallel, one entry per weapon.
class Gun_Selection : public Component {
  public:
    static constexpr const char* kPurchasedText = "Purchased";

    // The weapon shown. The shop opens on the weapon last selected for play while it is owned,
    // otherwise on weapon 0.
    std::int32_t index = 0;
    std::vector<ObjectRef> weaponList;
    std::vector<TextRef> weaponsNames;
    std::vector<ObjectRef> weaponsStates;
    std::vector<TextRef> weaponsPrize;
    // The scene's prices; after start, each weapon's stored remaining price.
    std::vector<std::int32_t> weaponCost;
    // The select button (shown for an owned weapon) and the buy button (for a locked one).
    std::vector<ObjectRef> Buttons;
    // The not-enough-coins message; its own object is shown and hidden.
    TextRef showMessage;
    // Optional: how many coins the shown locked weapon still needs ("Need 251 more coins"),
    // shown beside its price while the balance does not buy it.
    TextRef coinsMissingText;
    TextRef coinsText;
    ObjectRef loadingPanel;
    AudioClipRef buttonSound;   // the arrows
    AudioClipRef buttonSound1;  // select, back and buy

    // Show the previous or next weapon, wrapping round at both ends.
    void ClickLeft();
    void ClickRight();
    // Buys the shown weapon when the balance is strictly more than its price.
    void buyButton();
    // Chooses the shown weapon for play and goes on to the level selection.
    void SelectButton();
    // Back to the main menu.
    void Back();

    // Every per-weapon list has one entry per weapon of the game.
    void check_scene_values(const ValueCheck& check);

  protected:
    void start() override;

  private:
    std::int32_t weapon_count() const;
    // Shows or hides every display part of weapon `i` (model, name, details, price).
    void show_weapon(std::int32_t i, bool shown);
    void browse(std::int32_t step);
    // The select or buy button, and the coins still missing, for the shown weapon.
    void show_buttons_for_shown_weapon(bool owned);
    // The weapon to open on: the stored selection when it is an owned weapon of this shop.
    std::int32_t opening_weapon() const;
};

void register_gun_selection();

}  // namespace vandor
