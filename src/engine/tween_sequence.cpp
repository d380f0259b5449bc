/*
 * Plays parts back to back by turning the sequence's time into each part's own time. The base
 * class handles delay, completion and killing, while Render walks the entries and forwards to
 * Goto. The sequence owns its parts; they point back weakly, so no ownership cycle forms.
 */
#include "engine/tween_sequence.h"

#include <algorithm>
#include <limits>

namespace engine {

TweenSequence::TweenSequence() : Tween(0.0f, nullptr, nullptr) {
    SetEase(Ease::Linear);
}

TweenSequence& TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
    // Appending a sequence to itself would make GetLength recurse without end.
    if (tween && tween.get() != this) {
        tween->m_Parent = std::static_pointer_cast<TweenSequence>(shared_from_this());
        m_Entries.push_back({tween, 0.0f, false});
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // Marked done from the start, so Render never touches the null tween and only adds the
    // interval.
    m_Entries.push_back({nullptr, std::max(seconds, 0.0f), true});
    return *this;
}

float TweenSequence::Span(const Entry& entry) {
    return entry.tween ? entry.tween->GetDelay() + entry.tween->GetLength() : entry.interval;
}

float TweenSequence::GetLength() const {
    float length = 0.0f;
    for (const Entry& entry : m_Entries) length += Span(entry);
    return length;
}

// With a 1 s part, a 0.5 s pause and a 2 s part, time 2 puts the third entry's start at 1.5 and
// moves it to 0.5.
void TweenSequence::Render(float time) {
    float start = 0.0f;
    // By index: a part's callback may append to the sequence.
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (time < start) return;
        if (!m_Entries[i].done) {
            // Past its span the part is finished outright, whatever rounding says.
            const bool over = time >= start + Span(m_Entries[i]);
            // A copy, because a callback inside Goto may append and reallocate the entries.
            const std::shared_ptr<Tween> part = m_Entries[i].tween;
            const bool done = part->Goto(over ? std::numeric_limits<float>::max() : time - start);
            m_Entries[i].done = done;
            // A callback may have killed the whole sequence.
            if (!IsActive()) return;
            // A part still running holds back everything after it.
            if (!done) return;
        }
        start += Span(m_Entries[i]);
    }
}

void TweenSequence::OnKilled() {
    for (Entry& entry : m_Entries) {
        if (entry.tween) entry.tween->Kill(false);
    }
}

}  // namespace engine
