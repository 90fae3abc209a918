# The two commands of the README: `make run` and `make test`. Both install what is
# missing first (scripts/install-deps.sh), then configure and build with CMake + Ninja.

BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
FUZZ_DIR       ?= build-fuzz
WINDOWS_DIR    ?= build-windows
CMAKE_FLAGS    ?=
# Our own builds (and CI, which runs `make test`) stop at any warning.
STRICT_FLAGS   := -DORVANE_WARNINGS_AS_ERRORS=ON
JOBS           ?= $(shell nproc)

.PHONY: all deps configure build run demo test test-unit test-windows package-windows \
        configure-windows test-sanitize fuzz fuzz-short bench screenshots clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(STRICT_FLAGS) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD_DIR)

demo: build
	@scripts/demo.sh $(BUILD_DIR)

# Every test: the suite, the Windows build's suites under wine, the suite again under
# the sanitizers, and a short fuzz run.
test: test-unit test-windows test-sanitize fuzz-short

test-unit: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The Windows build (mingw-w64) of the core, rinex/ and orvane-cli with their suites, run
# under wine through CTest; with it, the byte comparison against the Linux build and the
# setup program installed silently. The wine prefix lives in the build folder.
configure-windows: deps
	@cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake $(STRICT_FLAGS) \
	  -DORVANE_BUILD_BENCH=OFF -DORVANE_BUILD_GUI=OFF \
	  -DORVANE_NATIVE_CLI=$(abspath $(BUILD_DIR))/cli/orvane-cli >/dev/null

package-windows: configure-windows
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target package-windows

test-windows: build configure-windows
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target package-windows
	@scripts/wine-run.sh $(abspath $(WINDOWS_DIR))/wineprefix cmd /c exit 0
	@ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DORVANE_SANITIZE=ON -DORVANE_BUILD_BENCH=OFF $(STRICT_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

fuzz-short: deps
	@CMAKE_FLAGS="$(STRICT_FLAGS) $(CMAKE_FLAGS)" scripts/fuzz.sh short $(FUZZ_DIR)

fuzz: deps
	@CMAKE_FLAGS="$(STRICT_FLAGS) $(CMAKE_FLAGS)" scripts/fuzz.sh long $(FUZZ_DIR)

bench: build
	@scripts/bench.sh $(BUILD_DIR)

screenshots: build
	@scripts/screenshots.sh $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
