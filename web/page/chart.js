// The chart's module (zelvano.js and zelvano.wasm, the desktop's core) and the page's calls to it.
import { drawText, textHeight, textWidth } from './fontmetrics.js';
import { dateParts, timeParts } from './dates.js';

const Cycles = 3;

/// The chart module, loaded once with the page's text measures and drawing.
export async function loadChart() {
    // eslint-disable-next-line no-undef
    const module = await createZelvano({
        textWidth,
        textHeight,
        drawText: (x, y, text, fontHeight, rgb, pointer, width, height) =>
            drawText(x, y, text, fontHeight, rgb, module.HEAPU8.subarray(pointer, pointer + width * height * 4),
                     width, height),
    });
    const call = (name, result, argumentCount, strings = 0) =>
        module.cwrap(name, result, [...Array(argumentCount).fill('number'), ...Array(strings).fill('string')]);
    const setInputs = call('zelvano_set_inputs', 'number', 17, 2);
    const draw = call('zelvano_draw', 'number', 2);
    const criticalDay = call('zelvano_critical_day', 'number', 1);
    const compatibilityOf = call('zelvano_compatibility', 'number', 1);
    const serialOf = call('zelvano_date_serial', 'number', 5);

    const dateSerial = (date, time = '00:00') => serialOf(...dateParts(date), ...timeParts(time));
    // The time of day on the fixed date the desktop's birth-time field carries (2004-08-04).
    const timeSerial = (time) => dateSerial('2004-08-04', time);

    return {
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
