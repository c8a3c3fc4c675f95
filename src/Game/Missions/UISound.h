// The two short interface sounds of the menus, on the "ui" submix. Nothing
// is tracked: each call starts a new voice.
#pragma once

struct AudioSubmix;

namespace UISound {

// Points the interface sounds at the engine's "ui" submix (tests build their
// own); its bank is looked in. Null plays nothing.
void setSubmix(AudioSubmix* submix);

// The hover blip.
void hot();
// The click.
void press();

} // namespace UISound
