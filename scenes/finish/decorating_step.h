#pragma once
// What every decorating last step wires alike around its DecoratingPanel and FinishSequence:
// the Next button at its place, the frame over the results (menu 2, curtains 4), the
// finish's Next (the voice lines not yet spoken stay unspoken, the panel lowered), the buttons'
// group joined above the results pictures, and the opening: frozen, the panel parked, the
// results hidden, the category buttons slid in; then input live and the voice lines spoken one
// after another. A step owns one and keeps its own method names, forwarding to it.

#include <functional>
#include <initializer_list>

#include "engine/action.h"
#include "engine/button.h"
#include "engine/scene.h"
#include "scenes/finish/decorating_panel.h"
#include "scenes/common/frame/step_frame.h"
#include "scenes/finish/finish_sequence.h"

class DecoratingStep {
public:
    /// The step's own parts; they outlive this helper (members of the same step).
    struct Parts {
        engine::Layer* layer = nullptr;
        StepFrame* frame = nullptr;
        DecoratingPanel* panel = nullptr;
        FinishSequence* finish = nullptr;
    };
    /// A voice line of the opening, `after` seconds after the line before it (or the opening).
    struct VoiceLine {
        double after;
        std::function<void()> speak;
    };

    void attach(Parts parts) { parts_ = parts; }
    /// The Next button in `group` at (1070, 580), calling `next` (the step's ButtonNextCallback).
    engine::ImageButton* addNext(engine::ButtonGroup& group, std::function<void()> next) const;
    /// init's end once the panel and Next are in `buttons`: the frame (Yes calls `playClosing`),
    /// the finish from `finish` (its layer, frame, Next button, onNext and playClosing filled
    /// in here; `lowerHidesButtons` is the panel's lowerForFinish argument), the group at z 2.
    void build(engine::Ref<engine::ButtonGroup> buttons, engine::ImageButton* next,
               const engine::Sprite& background, FinishSequence::LastStep finish,
               std::function<void()> playClosing, bool lowerHidesButtons = true);
    /// playOpening's shared part.
    void open() const;
    /// afterOpening's shared part: input live, then the voice lines.
    void opened(std::initializer_list<VoiceLine> lines);

private:
    Parts parts_;
    engine::Ref<engine::Action> cues_;
};
