#pragma once

#include <string>

#include "platform/component.hpp"

namespace vandor {

class Routine;

// The share button: hands a short text naming the game and its store page to the platform's share
// sheet (on the desktop, the clipboard). Only text is shared.
class NativeShareScript : public Component {
  public:
    static constexpr const char* kDownloadLine = "Download the game on play store at ";

    // Starts a share unless one is being prepared.
    void shareImage();
    // The shared message: the title line directly followed by the download line.
    std::string message() const { return shareText + gameLink; }

  protected:
    // Takes the title line and the store address from the build settings.
    void awake() override;

  private:
    Routine share();
    friend void register_native_share_script();

    bool isProcessing = false;
    std::string shareText;
    std::string gameLink;
};

void register_native_share_script();

}  // namespace vandor
