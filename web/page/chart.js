// The chart of the core's module: its inputs, its picture and what the steps ask of it.
import { dateParts, timeParts } from './dates.js';

const Cycles = 3;
export const BirthTimeDate = '2004-08-04';

/// The chart's calls of the loaded module (module.js).
export function chartCalls({ module, call }) {
    const numbers = (count) => Array(count).fill('number');
    const setInputs = call('zelvano_set_inputs', 'number', ...numbers(17), 'string', 'string');
    const draw = call('zelvano_draw', 'number', 'number', 'number');
    const criticalDay = call('zelvano_critical_day', 'number', 'number');
    const compatibilityOf = call('zelvano_compatibility', 'number', 'number');
    const serialOf = call('zelvano_date_serial', 'number', ...numbers(7));

    const dateSerial = (date, time = '00:00') => serialOf(...dateParts(date), ...timeParts(time), 0, 0);
    // The time of day on the fixed date the desktop's birth-time field carries (2004-08-04).
    const timeSerial = (time) => dateSerial(BirthTimeDate, time);

    return {
        /// The serial of a moment given in numbers, to the millisecond.
        momentSerial: serialOf,
        dateSerial,
        timeSerial,
        /// Makes @p state the chart's inputs; false when the core does not take them.
        setState(state) {
            const other = state.comparison;
            return setInputs(state.days, dateSerial(state.birth.date), timeSerial(state.birth.time),
                             dateSerial(state.from), ...state.periods, state.language === 'en' ? 1 : 0,
                             state.markCritical ? 1 : 0, state.markToday ? 1 : 0,
                             dateSerial(state.now.date, state.now.time), other ? 1 : 0,
                             other ? dateSerial(other.birth.date) : 0, other ? timeSerial(other.birth.time) : 0,
                             ...(other ? other.periods : [0, 0, 0]), state.name ?? '', other?.name ?? '') === 1;
        },
        /// Draws the chart into @p canvas at its backing store's size; false when it does not fit in memory.
        drawOn(canvas) {
            const { width, height } = canvas;
            const pointer = draw(width, height);
            if (pointer === 0)
                return false;
            const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
            canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
            return true;
        },
        /// Days from the start date to the nearest critical day after (or before) it; 0 for none.
        criticalDay: (backward) => criticalDay(backward ? 1 : 0),
        /// The compared people's compatibility in percent: three cycles, then overall.
        compatibility: () => [...Array(Cycles + 1).keys()].map(compatibilityOf),
    };
}
