# QM Maker: `make run` builds and starts the editor, `make test` builds and runs every test.
SHELL := /bin/bash
.DEFAULT_GOAL := build

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
BUILD := build
APT_PACKAGES := build-essential cmake pkg-config libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev \
	libbrotli-dev nlohmann-json3-dev libgtest-dev googletest xvfb xauth dbus dbus-x11 x11-utils \
	webkit2gtk-driver chromium brotli minisign libsodium-dev zlib1g-dev libzip-dev fonts-dejavu-core nodejs zip unzip \
	dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
WEB_SOURCES := $(shell find web -path web/node_modules -prune -o -path 'web/.svelte-kit*' -prune \
	-o -path web/tests -prune -o -type f -print)
# One virtual display and session bus for every host test run.
HEADLESS := NO_AT_BRIDGE=1 dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24"

.PHONY: deps build package run test bench clean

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

# The Debian package: the host built again with Debian's hardening flags, stamped as a "deb" build,
# stripped, with its desktop files. The updater's signing key is given here, never kept in the tree:
# make package QM_UPDATER_PUBKEY=<minisign public key, Base64>
QM_UPDATER_PUBKEY ?=
PACKAGE_BUILD := $(BUILD)/package
package: deps $(BUILD)/web.stamp
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	export SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct)}; \
	cmake -S host -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DQM_BUILD_TESTS=OFF -DQM_PACKAGE_TYPE=deb \
		-DCMAKE_INSTALL_PREFIX=/usr -DQM_OUTPUT_DIR=$(CURDIR)/$(PACKAGE_BUILD)/bin \
		-DQM_UPDATER_PUBKEY="$(QM_UPDATER_PUBKEY)" \
		-DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	&& cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target quillmere \
	&& host/packaging/build-deb.sh $(PACKAGE_BUILD) $(BUILD)

run: build
	./$(BUILD)/quillmere

test: build package
	cd $(BUILD)/host && ctest --output-on-failure -j $(JOBS)
	cd web && npm run check -- --threshold error
	cd web && npm run lint
	cd web && npx vitest run
	node --test --test-concurrency=1 web/tests/build/ web/tests/browser/
	$(HEADLESS) node --test --test-concurrency=1 host/tests/integration/

bench: build
	./$(BUILD)/host/bench/served_files_bench
	$(HEADLESS) node host/bench/startup.mjs
	$(HEADLESS) node host/bench/bridge.mjs
	$(HEADLESS) node host/bench/story-storage.mjs
	$(HEADLESS) node host/bench/packs.mjs
	$(HEADLESS) node host/bench/web-export.mjs
	$(HEADLESS) node host/bench/large-project.mjs
	$(HEADLESS) node host/bench/large-project-memory.mjs
	cd web && node tests/bench/story-storage.mjs
	cd web && node tests/bench/engine.mjs
	cd web && node tests/bench/map-tools.mjs
	cd web && node tests/bench/event-preview.mjs
	cd web && node tests/bench/dialogue-script.mjs
	cd web && node tests/bench/assets.mjs
	cd web && node tests/bench/asset-library.mjs
	cd web && node tests/bench/asset-picker.mjs
	cd web && node tests/bench/library-filter.mjs
	cd web && node tests/bench/key-rename.mjs
	cd web && node tests/bench/events-library.mjs

clean:
	rm -rf $(BUILD) web/.svelte-kit
