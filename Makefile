# Corvantis. Two commands do everything on a fresh Debian 12 machine:
#   make run    install what building and running need, build and open the program
#   make test   install the rest (the test tool chain), build and run every test layer
# CORVANTIS_CONFIG picks the build profile (default config/public.json); the output
# of profile NAME goes to build/NAME/.

CORVANTIS_CONFIG ?= config/public.json
# What tools/install-deps.sh installs before a build (run, package or test) and whether
# the build has the C++ tests; the test targets ask for both.
DEPS ?= run
CPP_TESTS ?= $(if $(filter test,$(DEPS)),ON,OFF)
# A Node.js that install-deps.sh fetched because the system's is older than 20.
export PATH := $(CURDIR)/.node/bin:$(PATH)
PROFILE := $(basename $(notdir $(CORVANTIS_CONFIG)))
OUT := build/$(PROFILE)
JOBS ?= $(shell nproc)
# TAP on CI, whose closing lines are read; the readable report by hand.
REPORTER := $(if $(CI),tap,spec)
export REPORTER

.PHONY: all deps deps-js build build-devstack build-test run demo test test-cpp test-unit test-devstack test-e2e test-desktop bench fuzz check-cpp format-cpp clean _build
.PHONY: check check-js lint format format-check types
.PHONY: windows test-windows package-windows _windows

all: build

deps:
	@tools/install-deps.sh $(DEPS)

deps-js:
	@tools/install-deps.sh js

# Builds are serialized by a lock, so that several builds started at once never
# write the same folder together.
build: deps
	@mkdir -p build
	@flock build/.build.lock $(MAKE) --no-print-directory _build CORVANTIS_CONFIG=$(CORVANTIS_CONFIG) CPP_TESTS=$(CPP_TESTS)

_build:
	node tools/build-web.mjs --config $(CORVANTIS_CONFIG) --out $(OUT)/web
	@cmake -S . -B $(OUT)/cmake -DCORVANTIS_WEB_DIR=$(abspath $(OUT)/web) -DCORVANTIS_CONFIG=$(abspath $(CORVANTIS_CONFIG)) \
	  -DCORVANTIS_TESTS=$(CPP_TESTS) -DCMAKE_BUILD_TYPE=Release >$(OUT)/cmake-configure.log || (cat $(OUT)/cmake-configure.log; exit 1)
	cmake --build $(OUT)/cmake -j $(JOBS)
	@for bin in corvantis corvantis-serve; do cp $(OUT)/cmake/$$bin $(OUT)/.$$bin.new && mv -f $(OUT)/.$$bin.new $(OUT)/$$bin; done

build-devstack:
	@$(MAKE) --no-print-directory build CORVANTIS_CONFIG=config/devstack.json

# The devstack build with its C++ tests, after installing the test tool chain.
build-test:
	@$(MAKE) --no-print-directory build CORVANTIS_CONFIG=config/devstack.json DEPS=test

run: build
	@tools/run.sh $(CORVANTIS_CONFIG) $(OUT)/corvantis

# The program against the local stand-ins, fully offline.
demo: build-devstack
	@tools/run.sh config/devstack.json build/devstack/corvantis --with-mirror

# `make test` runs `make check` first, as the first of its layers (tools/test.sh).
test: build-test
	@tools/test.sh

# Each layer alone; each builds first, so it never tests a stale build. T picks
# files or folders of the layer: make test-e2e T=tests/e2e/calc.test.js
test-cpp: build-test
	@cd build/devstack/cmake && ctest --output-on-failure $(if $(T),-R '$(T)')

test-unit: build-test
	@node --test --test-reporter=$(REPORTER) $(or $(T),tests/unit/)

test-devstack: build-test
	@node --test --test-reporter=$(REPORTER) $(or $(T),tests/devstack/)

test-e2e: build-test
	@node tests/e2e/run.mjs $(T)

test-desktop: build-test
	@node --test --test-reporter=$(REPORTER) $(or $(T),tests/desktop/)

# The checked loop: lint, format and types of the JavaScript (the C++ side joins `check`).
BIN := node_modules/.bin
JS_FILES := '*.js' '{web/src,tests,tools,devstack,bench}/**/*.{js,mjs,cjs}'

check: check-js check-cpp

check-js: lint format-check types

lint: deps-js
	$(BIN)/eslint --max-warnings 0 .

format-check: deps-js
	$(BIN)/prettier --check --log-level warn $(JS_FILES)

format: deps-js
	$(BIN)/prettier --write --log-level warn $(JS_FILES)

types: deps-js
	$(BIN)/tsc -p tsconfig.json

# The C++ style (.clang-format): check-cpp fails on any file clang-format would change;
# format-cpp changes them.
CLANG_FORMAT ?= clang-format-14
CPP_SOURCES = $(shell find src tools tests bench -name '*.cpp' -o -name '*.hpp' | sort)
check-cpp:
	@command -v $(CLANG_FORMAT) >/dev/null || tools/install-deps.sh test
	@$(CLANG_FORMAT) --dry-run --Werror $(CPP_SOURCES)

format-cpp:
	@command -v $(CLANG_FORMAT) >/dev/null || tools/install-deps.sh test
	@$(CLANG_FORMAT) -i $(CPP_SOURCES)

# Each libFuzzer target (clang, ASan + UBSan) for FUZZ_SECONDS, starting from the seed
# corpus in tests/fuzz/corpus/; what it finds goes to build/fuzz/artifacts/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := assets request_path download_name bridge
fuzz: build-test
	@mkdir -p build/fuzz/artifacts
	@CXX=clang++-14 cmake -S . -B build/fuzz/cmake -DCORVANTIS_FUZZ=ON -DCORVANTIS_TESTS=OFF \
	  -DCORVANTIS_WEB_DIR=$(abspath build/devstack/web) -DCMAKE_BUILD_TYPE=RelWithDebInfo >build/fuzz/cmake-configure.log \
	  || (cat build/fuzz/cmake-configure.log; exit 1)
	cmake --build build/fuzz/cmake -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  build/fuzz/cmake/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=build/fuzz/artifacts/$$t- build/fuzz/corpus/$$t tests/fuzz/corpus/$$t 2>build/fuzz/$$t.log \
	    || { tail -40 build/fuzz/$$t.log; exit 1; }; \
	  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' build/fuzz/$$t.log; \
	done

bench: build-test
	@node bench/run.mjs

# Windows, cross-built here with MinGW-w64 (its tools are installed only by these
# targets): build/windows/corvantis.exe, corvantis-serve.exe and WebView2Loader.dll of
# the public profile. `make test-windows` runs the toolkit-free C++ tests under Wine;
# `make package-windows` makes the zip. The window itself needs the WebView2 runtime,
# which Wine does not have: it is compiled and linked here, not run (README).
WINDOWS_PROFILE := config/public.json
WINDOWS_OUT := build/windows
windows:
	@tools/install-deps.sh --windows
	@mkdir -p build
	@flock build/.build.lock $(MAKE) --no-print-directory _windows

_windows:
	@tools/windows/fetch.sh
	node tools/build-web.mjs --config $(WINDOWS_PROFILE) --out $(WINDOWS_OUT)/web
	@cmake -S . -B $(WINDOWS_OUT)/host -DCORVANTIS_WEB_DIR=$(abspath $(WINDOWS_OUT)/web) -DCORVANTIS_TESTS=OFF \
	  -DCORVANTIS_CONFIG=$(abspath $(WINDOWS_PROFILE)) \
	  -DCMAKE_BUILD_TYPE=Release >$(WINDOWS_OUT)/host-configure.log || (cat $(WINDOWS_OUT)/host-configure.log; exit 1)
	cmake --build $(WINDOWS_OUT)/host -j $(JOBS) --target embed-assets
	@cmake -S . -B $(WINDOWS_OUT)/cmake -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) \
	  -DCORVANTIS_WEB_DIR=$(abspath $(WINDOWS_OUT)/web) -DCORVANTIS_EMBEDDER=$(abspath $(WINDOWS_OUT)/host/embed-assets) \
	  -DCORVANTIS_CONFIG=$(abspath $(WINDOWS_PROFILE)) \
	  -DCMAKE_BUILD_TYPE=Release >$(WINDOWS_OUT)/cmake-configure.log || (cat $(WINDOWS_OUT)/cmake-configure.log; exit 1)
	cmake --build $(WINDOWS_OUT)/cmake -j $(JOBS)
	@for f in corvantis.exe corvantis-serve.exe WebView2Loader.dll; do \
	  cp $(WINDOWS_OUT)/cmake/$$f $(WINDOWS_OUT)/.$$f.new && mv -f $(WINDOWS_OUT)/.$$f.new $(WINDOWS_OUT)/$$f; done

test-windows: windows
	@tools/windows/test.sh $(WINDOWS_OUT)/cmake/corvantis_tests.exe

package-windows: windows
	@VERSION='$(VERSION)' PROFILE='$(WINDOWS_PROFILE)' tools/windows/package.sh

# Installing and packaging. The version is read from CMakeLists.txt's project(); the
# maintainer and the addresses below are the package's and the metainfo's settings.
PREFIX ?= /usr/local
DESTDIR ?=
BINDIR ?= bin
VERSION := $(shell sed -nE "s/^project.corvantis VERSION ([0-9.]+).*/\1/p" CMakeLists.txt)
MAINTAINER ?= Corvantis maintainers <maintainers@corvantis.example>
HOMEPAGE ?= https://github.com/corvantis-data/corvantis
SCREENSHOTS_URL ?= https://raw.githubusercontent.com/corvantis-data/corvantis/main/docs/screenshots
PACKAGE_PROFILE := config/public.json
INSTALL_ENV = PREFIX='$(PREFIX)' DESTDIR='$(DESTDIR)' BINDIR='$(BINDIR)' VERSION='$(VERSION)' HOMEPAGE='$(HOMEPAGE)' \
  SCREENSHOTS_URL='$(SCREENSHOTS_URL)'

.PHONY: install uninstall package

# The program of the chosen profile (public by default) with its desktop entry, icons,
# metainfo and man page under $(DESTDIR)$(PREFIX); uninstall removes exactly those files.
install: build
	@$(INSTALL_ENV) PROGRAM=$(OUT)/corvantis tools/install.sh install

uninstall:
	@$(INSTALL_ENV) tools/install.sh uninstall

# build/package/corvantis_<version>_<arch>.deb: `make install` of the public profile
# into a staging root, with the program in /usr/games as Debian wants of a game.
PACKAGE_DIR := build/package
PACKAGE_ROOT := $(PACKAGE_DIR)/work/debian/corvantis
package:
	@rm -rf $(PACKAGE_DIR)/work
	@$(MAKE) --no-print-directory install CORVANTIS_CONFIG=$(PACKAGE_PROFILE) PREFIX=/usr BINDIR=games DESTDIR=$(PACKAGE_ROOT) \
	  DEPS=$(if $(filter test,$(DEPS)),test,package)
	@VERSION='$(VERSION)' MAINTAINER='$(MAINTAINER)' HOMEPAGE='$(HOMEPAGE)' PACKAGE_ROOT=$(PACKAGE_ROOT) \
	  PACKAGE_DIR=$(PACKAGE_DIR) tools/package.sh

clean:
	rm -rf build
