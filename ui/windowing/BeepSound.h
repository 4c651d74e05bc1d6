// The beep's module: the sound system and the beep sound live in a library of their own, loaded when
// the first screen that beeps opens, so that the many libraries of the sound system stay off the
// way to the first window.
#pragma once

namespace quizerra {

class BeepSound {
public:
    virtual ~BeepSound() = default;
    // Plays the beep; false when there is nothing to play it on (no audio device, or the sound
    // could not be prepared), and the caller falls back to the system bell.
    virtual bool play() = 0;
};

// The name of the module's one entry point, a function that returns a new BeepSound.
inline constexpr char kBeepSoundEntry[] = "quizerraCreateBeepSound";
using CreateBeepSound = BeepSound* (*)();

}  // namespace quizerra
