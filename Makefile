# QM Maker: `make run` builds and starts the editor, `make test` builds and runs every test.
SHELL := /bin/bash
.DEFAULT_GOAL := build

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
BUILD := build
APT_PACKAGES := build-essential cmake pkg-config libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev \
	libbrotli-dev nlohmann-json3-dev libgtest-dev googletest xvfb xauth dbus dbus-x11 x11-utils \
	webkit2gtk-driver chromium brotli minisign libsodium-dev fonts-dejavu-core nodejs zip unzip
WEB_SOURCES := $(shell find web -path web/node_modules -prune -o -path 'web/.svelte-kit*' -prune \
	-o -path web/tests -prune -o -type f -print)
# One virtual display and session bus for every host test run.
HEADLESS := NO_AT_BRIDGE=1 dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24"

.PHONY: deps build run test bench clean

deps: $(BUILD)/.apt-deps web/node_modules/.package-lock.json

$(BUILD)/.apt-deps: Makefile
	@missing=$$(for p in $(APT_PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing Debian packages:" $$missing; \
		$(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
	@mkdir -p $(BUILD) && touch $@

web/node_modules/.package-lock.json: web/package-lock.json web/package.json | $(BUILD)/.apt-deps
	cd web && npm ci --no-audit --no-fund

$(BUILD)/web.stamp: $(WEB_SOURCES) web/node_modules/.package-lock.json
	cd web && npm run build

$(BUILD)/host/CMakeCache.txt: | $(BUILD)/.apt-deps
	cmake -S host -B $(BUILD)/host -DQM_OUTPUT_DIR=$(CURDIR)/$(BUILD)

build: deps $(BUILD)/web.stamp $(BUILD)/host/CMakeCache.txt
	cmake --build $(BUILD)/host -j $(JOBS)

run: build
	./$(BUILD)/quillmere

test: build
	cd $(BUILD)/host && ctest --output-on-failure -j $(JOBS)
	cd web && npm run check -- --threshold error
	cd web && npm run lint
	cd web && npx vitest run
	node --test --test-concurrency=1 web/tests/build/ web/tests/browser/
	$(HEADLESS) node --test --test-concurrency=1 host/tests/integration/

bench: build
	./$(BUILD)/host/bench/served_files_bench
	$(HEADLESS) node host/bench/first_paint.mjs
	$(HEADLESS) node host/bench/bridge.mjs
	$(HEADLESS) node host/bench/story-storage.mjs
	$(HEADLESS) node host/bench/packs.mjs
	cd web && node tests/bench/story-storage.mjs
	cd web && node tests/bench/engine.mjs
	cd web && node tests/bench/map-tools.mjs
	cd web && node tests/bench/web-export.mjs

clean:
	rm -rf $(BUILD) web/.svelte-kit
