/*
 * Turns stored settings into slider positions and applies the linking rules after a slider moves.
 * When the range between the lowest and highest arm is narrower than the interval tick, the other
 * arms are pushed, and the returned flags say which ones moved.
 */
#include "NoteRangeLinks.h"

#include <algorithm>

// Notes are clamped to 0 to noteTicks - 1; the interval is clamped to 1 to intervalTicks semitones
// and then shifted down one, so 20 becomes tick 15 and 0 becomes tick 0.
NoteRangeArms armsForSettings(int lowestNote, int highestNote, int maxInterval) {
    return {std::clamp(lowestNote, 0, noteTicks - 1), std::clamp(highestNote, 0, noteTicks - 1),
            std::clamp(maxInterval, 1, intervalTicks) - 1};
}

int intervalNameId(int intervalTick) {
    return intervalName(std::clamp(intervalTick, 0, intervalTicks - 1) + 1);
}

NoteRangeLink linkNoteRange(int sliderId, NoteRangeArms arms) {
    NoteRangeLink link{arms};
    if (sliderId != lowestSliderId && sliderId != highestSliderId && sliderId != intervalSliderId) {
        return link;
    }
    link.handled = true;

    int& low = link.arms.lowest;
    int& high = link.arms.highest;
    int& tick = link.arms.intervalTick;
    const int top = noteTicks - 1;
    // The widest interval tick that still fits above the lowest note.
    const int room = top - low;
    if (high - low >= tick) {
        return link; // wide enough: nothing to push
    }

    // Example with top 112 and tick 15. Lowest dragged to 100 has room 12, so highest goes to 112
    // and the tick shrinks to 12. Highest dragged to 10 gives low -5, so low becomes 0 and the
    // tick 10. The interval at tick 15 with lowest at 100 pins highest at 112 and pulls lowest
    // down to 97.
    switch (sliderId) {
    case lowestSliderId:
        if (room < tick) {
            high = top;
            tick = room;
            link.intervalMoved = true;
        } else {
            high = low + tick;
        }
        link.highestMoved = true;
        break;
    case highestSliderId:
        low = high - tick;
        if (low < 0) {
            tick = high;
            low = 0;
            link.intervalMoved = true;
        }
        link.lowestMoved = true;
        break;
    default: // the interval slider
        if (room < tick) {
            high = top;
            low = top - tick;
            link.lowestMoved = true;
        } else {
            high = low + tick;
        }
        link.highestMoved = true;
        break;
    }
    return link;
}
