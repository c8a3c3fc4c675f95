// The dialog director: plays one dialog at a time over a cast of actors,
// advanced once per simulation step. Lines go to the cast actor of their
// speaker role as speech bubbles; pauses only take time.
#pragma once

#include <unordered_map>

#include "Data/Dialogs.h"

class Actor;
struct Game;

class DialogDirector {
public:
    // Speaker role to actor; the actors belong to the game.
    using Cast = std::unordered_map<int, Actor*>;

    Game* game = nullptr;            // its clock times the items
    const Dialog* dialog = nullptr;  // null while idle
    int index = 0;                   // the current item
    float itemStart = 0.0f;          // game seconds at which the current item began
    bool spoken = false;             // the current item's line has been handed over
    Cast cast;                       // emptied when the dialog ends

    explicit DialogDirector(Game* game_) : game(game_) {}

    // Starts the dialog from its first item now. A running dialog is
    // replaced at once; its speaker's bubble runs out on its own timer.
    // A null dialog leaves the director idle.
    void play(const Dialog* dialog, Cast cast);
    // One step: ends the dialog when a cast actor has died, hands the
    // current line to its speaker once, and moves on when the item's time
    // is up (the next line is spoken in the following step).
    void update();
    // Has the line's speaker say it, unless the role has no actor, the
    // actor is no cutscene actor, or it is hidden.
    void speak(const Dialog::Item& item);
    // Ends the dialog: the speaker of a line already handed over stops
    // talking, and the cast is emptied.
    void stop();
    // A removed cast actor leaves the cast (without being asked to stop
    // talking) and ends the dialog.
    void actorRemoved(Actor* actor);

    bool playing() const { return dialog != nullptr; }
};
