# Corvantis. Two commands do everything on a fresh Debian 12 machine:
#   make run    build and open the program
#   make test   build and run every test layer
# CORVANTIS_CONFIG picks the build profile (default config/public.json); the output
# of profile NAME goes to build/NAME/.

CORVANTIS_CONFIG ?= config/public.json
PROFILE := $(basename $(notdir $(CORVANTIS_CONFIG)))
OUT := build/$(PROFILE)
JOBS ?= $(shell nproc)
# TAP on CI, whose closing lines are read; the readable report by hand.
REPORTER := $(if $(CI),tap,spec)
export REPORTER

.PHONY: all deps build build-devstack run demo test test-cpp test-unit test-devstack test-e2e test-desktop bench clean _build
.PHONY: check check-js lint format format-check types

all: build

deps:
	@tools/install-deps.sh

# Builds are serialized by a lock, so that several builds started at once never
# write the same folder together.
build: deps
	@mkdir -p build
	@flock build/.build.lock $(MAKE) --no-print-directory _build CORVANTIS_CONFIG=$(CORVANTIS_CONFIG)

_build:
	node tools/build-web.mjs --config $(CORVANTIS_CONFIG) --out $(OUT)/web
	@cmake -S . -B $(OUT)/cmake -DCORVANTIS_WEB_DIR=$(abspath $(OUT)/web) -DCMAKE_BUILD_TYPE=Release >$(OUT)/cmake-configure.log || (cat $(OUT)/cmake-configure.log; exit 1)
	cmake --build $(OUT)/cmake -j $(JOBS)
	@for bin in corvantis corvantis-serve; do cp $(OUT)/cmake/$$bin $(OUT)/.$$bin.new && mv -f $(OUT)/.$$bin.new $(OUT)/$$bin; done

build-devstack:
	@$(MAKE) --no-print-directory build CORVANTIS_CONFIG=config/devstack.json

run: build
	@tools/run.sh $(CORVANTIS_CONFIG) $(OUT)/corvantis

# The program against the local stand-ins, fully offline.
demo: build-devstack
	@tools/run.sh config/devstack.json build/devstack/corvantis --with-mirror

# `make test` runs `make check` first, as the first of its layers (tools/test.sh).
test: build-devstack
	@tools/test.sh

# Each layer alone; each builds first, so it never tests a stale build. T picks
# files or folders of the layer: make test-e2e T=tests/e2e/calc.test.js
test-cpp: build-devstack
	@cd build/devstack/cmake && ctest --output-on-failure $(if $(T),-R '$(T)')

test-unit: build-devstack
	@node --test --test-reporter=$(REPORTER) $(or $(T),tests/unit/)

test-devstack: build-devstack
	@node --test --test-reporter=$(REPORTER) $(or $(T),tests/devstack/)

test-e2e: build-devstack
	@node tests/e2e/run.mjs $(T)

test-desktop: build-devstack
	@node --test --test-reporter=$(REPORTER) $(or $(T),tests/desktop/)

# The checked loop: lint, format and types of the JavaScript (the C++ side joins `check`).
BIN := node_modules/.bin
JS_FILES := '*.js' '{web/src,tests,tools,devstack,bench}/**/*.{js,mjs,cjs}'

check: check-js

check-js: lint format-check types

lint: deps
	$(BIN)/eslint --max-warnings 0 .

format-check: deps
	$(BIN)/prettier --check --log-level warn $(JS_FILES)

format: deps
	$(BIN)/prettier --write --log-level warn $(JS_FILES)

types: deps
	$(BIN)/tsc -p tsconfig.json

bench: build-devstack
	@node bench/run.mjs

clean:
	rm -rf build
