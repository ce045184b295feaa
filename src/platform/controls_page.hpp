#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/component.hpp"
#include "platform/handles.hpp"
#include "platform/key_bindings.hpp"
#include "platform/scene_file.hpp"
#include "platform/ui_ref.hpp"

namespace vandor {

// The Controls page: a row for every action (made from `row_template` under `list`, in columns
// of `rows_per_column`), each with the action's name on its child "Label" and its key on the
// button "Key" (text on "Key/Label"). Tapping a key listens: the next key or mouse button pressed
// becomes the action's key (Escape cancels, or binds pause), `prompt` shows while it listens,
// and `notice` says what happened: a key another action had is swapped with it, a key kept for
// the window is refused. `RestoreDefaults` puts every action back on its default key. Every
// change is stored (input.bind.*) and played with at once. Unassigned parts are skipped.
class ControlsPage : public Component {
  public:
    TemplateRef row_template;
    ObjectRef list;
    std::int32_t rows_per_column = 10;
    float row_spacing = 48.0f;
    float column_spacing = 510.0f;
    ObjectRef prompt;
    TextRef prompt_text;
    TextRef notice;

    void RestoreDefaults();
    // Stops listening without binding.
    void CancelListening();

    // Starts listening for the key of `action`, as tapping its row does.
    void listen(Action action);
    bool listening() const { return listening_.has_value(); }

  protected:
    void awake() override;
    void on_enable() override;
    void update() override;

  private:
    void build_rows();
    void show_keys();
    void bind(Key key);
    void say(std::string text);

    std::vector<ObjectRef> rows_;  // in the order of the actions
    std::optional<Action> listening_;
};

void register_controls_page();

}  // namespace vandor
