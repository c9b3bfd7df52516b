/*
 * Turns a calendar date and time of day into the page's date serial.
 */
#include "web/PageApi.h"

extern "C" double zelvano_date_serial(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return zelvano::DateSerial::fromDateTime(year, month, day, hour, minute, second, millisecond).value();
}
