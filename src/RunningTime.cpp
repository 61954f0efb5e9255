/*
 * Takes a new tick count on each call and formats it.
 */
#include "RunningTime.h"

#include "platform/Seams.h"

Text GetRunningTimeText() {
    return FormatRunningTime(ReadTickCount());
}
