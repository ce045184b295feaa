#pragma once

#include "front-end/slide_carousel.hpp"

namespace vandor {

// The level strip of mode 1: "Tank1", Levels_Selection::levelOpenMission1 and levelsMission1;
// it logs "disable" and the index when disabled.
class SliderMenu : public SlideCarousel {
  protected:
    const ModeRow& mode() const override;
};

// The level strip of mode 2: "Tank2", Levels_Selection::levelOpenMission2 and levelsMission2;
// it logs the index alone when disabled.
class SliderMenu1 : public SlideCarousel {
  protected:
    const ModeRow& mode() const override;
};

void register_slider_menus();

}  // namespace vandor
