# Every target first installs what is missing (scripts/install-deps), then builds.
JOBS     ?= $(shell nproc)
BUILD    := build
ASAN     := build-asan
WEB      := build-web
CMAKE_GEN := -G Ninja
# Compiles go through ccache where it is installed (install-deps brings it). Paths are hashed
# relative to the checkout and without the build folder, so a clone elsewhere hits the cache
# too; the precompiled test header is cacheable with the sloppiness ccache documents for it.
LAUNCHER = $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps build build-asan web web-build run test test-plain test-asan bench fuzz package monkey crash-soak format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(ASAN) $(CMAKE_GEN) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DZELVANO_SANITIZE=ON -DZELVANO_BUILD_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

# The page: the chart core and its C API compiled by Debian's emscripten into $(WEB)/site/,
# every file the page needs and nothing else. Its tools are Node programs found on NODE_PATH.
$(WEB)/build.ninja: web/CMakeLists.txt chart/CMakeLists.txt | deps
	@command -v emcmake >/dev/null || { echo "emcmake not found: scripts/install-deps installs Debian's emscripten" >&2; exit 1; }
	NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEB) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

web-build: deps $(WEB)/build.ninja
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB) -j $(JOBS)

# Serves the page on http://127.0.0.1:8080/ until Ctrl+C.
web: web-build
	/usr/bin/python3 -m http.server 8080 --bind 127.0.0.1 --directory $(WEB)/site

run: build
	@scripts/run-app $(BUILD)

# The plain build and the sanitizer build both run the whole suite; each test program is one
# CTest entry with a timeout of its own (the others take 300 s).
test: test-plain test-asan

# The optimised build's suite compares the chart with the page's module, so it builds that too.
test-plain: build web-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 -LE fuzz

test-asan: build-asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 300 -LE fuzz

bench: build web-build
	@scripts/run-bench $(BUILD)
	@node bench/web/chart-redraw.js $(WEB)/site/zelvano.js
	@node bench/web/page-figures.js $(WEB)/site

# The settings file parser and the contacts reader under libFuzzer, each for a bounded time (not
# part of `make test`).
fuzz: deps
	@scripts/run-fuzz build-fuzz $${FUZZ_SECONDS:-60}

# The Debian package zelvano_<version>_amd64.deb, from the optimised build, into this folder.
package: build
	rm -rf $(BUILD)/package
	cd $(BUILD) && cpack -G DEB -B $(CURDIR)/$(BUILD)/package
	cp $(BUILD)/package/zelvano_*_amd64.deb .

# The main window under a long run of seeded random input in the sanitizer build (not part of
# `make test`); MONKEY_EVENTS (10^6) and MONKEY_SEED (a new one) choose the run, and the seed
# it prints replays it exactly.
monkey: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS) --target ZelvanoMonkey
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
		$(if $(MONKEY_SEED),MONKEY_SEED=$(MONKEY_SEED)) MONKEY_EVENTS=$${MONKEY_EVENTS:-1000000} \
		tests/monkey/ZelvanoMonkey

# The window killed with SIGKILL at random moments of its changes, many times over, in the
# optimised build (not part of `make test`, which runs a few dozen kills); CRASH_KILLS (1000) and
# CRASH_SEED (a new one) choose the run, and the seed it prints replays its steps and pauses.
crash-soak: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target ZelvanoWindowDriver zelvano-chart
	/usr/bin/python3 tests/ui/driver/crash-loop.py $(BUILD)/tests/ui/driver/ZelvanoWindowDriver \
		$(BUILD)/cli/zelvano-chart $${CRASH_KILLS:-1000} $(CRASH_SEED)

# Every tracked C++ file laid out as .clang-format says (the CodeFormat test checks it).
format: deps
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-16 -i

clean:
	rm -rf $(BUILD) $(ASAN) $(WEB)
