/*
 * Supplies the data that sets the two level strips apart, leaving the carousel behaviour to the
 * SlideCarousel base. Each mode() override hands back one row, built on its first call and kept
 * for the rest of the run, so the returned reference stays valid.
 */
#include "front-end/slider_menu.hpp"

#include "front-end/levels_selection.hpp"
#include "game-state/pref_keys.hpp"

namespace vandor {

const SlideCarousel::ModeRow& SliderMenu::mode() const {
    static const ModeRow row{pref_keys::kTank1, &Levels_Selection::levelOpenMission1,
                             []() -> const std::vector<ObjectRef>& {
                                 return Levels_Selection::instance->levelsMission1;
                             },
                             "disable"};
    return row;
}

const SlideCarousel::ModeRow& SliderMenu1::mode() const {
    static const ModeRow row{pref_keys::kTank2, &Levels_Selection::levelOpenMission2,
                             []() -> const std::vector<ObjectRef>& {
                                 return Levels_Selection::instance->levelsMission2;
                             },
                             ""};
    return row;
}

void register_slider_menus() {
    register_slide_carousel<SliderMenu>("SliderMenu");
    register_slide_carousel<SliderMenu1>("SliderMenu1");
}

}  // namespace vandor
