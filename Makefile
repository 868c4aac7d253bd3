# Wraps CMake: `make run` starts the program, `make test` runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
# The package's own tree: its dynamic link and its staging under /usr stay
# apart from the release build and the manifest of `make install`.
PACKAGE := build/deb
# The dependency check; the package check skips it.
ENSURE_DEPS ?= scripts/ensure-deps.sh
# The build tools make starts print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory
PREFIX ?= /usr/local
# Static where every static library is present, else dynamic; ON or OFF forces.
VITKOMER_STATIC ?= AUTO
export VITKOMER_STATIC
# configure DIR ARGS: runs CMake quietly but for the line that names the link.
configure = mkdir -p build && cmake -S . -B $(1) $(2) >$(1).configure.log \
	|| { cat $(1).configure.log; exit 1; }; grep "vitkomer: linked" $(1).configure.log || true
# compile DIR [ARGS]: builds quietly; the whole log only when it fails or warns.
compile = cmake --build $(1) -j $(JOBS) $(2) >$(1).build.log 2>&1 \
	|| { cat $(1).build.log; exit 1; }; ! grep -q "warning:" $(1).build.log || cat $(1).build.log

.PHONY: run build test trace tsan bench fuzz soak install uninstall deb clean

build:
	@$(ENSURE_DEPS)
	@$(call configure,$(RELEASE),-DCMAKE_BUILD_TYPE=Release -DVITKOMER_STATIC=$(VITKOMER_STATIC) -DCMAKE_INSTALL_PREFIX=$(PREFIX))
	@$(call compile,$(RELEASE))

run: build
	$(RELEASE)/vitkomer

test:
	@scripts/ensure-deps.sh test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVITKOMER_SANITIZE=ON -DVITKOMER_TESTS=ON >/dev/null
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

# A trace of seeded random sessions, a hash of the screen at every key read:
# run it on two trees and compare the files to show that a change leaves
# every screen as it was.
TRACE_FILE ?= build/trace.txt
TRACE_SEEDS ?= 100
trace:
	@scripts/ensure-deps.sh test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVITKOMER_SANITIZE=ON -DVITKOMER_TESTS=ON >/dev/null
	@$(call compile,build/test,--target vitkomer_session_trace)
	VITKOMER_TRACE_FILE=$(abspath $(TRACE_FILE)) VITKOMER_TRACE_SEEDS=$(TRACE_SEEDS) \
	  build/test/tests/vitkomer_session_trace --gtest_brief=1

# The engine's thread test under ThreadSanitizer: different designs on 8
# threads at once must give the records of one thread, with no data race.
tsan:
	@scripts/ensure-deps.sh test
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVITKOMER_TSAN=ON >/dev/null
	cmake --build build/tsan -j $(JOBS) --target vitkomer_engine_threads
	build/tsan/vitkomer_engine_threads

bench:
	@scripts/ensure-deps.sh bench
	@$(call configure,build/bench,-DCMAKE_BUILD_TYPE=Release -DVITKOMER_STATIC=$(VITKOMER_STATIC) -DVITKOMER_BENCH=ON)
	cmake --build build/bench -j $(JOBS)
	build/bench/vitkomer_bench --binary=build/bench/vitkomer
	bench/command_line_bench.sh build/bench/vitkomer

fuzz:
	@command -v clang++ >/dev/null || { echo "Missing packages; install them first: sudo apt-get install clang libclang-rt-dev" >&2; exit 1; }
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DVITKOMER_FUZZ=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target key_decoder_fuzz design_file_fuzz
	mkdir -p build/fuzz/corpus build/fuzz/design_file_corpus
	build/fuzz/key_decoder_fuzz -max_total_time=$${FUZZ_SECONDS:-60} build/fuzz/corpus tests/fuzz/corpus
	build/fuzz/design_file_fuzz -max_total_time=$${FUZZ_SECONDS:-60} build/fuzz/design_file_corpus tests/fuzz/design_file_corpus

# Before a release: the random-input test at length, five seeds of
# SOAK_RUNS runs each (about three million keys by default).
soak:
	@scripts/ensure-deps.sh test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVITKOMER_SANITIZE=ON -DVITKOMER_TESTS=ON >/dev/null
	cmake --build build/test -j $(JOBS) --target vitkomer_tests
	seq 0 4 | xargs -P $(JOBS) -I{} env VITKOMER_RANDOM_RUNS=$${SOAK_RUNS:-1000} \
	  build/test/tests/vitkomer_tests --gtest_brief=1 --gtest_filter='Seeds/RandomKeysTest.*/{}'

install: build
	cmake --install $(RELEASE) --prefix $(PREFIX)

# Removes exactly the files the last `make install` listed in its manifest.
# Without one nothing of this tree is in place, which is what was asked for:
# one line and success, as removing what is not installed succeeds elsewhere.
uninstall:
	@if [ -f $(RELEASE)/install_manifest.txt ]; then cmake --build $(RELEASE) --target uninstall; \
	else echo "Nothing to uninstall: nothing was installed from this tree ($(RELEASE)/install_manifest.txt is missing)."; fi

# A Debian package in build/deb/package, checked by lintian when it is here.
# Linked dynamically, as Debian links, with the shared libraries it loads
# as its dependencies; `make run` and `make install` keep their own link.
deb:
	@$(ENSURE_DEPS) deb
	@$(call configure,$(PACKAGE),-DCMAKE_BUILD_TYPE=Release -DVITKOMER_STATIC=OFF -DCMAKE_INSTALL_PREFIX=/usr $(if $(VITKOMER_MAINTAINER),"-DVITKOMER_MAINTAINER=$(VITKOMER_MAINTAINER)"))
	@$(call compile,$(PACKAGE))
	cd $(PACKAGE) && cpack -G DEB
	@if command -v lintian >/dev/null; then lintian --info $(PACKAGE)/package/*.deb; fi

clean:
	rm -rf build
