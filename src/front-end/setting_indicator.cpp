/*
 * Shows one of two marks according to the static flags of SettingPanel. It only reads those flags
 * and keeps no copy, so Refresh can be repeated without harm.
 */
#include "front-end/setting_indicator.hpp"

#include "front-end/setting_panel.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

void SettingIndicator::Refresh() {
    // The flags mean "muted", hence the negation: once issound is true, the ON mark is hidden and
    // OFF is shown.
    const bool is_on = setting == Setting::Sound ? !SettingPanel::issound : !SettingPanel::ismusic;
    // The marks are looked up separately, so a toggle may have just one of them.
    if (GameObject* o = on.get()) o->set_active(is_on);
    if (GameObject* o = off.get()) o->set_active(!is_on);
}

void SettingIndicator::on_enable() {
    if (setting == Setting::Music) Refresh();
}

void register_setting_indicator() {
    TypeRegistry& types = TypeRegistry::global();
    types.enumeration<SettingIndicator::Setting>(
        "SettingIndicator.Setting",
        {{"Sound", SettingIndicator::Setting::Sound}, {"Music", SettingIndicator::Setting::Music}});
    types.component<SettingIndicator>("SettingIndicator")
        .field("setting", &SettingIndicator::setting)
        .field("on", &SettingIndicator::on)
        .field("off", &SettingIndicator::off)
        .op("Refresh", &SettingIndicator::Refresh);
}

}  // namespace vandor
