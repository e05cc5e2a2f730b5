# make play: install what is missing, build, open the kit's menu on the demo game in a window.
# make test: the same, then every test.
BUILD ?= build
JOBS ?= $(shell nproc)

# Each target installs the packages it needs (tools/install-deps play, web, test or fuzz).
DEPS ?= test

.PHONY: play edit test build web deps asan fuzz bench screenshots pattern-pictures clean install

play: DEPS = play
play: build
	cd $(BUILD)/kit && ./zeb

# make install: the programs into $(PREFIX)/bin, the demo game as the template of zeb --new.
PREFIX ?= /usr/local
install: DEPS = play
install: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

# make edit: the ship editor in the demo game's directory, in a window.
edit: DEPS = play
edit: build
	cd $(BUILD)/kit && ./zebhull

# make test builds the runner for the browser too, so that its tests run with the others.
test: DEPS = test
test: build
	tools/build-web $(BUILD) $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# make web: the runner for the browser, build/web/zebrun.html, put into the kit directories, where
# the kit menu's "W) Web page" and zeb --web find it to make a game's page.
web: DEPS = web
web: build
	tools/build-web $(BUILD) $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	tools/install-deps $(DEPS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan: DEPS = test
asan: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEB_SANITIZE=ON -DZEB_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan-suppressions.txt UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# The fuzz targets share FUZZ_SECONDS among them, so the step keeps its length as targets are added.
FUZZ_SECONDS ?= 420
fuzz: DEPS = fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEB_FUZZ=ON -DZEB_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_targets
	tools/run-fuzzers $(BUILD)-fuzz $(FUZZ_SECONDS)

bench: DEPS = test
bench: build
	tools/run-benchmarks $(BUILD)

# The pictures of the documents, made by the harness from docs/screenshots/NAME.script, and the
# flight pattern pictures of docs/MAKING-A-GAME.md, drawn by the runner's own pattern code.
screenshots: DEPS = play
screenshots: build
	tools/make-screenshots $(BUILD)

pattern-pictures: DEPS = play
pattern-pictures: build
	$(BUILD)/tools/patterns/zeb_pattern_pictures docs/patterns

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
