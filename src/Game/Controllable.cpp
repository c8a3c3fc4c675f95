/*
 * A unit coasts by heading for where it stands; bodiless units ignore it.
 */
#include "Game/Controllable.h"

#include "Game/Body.h"

void Controllable::coast()
{
    if (Body* body = getBody()) {
        goTo(body->getPosition());
    }
}
