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

.PHONY: all deps build build-devstack run demo test test-cpp test-unit test-e2e test-desktop bench clean _build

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

test: build-devstack
	@tools/test.sh

test-cpp:
	@cd build/devstack/cmake && ctest --output-on-failure

test-unit:
	@node --test --test-reporter=$(REPORTER) tests/unit/

test-e2e:
	@node tests/e2e/run.mjs

test-desktop:
	@node --test --test-reporter=$(REPORTER) tests/desktop/

bench: build-devstack
	@node bench/run.mjs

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
	@$(MAKE) --no-print-directory install CORVANTIS_CONFIG=$(PACKAGE_PROFILE) PREFIX=/usr BINDIR=games DESTDIR=$(PACKAGE_ROOT)
	@VERSION='$(VERSION)' MAINTAINER='$(MAINTAINER)' HOMEPAGE='$(HOMEPAGE)' PACKAGE_ROOT=$(PACKAGE_ROOT) \
	  PACKAGE_DIR=$(PACKAGE_DIR) tools/package.sh

clean:
	rm -rf build
