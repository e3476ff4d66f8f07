/*
 * Joins text fields into one form: each added field sends its Tab to next() with its own position,
 * and its Enter to the one shared action.
 */
#include "ui/Form.h"

#include "engine/Node.h"
#include "engine/widgets/InputField.h"

namespace ui {

Form& Form::addField(engine::InputField& field) {
    std::size_t index = fields_.size();
    // The Tab handler keeps this index, so entries must not be removed or reordered.
    fields_.emplace_back(&field);
    own(field.onTab([this, index] { next(index); }));
    own(field.onSubmit([this] {
        if (submit_) submit_();
    }));
    return *this;
}

Form& Form::setSubmit(std::function<void()> action) {
    submit_ = std::move(action);
    return *this;
}

void Form::start() {
    focusFirst();
}

void Form::focusFirst() {
    for (auto& field : fields_)
        if (field && field->interactable() && field->activeAndEnabled()) {
            field->focus();
            return;
        }
}

void Form::next(std::size_t from) {
    // The last step comes back to `from` itself: with 3 fields, from 1 tries 2, 0, 1.
    for (std::size_t step = 1; step <= fields_.size(); ++step) {
        auto& field = fields_[(from + step) % fields_.size()];
        if (field && field->interactable() && field->activeAndEnabled()) {
            field->focus();
            return;
        }
    }
}

}  // namespace ui
