# Every target first installs what is missing (scripts/install-deps), then builds.
JOBS     ?= $(shell nproc)
BUILD    := build
ASAN     := build-asan
CMAKE_GEN := -G Ninja

.PHONY: all deps build build-asan run test test-plain test-asan bench fuzz package monkey clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZELVANO_SANITIZE=ON -DZELVANO_BUILD_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

run: build
	@scripts/run-app $(BUILD)

# The plain build and the sanitizer build both run the whole suite.
test: test-plain test-asan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300 -LE fuzz

test-asan: build-asan
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600 -LE fuzz

bench: build
	@scripts/run-bench $(BUILD)

# The settings file parser under libFuzzer for a bounded time (not part of `make test`).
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

clean:
	rm -rf $(BUILD) $(ASAN)
