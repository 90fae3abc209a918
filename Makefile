# The two commands of the README: `make run` and `make test`. Both install what is
# missing first (scripts/install-deps.sh), then configure and build with CMake + Ninja.

BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
FUZZ_DIR       ?= build-fuzz
CMAKE_FLAGS    ?=
# Our own builds (and CI, which runs `make test`) stop at any warning.
STRICT_FLAGS   := -DORVANE_WARNINGS_AS_ERRORS=ON
JOBS           ?= $(shell nproc)

.PHONY: all deps configure build run demo test test-unit test-sanitize fuzz fuzz-short bench screenshots clean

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

# Every test: the suite, the suite again under the sanitizers, and a short fuzz run.
test: test-unit test-sanitize fuzz-short

test-unit: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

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
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
