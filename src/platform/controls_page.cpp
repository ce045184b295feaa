/*
 * Runs the key rebinding screen from cloned rows and one listening state. Rows are built on awake
 * in the order of the action table and later redrawn by index against that same table. A click on
 * a row starts listening, update takes the next pressed key, and bind hands it to the engine's
 * control mapper, leaves listening and reports the result. The key labels are read back from the
 * mapper, so a redraw must follow its changes.
 */
#include "platform/controls_page.hpp"

#include <string>
#include <utility>

#include "platform/engine.hpp"
#include "platform/reflection_builder.hpp"

namespace vandor {

namespace {

void show_text(GameObject* object, std::string text) {
    if (UiText* t = object ? object->text() : nullptr) t->text = std::move(text);
}

}  // namespace

void ControlsPage::awake() {
    build_rows();
}

void ControlsPage::on_enable() {
    CancelListening();
    say("");
    show_keys();
}

void ControlsPage::build_rows() {
    GameObject* parent = list.get();
    if (!row_template || !parent) return;
    // Keeps the division and remainder below away from zero.
    const int per_column = std::max(1, rows_per_column);
    for (const ActionInfo& info : action_table()) {
        const int at = static_cast<int>(info.action);
        GameObject* row =
            engine().instantiate(row_template, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
        // Stopping here leaves rows_ a gapless prefix of the action table, so the index in
        // show_keys still matches.
        if (!row) return;
        row->set_name(info.name);
        // Fills column by column. With the default spacing and 10 rows per column, action 13 is in
        // column 1, row 3, at (510, -144).
        if (RectTransform* rect = row->rect())
            rect->position = Vec2((at / per_column) * column_spacing,
                                  -static_cast<float>(at % per_column) * row_spacing);
        show_text(row->find_child("Label"), info.label);
        if (GameObject* key = row->find_child("Key"))
            if (UiButton* button = key->button())
                button->on_click.listeners.push_back(
                    [this, action = info.action] { listen(action); });
        rows_.emplace_back(row);
    }
}

void ControlsPage::show_keys() {
    const KeyBindings& bindings = engine().controls().bindings();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        GameObject* row = rows_[i].get();
        const Action action = action_table()[i].action;
        // An empty listening_ equals no action, so the dots appear only on the row being rebound.
        show_text(row ? row->find_child("Key/Label") : nullptr,
                  listening_ == action ? "..." : std::string(key_name(bindings.key_of(action))));
    }
}

void ControlsPage::listen(Action action) {
    listening_ = action;
    if (GameObject* overlay = prompt.get()) overlay->set_active(true);
    if (UiText* text = prompt_text.get())
        text->text = std::string("Press a key or mouse button for ") + action_info(action).label +
                     " (Esc cancels)";
    show_keys();
}

void ControlsPage::CancelListening() {
    listening_.reset();
    if (GameObject* overlay = prompt.get()) overlay->set_active(false);
    show_keys();
}

void ControlsPage::update() {
    if (!listening_) return;
    const std::vector<Key>& pressed = engine().input().keys_pressed;
    if (pressed.empty()) return;
    // When several keys go down in one frame, the first is taken and the others are ignored.
    const Key key = pressed.front();
    // Pause is excepted so that Escape itself can be bound to it.
    if (key == Key::Escape && listening_ != Action::Pause) {
        CancelListening();
        return;
    }
    bind(key);
}

void ControlsPage::bind(Key key) {
    // Copied out first, since CancelListening empties listening_ before the messages below need
    // the action.
    const Action action = *listening_;
    const Rebinding done = engine().controls().rebind(action, key);
    // Runs after the rebind because it redraws the labels, which then show the new keys.
    CancelListening();
    const std::string label = action_info(action).label;
    const std::string name(key_name(key));
    if (done.refusal)
        say(*done.refusal);
    else if (done.swapped)
        say(name + " was the key of " + action_info(*done.swapped).label + ": " +
            action_info(*done.swapped).label + " is now on " +
            std::string(key_name(engine().controls().bindings().key_of(*done.swapped))));
    else
        say(label + " is on " + name);
}

void ControlsPage::RestoreDefaults() {
    engine().controls().restore_defaults();
    CancelListening();
    say("Every action is on its default key");
}

void ControlsPage::say(std::string text) {
    if (UiText* t = notice.get()) t->text = std::move(text);
}

void register_controls_page() {
    TypeRegistry::global()
        .component<ControlsPage>("ControlsPage")
        .field("row_template", &ControlsPage::row_template)
        .field("list", &ControlsPage::list)
        .field("rows_per_column", &ControlsPage::rows_per_column, {1, 50})
        .field("row_spacing", &ControlsPage::row_spacing, {0, 500})
        .field("column_spacing", &ControlsPage::column_spacing, {0, 2000})
        .field("prompt", &ControlsPage::prompt)
        .field("prompt_text", &ControlsPage::prompt_text)
        .field("notice", &ControlsPage::notice)
        .op("RestoreDefaults", &ControlsPage::RestoreDefaults)
        .op("CancelListening", &ControlsPage::CancelListening);
}

}  // namespace vandor
