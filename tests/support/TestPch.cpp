// The precompiled test header is built with this target; the test programs reuse it.
