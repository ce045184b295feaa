/*
 * Drives the application frame by frame with a real window as the engine's presenter. The engine
 * is given a bare pointer to the front that this host owns, so the presenter is cleared before
 * that front is destroyed, and set again once a new one is open.
 */
#include "app/window_script_host.hpp"

namespace vandor {

std::unique_ptr<WindowScriptHost> WindowScriptHost::open(Application& app, WindowConfig config,
                                                         std::string& error) {
    std::unique_ptr<WindowScriptHost> host(new WindowScriptHost(app, std::move(config)));
    if (!host->open_front(error)) return nullptr;
    return host;
}

// This body runs before the members are destroyed, so the engine lets go of front_ while it still
// exists.
WindowScriptHost::~WindowScriptHost() {
    app_.engine().set_presenter(nullptr);
}

bool WindowScriptHost::open_front(std::string& error) {
    front_ = WindowFront::open(app_.engine(), config_, error);
    if (!front_) return false;
    app_.engine().set_presenter(front_.get());
    return true;
}

void WindowScriptHost::quit() {
    // Quit callbacks run with the window still open but nothing drawn any more.
    app_.engine().set_presenter(nullptr);
    app_.quit();
    if (front_) front_->forget_ui();
    app_.engine().set_presenter(front_.get());
}

bool WindowScriptHost::relaunch() {
    app_.engine().set_presenter(nullptr);
    // The window is reopened even when the relaunch failed; the result then still reports that
    // failure.
    const bool started = app_.relaunch();
    // The old window goes before the new one opens: each holds the one GL context.
    front_.reset();
    std::string error;
    if (open_front(error)) return started;
    app_.log().line("The window cannot be opened again: " + error);
    return false;
}

void WindowScriptHost::frame() {
    // The measured delta is used only as a sign that the window is still open; the frame itself
    // runs at kFrameDelta.
    if (!front_ || !front_->begin_frame()) {
        app_.device().request_quit();
        return;
    }
    app_.engine().frame(kFrameDelta);
}

void WindowScriptHost::press_ui_key(Key key) {
    if (front_) front_->press_ui_key(key);
}

std::optional<std::string> WindowScriptHost::screenshot(const std::filesystem::path& file) {
    if (!front_) return "no window to take the picture from";
    return front_->write_picture(app_.engine(), file);
}

}  // namespace vandor
