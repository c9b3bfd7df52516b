// The core's module (zelvano.js and zelvano.wasm), loaded once with the page's text measures
// and drawing, and the way its calls are made.
import { drawText, textHeight, textWidth } from './fontmetrics.js';

export async function loadModule() {
    // createZelvano is the global that zelvano.js defines.
    const module = await createZelvano({
        textWidth,
        textHeight,
        drawText: (x, y, text, fontHeight, rgb, pointer, width, height) =>
            drawText(x, y, text, fontHeight, rgb, module.HEAPU8.subarray(pointer, pointer + width * height * 4),
                     width, height),
    });
    return {
        module,
        /// The C call @p name with its arguments' types: 'number', or 'string' for UTF-8 text.
        call: (name, result, ...types) => module.cwrap(name, result, types),
        /// @p use(pointer, length) with @p bytes copied into the module's memory for the call.
        withBytes(bytes, use) {
            const pointer = module._malloc(Math.max(1, bytes.length));
            try {
                module.HEAPU8.set(bytes, pointer);
                return use(pointer, bytes.length);
            } finally {
                module._free(pointer);
            }
        },
    };
}
