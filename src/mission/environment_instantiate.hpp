#pragma once

#include "platform/component.hpp"
#include "platform/scene_file.hpp"

namespace vandor {

// Places the scenery of the chosen mode when it starts: Environment1 at env1 while "Mission1" is
// 1, Environment2 at env2 while "Mission2" is 1 (each tested on its own).
class environment_instantiate : public Component {
  public:
    ObjectRef env1;  // placement of the mode 1 scenery
    ObjectRef env2;  // placement of the mode 2 scenery
    TemplateRef Environment1;
    TemplateRef Environment2;

  protected:
    void start() override;

  private:
    // Creates `scenery` at the pose of `placement`; a missing one is reported, naming its field.
    void place(const TemplateRef& scenery, const char* scenery_field, const ObjectRef& placement,
               const char* placement_field);
};

void register_environment_instantiate();

}  // namespace vandor
