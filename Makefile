# Front door of the build. `make run` and `make test` are all a newcomer needs.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD = cmake --build --preset

.PHONY: all build release run test test-deps unit asan e2e format format-check tidy fuzz bench deb \
        install clean deps

all: build

deps:
	@tools/deps.sh

# Everything the tests use, installed once up front: the stages and the end-to-end tests run
# side by side. The format check installs the one clang-format version it uses itself; the
# tidy check's clang-tidy is of the same family.
TEST_PACKAGES = clang libclang-rt-dev clang-tidy-14 strace perl time dpkg-dev man-db lintian ansible-core \
                devscripts binutils debhelper bash-completion autopkgtest reprotest faketime \
                locales-all sudo
test-deps:
	@tools/deps.sh $(TEST_PACKAGES)

build: deps
	@cmake --preset default >/dev/null
	@$(CMAKE_BUILD) default -j $(JOBS)

# The release tree is built by Ninja (every core without a -j); a tree another generator made
# earlier is set up anew rather than refused.
release: deps
	@[ ! -f build/release/CMakeCache.txt ] || grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' \
	  build/release/CMakeCache.txt || rm -rf build/release
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS)

# Only the program: the tests are not built to run it.
run: deps
	@cmake --preset default >/dev/null
	@$(CMAKE_BUILD) default -j $(JOBS) --target lumeck
	@mkdir -p run
	@cd run && ../build/default/lumeck $(ARGS)

unit: build
	ctest --preset default -j $(JOBS) -L unit

e2e: build
	ctest --preset default -j $(JOBS) -L e2e

asan: deps
	@cmake --preset asan >/dev/null
	@$(CMAKE_BUILD) asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --preset asan -j $(JOBS)

format-check:
	@tools/format_check.sh

format:
	@tools/format_check.sh --fix

tidy: build
	@tools/tidy_check.sh

# The default build first, on every core; then its tests beside the stages that build trees
# of their own, those at a lower priority so that the timed end-to-end tests keep their pace.
test: test-deps format-check build
	@tools/layer_check.sh
	@tools/stages.sh \
	  ctest 'ctest --preset default -j $(JOBS)' \
	  tidy 'nice tools/tidy_check.sh' \
	  asan 'nice $(MAKE) --no-print-directory asan' \
	  fuzz 'nice tools/fuzz_smoke.sh' \
	  package 'JOBS=$(JOBS) nice tools/package_check.sh'

fuzz:
	@tools/fuzz_smoke.sh

# Both benches run even where the first misses a target; a missed target fails the whole.
bench: release
	@tools/deps.sh dialog whiptail
	@status=0; build/release/bench/lumeck_bench build/release/lumeck || status=1; \
	  build/release/bench/session_bench build/release/lumeck || status=1; exit $$status

install: release
	cmake --install build/release --strip

# The source package and the binary packages, built by dpkg-buildpackage in a copy of the tree,
# left in build/release/.
deb: deps
	@tools/deps.sh debhelper bash-completion
	@rm -rf build/deb && tools/source_copy.sh build/deb/lumeck && mkdir -p build/release
	@cd build/deb/lumeck && DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" \
	  dpkg-buildpackage -us -uc >../build.log 2>&1 || { cat ../build.log; exit 1; }
	@mv build/deb/lumeck*_* build/release/
	@ls build/release/lumeck*_*

clean:
	rm -rf build
