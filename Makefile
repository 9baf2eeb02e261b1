# The two commands of the README:
#   make run   builds only mesh3 (and its driver file) and starts it in
#              examples/ (where a Coef.txt waits)
#   make test  builds everything, the tests and benchmarks included, with
#              warnings as errors, and runs every test, the fuzz targets'
#              short runs included
# and for developers:
#   make test-clang  builds the programs and the unit tests with clang too
#                 (Release, warnings as errors, in CLANG_BUILD) and runs the
#                 unit tests
#   make fuzz     runs each fuzz target for FUZZ_SECONDS (default 600)
#   make package  writes the Debian packages mesh3 and mesh3-window into
#                 build-package/ (PACKAGE_BUILD)
#   make dist     writes the source tarball build/mesh3-VERSION.tar.gz of the
#                 committed tree (HEAD)
#   make update-golden  takes a changed results screen as the golden picture
#   make web        writes the web page's static site into WEB_SITE (build-web),
#                   each file with its .gz and .br forms beside it
#   make web-serve  serves it on http://127.0.0.1:WEB_PORT/ (default 8000),
#                   the compressed forms to browsers that take them
# Each installs the Debian packages it needs when they are missing: `make run`
# only those of the program, the others those of their own as well. The
# builds are the configure presets of CMakePresets.json (default, test,
# sanitize, tsan, clang, fuzz, web, package), in the folders named here.

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# The preset `make test` builds BUILD with: `make sanitize` takes sanitize.
TEST_PRESET ?= test
# The fuzz targets are built apart, with clang (tests/fuzz).
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 600
# The other compiler's build: what the programs are made of and the unit
# tests of it, with clang.
CLANG_BUILD   ?= build-clang
CLANG_TARGETS = mesh3 mesh3-record mesh3-solve mesh3_window_module mesh3_tests

BUILD_PACKAGES = cmake g++ make pkg-config libsdl2-dev libx11-dev libpng-dev
TEST_PACKAGES  = libgtest-dev libbenchmark-dev libvterm-dev xvfb xauth clang \
                 libclang-rt-14-dev valgrind desktop-file-utils libxtst-dev \
                 emscripten chromium nodejs locales mandoc groff-base $(NPM_PACKAGE) \
                 libsixel-bin xterm kitty tmux xdotool weston lintian appstream $(PACKAGE_PACKAGES)
# Debian's npm, unless an npm is there already: a node from elsewhere brings
# its own, which Debian's package would conflict with.
NPM_PACKAGE    = $(if $(shell command -v npm),,npm)
# What `make run` builds: build/mesh3 (its driver file comes with it).
RUN_TARGETS    = mesh3
# `make package` builds apart from BUILD, as Debian builds its packages (the
# preset package: Release with dpkg-buildflags' flags, hardening included,
# installed under /usr, so the window module goes to lib/<multiarch>/mesh3).
# It needs dpkg-buildflags, dpkg-shlibdeps and file besides the build.
PACKAGE_BUILD    ?= build-package
PACKAGE_PACKAGES = dpkg-dev file
# The version, as project() in CMakeLists.txt states it.
VERSION := $(shell sed -n 's/^project.mesh3 VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
# The web page: mesh3 compiled by emscripten in WEB_BUILD, from the fonts
# and the driver file of the native build's WEB_HOST_TARGETS. emscripten's
# optimizer needs Debian's acorn, which a node from elsewhere does not find
# by itself.
WEB_SITE         ?= build-web
WEB_BUILD        ?= $(BUILD)/web
WEB_PORT         ?= 8000
WEB_PACKAGES     = emscripten nodejs brotli
WEB_HOST_TARGETS = mesh3_driver mesh3_pc_font
WEB_ENVIRONMENT  = NODE_PATH=/usr/share/nodejs
# The browser test looks at the site of `make web`.
TEST_OPTIONS   = -DMESH3_WEB_SITE=$(abspath $(WEB_SITE))

.PHONY: build run test test-build test-clang bench package dist fuzz fuzz-build sanitize tsan update-golden web web-serve deps test-deps clean

build: deps
	cmake --preset default -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

# How the run ended is said in words (scripts/report-run); the codes of a
# finished run do not fail the target, so only a failed build (or a code
# mesh3 never ends with) reads as one.
run: deps
	cmake --preset default -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	cd examples && ../scripts/report-run ../$(BUILD)/mesh3

test: test-build fuzz-build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure

test-build: test-deps
	cmake --preset $(TEST_PRESET) -B $(BUILD) $(TEST_OPTIONS) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

# build-package/mesh3_VERSION_ARCH.deb and mesh3-window_VERSION_ARCH.deb
package: deps
	@./scripts/install-packages $(PACKAGE_PACKAGES)
	cmake --preset package -B $(PACKAGE_BUILD) $(CMAKE_ARGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

# The source tarball: what is committed at HEAD, under mesh3-VERSION/, and
# nothing built or left lying about in the work tree.
dist:
	mkdir -p $(BUILD)
	git archive --format=tar.gz --prefix=mesh3-$(VERSION)/ --output=$(BUILD)/mesh3-$(VERSION).tar.gz HEAD
	@echo "$(BUILD)/mesh3-$(VERSION).tar.gz"

test-clang: test-deps
	cmake --preset clang -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build $(CLANG_BUILD) -j $(JOBS) --target $(CLANG_TARGETS)
	cd $(CLANG_BUILD) && ctest -L unit --output-on-failure -j $(JOBS)

fuzz: fuzz-build
	./scripts/run-fuzzers $(FUZZ_SECONDS) $(FUZZ_BUILD)

fuzz-build: test-deps
	cmake --preset fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target mesh3_fuzzers

# The web page against the smallest emscripten page, built here into
# BENCH_WEB, both in headless chromium (playwright-core as the page's tests
# install it).
BENCH_WEB = $(BUILD)/bench-web
bench: test-build web
	$(BUILD)/mesh3_bench
	$(BUILD)/mesh3_start_bench
	$(BUILD)/mesh3_file_read_bench
	$(BUILD)/mesh3_paste_bench
	@./scripts/install-packages xvfb
	$(BUILD)/mesh3_window_bench
	$(BUILD)/mesh3_terminal_graphics_bench
	cd $(BUILD) && ctest -R '^web\.setup$$' --output-on-failure
	mkdir -p $(BENCH_WEB)
	$(WEB_ENVIRONMENT) emcc -O2 bench/web/minimal_page.c -o $(BENCH_WEB)/minimal_page.js
	cp bench/web/minimal_page.html $(BENCH_WEB)/
	NODE_PATH=$(abspath $(BUILD))/web-test/node_modules MESH3_CHROMIUM=$$(command -v chromium) \
	  node bench/web/page_bench.js $(WEB_SITE) $(BENCH_WEB)

sanitize: test-deps
	$(MAKE) test BUILD=build-sanitize TEST_PRESET=sanitize

# The unit, end-to-end and window tests (where the program's threads meet)
# built with ThreadSanitizer; a race it reports fails the test (the test
# preset tsan). The whole-PC window's screenshot test is left out: at the
# sanitizer's speed its pictures miss the expected one by one 8x8 cell now
# and then, with no race reported.
tsan: test-deps
	cmake --preset tsan $(TEST_OPTIONS)
	cmake --build build-tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# Takes the recorder's results screen of the sample run as the new golden
# picture (tests/e2e/golden/results_screen.png); look at it before committing.
update-golden: test-build
	MESH3_UPDATE_GOLDEN=1 $(BUILD)/tests/mesh3_e2e_tests --gtest_filter='ResultsScreenGolden.*'

web: deps
	@./scripts/install-packages $(WEB_PACKAGES)
	cmake --preset default -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target $(WEB_HOST_TARGETS)
	$(WEB_ENVIRONMENT) emcmake cmake --preset web -B $(WEB_BUILD) \
	  -DMESH3_HOST_BUILD=$(abspath $(BUILD)) -DMESH3_SITE=$(abspath $(WEB_SITE))
	$(WEB_ENVIRONMENT) cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	node scripts/site_server.js $(WEB_SITE) $(WEB_PORT)

clean:
	rm -rf $(BUILD) build-sanitize build-tsan $(FUZZ_BUILD) $(CLANG_BUILD) $(WEB_SITE) $(PACKAGE_BUILD)

# Installs only what is missing, so that a machine that has everything
# never needs root.
deps:
	@./scripts/install-packages $(BUILD_PACKAGES)

test-deps: deps
	@./scripts/install-packages $(TEST_PACKAGES)
