# The front door. `make` builds build/brindle; `make run` and `make test` first install whatever is missing.

JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local
CPP_FILES = $(shell find src tests bench -name '*.cpp' -o -name '*.hpp')

DRILL = npx vitest run --project drills
DRILL_LONG = DRILL_LONG=1 $(DRILL)

.PHONY: all run install test bench setup format check check-page check-format check-floors check-tidy test-shell \
	test-page test-app test-drills drills drill-kill drill-disk drill-files drill-undo drill-typing clean
# Each step uses every core by itself, and the steps share one build folder.
.NOTPARALLEL:

all: build/build.ninja node_modules/.package-lock.json
	cmake --build build -j $(JOBS) --target brindle

run: setup all
	build/brindle

# DESTDIR stages the files elsewhere, as a package build does; the desktop entry still names PREFIX.
install: all
	install -D build/brindle "$(DESTDIR)$(PREFIX)/bin/brindle"
	install -Dm644 config/icons/32x32.png "$(DESTDIR)$(PREFIX)/share/icons/hicolor/32x32/apps/brindle.png"
	install -Dm644 config/icons/128x128.png "$(DESTDIR)$(PREFIX)/share/icons/hicolor/128x128/apps/brindle.png"
	install -Dm644 config/icons/128x128@2x.png "$(DESTDIR)$(PREFIX)/share/icons/hicolor/256x256/apps/brindle.png"
	install -d "$(DESTDIR)$(PREFIX)/share/applications"
	sed 's|@EXECUTABLE@|$(PREFIX)/bin/brindle|' config/brindle.desktop >"$(DESTDIR)$(PREFIX)/share/applications/brindle.desktop"

test: setup check test-shell test-page test-app test-drills

setup:
	tools/setup.sh

format: node_modules/.package-lock.json
	npm run --silent format
	clang-format -i $(CPP_FILES)

check: check-page check-format check-floors check-tidy

check-page: node_modules/.package-lock.json
	npm run --silent check

check-floors:
	tools/check-floors.sh

check-format:
	@clang-format --dry-run --Werror $(CPP_FILES)

check-tidy: build/build.ninja
	cmake --build build -j $(JOBS) --target tidy

test-shell: build/build.ninja
	cmake --build build -j $(JOBS) --target shell_tests
	build/shell_tests --gtest_brief=1

test-page: node_modules/.package-lock.json
	npx vitest run --project page

test-app: all
	npx vitest run --project app

# The drills' short forms. Each drill prints its seed; DRILL_SEED=<seed> replays a run, DRILL_ROUNDS=<n> sets its length.
test-drills: all
	$(DRILL)

# The long forms, one drill each, or all of them.
drills: all
	$(DRILL_LONG)

drill-kill: all
	$(DRILL_LONG) tests/drills/kill.drill.ts

drill-disk: all
	$(DRILL_LONG) tests/drills/disk.drill.ts

drill-files: all
	$(DRILL_LONG) tests/drills/broken-files.drill.ts

drill-undo: all
	$(DRILL_LONG) tests/drills/undo.drill.ts

drill-typing: all
	$(DRILL_LONG) tests/drills/typing.drill.ts

# Not part of `make test`: it takes a few minutes and needs a quiet machine.
bench: all
	cmake --build build -j $(JOBS) --target floor-view
	npx vitest run --config bench/vitest.config.ts

clean:
	rm -rf build dist

build/build.ninja:
	cmake -S . -B build -G Ninja

node_modules/.package-lock.json: package-lock.json
	tools/setup.sh npm
