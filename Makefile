# The two commands of the README:
#   make run   builds mesh3 and starts it in examples/ (where a Coef.txt waits)
#   make test  builds everything and runs every test, the fuzz targets'
#              short runs included
# and the long fuzz runs:
#   make fuzz  runs each fuzz target for FUZZ_SECONDS (default 600)
# All install the Debian packages the build needs when they are missing.

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# The fuzz targets are built apart, with clang (cmake/80-fuzz.cmake).
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 600

BUILD_PACKAGES = cmake g++ make pkg-config libgtest-dev libbenchmark-dev \
                 libsdl2-dev libpng-dev
TEST_PACKAGES  = libvterm-dev xvfb xauth clang libclang-rt-14-dev valgrind locales mandoc groff-base

.PHONY: build run test bench fuzz fuzz-build sanitize deps test-deps clean

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/mesh3

test: test-deps build fuzz-build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure

fuzz: fuzz-build
	./scripts/run-fuzzers $(FUZZ_SECONDS) $(FUZZ_BUILD)

fuzz-build: test-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMESH3_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target mesh3_fuzzers

bench: build
	$(BUILD)/mesh3_bench
	@./scripts/install-packages xvfb
	$(BUILD)/mesh3_window_bench

sanitize: test-deps
	$(MAKE) test BUILD=build-sanitize CMAKE_ARGS="-DMESH3_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

clean:
	rm -rf $(BUILD) build-sanitize $(FUZZ_BUILD)

# Installs only what is missing, so that a machine that has everything
# never needs root.
deps:
	@./scripts/install-packages $(BUILD_PACKAGES)

test-deps: deps
	@./scripts/install-packages $(TEST_PACKAGES)
