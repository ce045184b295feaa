#pragma once

namespace vandor {

// The implementation of an interface that a lower folder of the game declares and a higher one
// provides (an enemy's death reaching the mission, the player's death reaching the dialogs), so
// that calls go up without the lower folder knowing the higher one. The higher folder installs
// its implementation once, when its types are registered; until then get() is null and the
// caller makes no call.
template <class Interface>
class Installed {
  public:
    static void install(Interface& implementation) { slot() = &implementation; }
    static Interface* get() { return slot(); }

  private:
    static Interface*& slot() {
        static Interface* installed = nullptr;
        return installed;
    }
};

}  // namespace vandor
