/*
 * Hands out one shared PlayEvents, built on the first call.
 */
#include "play/PlayEvents.h"

namespace play {

PlayEvents& PlayEvents::current() {
    static PlayEvents events;
    return events;
}

} // namespace play
