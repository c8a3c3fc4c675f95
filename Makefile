# Morlicet: make run | make build | make test | make bench
#
# Each target first checks that the Debian packages it needs are installed
# and installs the missing ones (as root; another user is shown the command
# to run, with su or sudo), then configures and builds with CMake presets and
# Ninja. run and build need only what builds and runs the game; test and
# bench add their own tools. make itself, and git to clone, must be installed
# first.

# Building and running the game: the compiler and build tools, the libraries,
# and the fonts and libraries the data-file generator draws with.
PACKAGES := g++ cmake ninja-build pkg-config ccache make \
	libsdl2-dev libepoxy-dev libgl1-mesa-dri libsqlite3-dev liblz4-dev libstb-dev \
	libimgui-dev libfmt-dev libcairo2-dev libfreetype-dev libvorbis-dev libogg-dev \
	fonts-opendin fonts-comic-neue fonts-dejavu-core
# The tests add Google Test and the virtual X server their windows open on.
TEST_PACKAGES := googletest libgtest-dev libgmock-dev xvfb xauth
# The benchmarks add Google Benchmark, the X server of the first-frame probe,
# synthetic X input that walks bench/frame-cost.sh through the screens, and
# the peer game it measures beside ours.
BENCH_PACKAGES := libbenchmark-dev xvfb xdotool freedroidrpg

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run build test bench deps test-deps bench-deps clean

all: build

# Installs the missing packages of the list $(1).
define install-missing
@missing=$$(for p in $(1); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" = 0 ]; then \
			echo "Installing missing packages:" $$missing; \
			apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
		else \
			echo "Some packages the build needs are missing. Install them as root:"; \
			echo; echo "    su -c 'apt-get install --no-install-recommends" $$missing"'"; echo; \
			echo "or, where sudo is set up for you:"; \
			echo; echo "    sudo apt-get install --no-install-recommends" $$missing; echo; \
			echo "then run make again."; \
			exit 1; \
		fi; \
	fi
endef

define release-build
cmake --preset release
cmake --build --preset release -j $(JOBS)
endef

deps:
	$(call install-missing,$(PACKAGES))

test-deps:
	$(call install-missing,$(PACKAGES) $(TEST_PACKAGES))

bench-deps:
	$(call install-missing,$(PACKAGES) $(BENCH_PACKAGES))

build: deps
	$(release-build)

run: build
	./build/bin/morlicet

# The X server of the tests never resets: by default it resets whenever its
# last client leaves, and a test that connects during the reset cannot open
# its window ("x11 not available").
test: test-deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	MORLICET_REQUIRE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --preset test -j $(JOBS)

# The benchmarks time the release build's game too.
bench: bench-deps
	$(release-build)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== first frame of the game (build/bin/morlicet)"; bench/first-frame.sh
	@echo "== CPU per presented frame on each screen (build/bin/morlicet)"; bench/frame-cost.sh
	@echo "== peak resident memory in a busy level (build/bin/morlicet)"; bench/memory.sh

clean:
	rm -rf build build-test build-bench
